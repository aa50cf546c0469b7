#include "PrintDialogDestination.h"

#include "PagePrinting.h"
#include "PdfFileJob.h"

#include <QPrintDialog>
#include <QPrinter>

namespace r08 {

PrintDialogDestination::PrintDialogDestination(QWidget* window, bool allowPrintToFile)
    : window_(window)
    , allowPrintToFile_(allowPrintToFile)
{
}

PrintDialogDestination::~PrintDialogDestination() = default;

std::unique_ptr<PrintJob> PrintDialogDestination::beginJob(const QString& documentName)
{
    std::unique_ptr<QPrinter> printer = newPrinter(documentName);
    QPrintDialog dialog(printer.get(), window_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return std::make_unique<PdfFileJob>(std::move(printer));
    return std::make_unique<PrinterJob>(std::move(printer));
}

} // namespace r08
