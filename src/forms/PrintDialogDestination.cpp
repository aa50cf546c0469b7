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
    printer_ = engine::newPrinter(documentName);
    QPrintDialog dialog(printer_.get(), window_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer_.get();
}

} // namespace r08
