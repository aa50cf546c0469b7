#include "PrintDialogDestination.h"

#include <QPrintDialog>
#include <QPrinter>

namespace r08 {

PrintDialogDestination::PrintDialogDestination(QWidget* window, bool allowPrintToFile)
    : window_(window)
    , allowPrintToFile_(allowPrintToFile)
{
}

PrintDialogDestination::~PrintDialogDestination() = default;

QPrinter* PrintDialogDestination::printerFor(const QString& documentName)
{
    pdfJob_.reset();
    printer_ = newPrinter(documentName);
    QPrintDialog dialog(printer_.get(), window_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        pdfJob_ = std::make_unique<PdfFileJob>(printer_->outputFileName());
        printer_->setOutputFileName(pdfJob_->temporaryPath());
    }
    return printer_.get();
}

void PrintDialogDestination::jobEnded(bool printed)
{
    printer_.reset();  // closes a PDF file
    const std::unique_ptr<PdfFileJob> job = std::move(pdfJob_);
    if (printed && job)
        job->keep();
}

} // namespace r08
