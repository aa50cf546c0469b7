#include "PrintDialogDestination.h"

#include "ArchiveFileJob.h"
#include "PagePrinting.h"
#include "PdfFileJob.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace r08 {

PrintDialogDestination::PrintDialogDestination(QWidget* window, bool allowPrintToFile)
    : window_(window)
    , allowPrintToFile_(allowPrintToFile)
{
}

PrintDialogDestination::~PrintDialogDestination() = default;

// The window the user works in, when it is the given window or one shown
// over it (the preview prints its report through the report window's
// destination): the dialog then opens over the preview, not behind it.
QWidget* PrintDialogDestination::dialogParent() const
{
    QWidget* active = QApplication::activeWindow();
    for (const QWidget* w = active; w; w = w->parentWidget())
        if (w == window_)
            return active;
    return window_;
}

std::unique_ptr<PrintJob> PrintDialogDestination::beginJob(const QString& documentName)
{
    std::unique_ptr<QPrinter> printer = newPrinter(documentName);
    QPrintDialog dialog(printer.get(), dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return jobFor(std::move(printer));
}

std::unique_ptr<PrintJob> PrintDialogDestination::jobFor(std::unique_ptr<QPrinter> printer)
{
    const QString file = printer->outputFileName();
    if (printer->outputFormat() != QPrinter::PdfFormat || file.isEmpty())
        return std::make_unique<PrinterJob>(std::move(printer));
    if (ArchiveFileJob::isArchiveName(file))
        return std::make_unique<ArchiveFileJob>(file);
    return std::make_unique<PdfFileJob>(*printer);
}

} // namespace r08
