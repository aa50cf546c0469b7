#pragma once

#include "PrintDestination.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace r08 {

// Asks for the printer with the print dialog, over a window, each time the
// report prints on "Printer": the user picks a printer, or a PDF file when
// printing to a file is allowed, and the pages to print. A cancelled dialog
// prints nothing. A PDF file is written whole or not at all (PdfFileJob).
//
//     report.setPrintDestination(std::make_shared<PrintDialogDestination>(window));
//
// The preview window links one over itself while it shows a report that has
// no destination of its own.
class PrintDialogDestination : public PrintDestination {
public:
    explicit PrintDialogDestination(QWidget* window, bool allowPrintToFile = true);
    ~PrintDialogDestination() override;

    std::unique_ptr<PrintJob> beginJob(const QString& documentName) override;

private:
    QPointer<QWidget> window_;
    bool allowPrintToFile_;
};

} // namespace r08
