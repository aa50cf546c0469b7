#pragma once

#include "PrintDestination.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPrinter;

namespace r08 {

// Asks for the printer with the print dialog, over a window (or over the
// window shown over it that the user works in), each time the report prints
// on "Printer": the user picks a printer or, when printing to a file is
// allowed, a file, and the pages to print. A cancelled dialog prints
// nothing.
//
// A file is a PDF (the dialog's own "print to file"; PDF/A-1b, written
// whole or not at all: PdfFileJob), or a report archive when its name ends
// in ".r08a" (the whole report, whatever the page range: ArchiveFileJob).
//
//     report.setPrintDestination(std::make_shared<PrintDialogDestination>(window));
//
// The preview window links one over itself while it shows a report that has
// no destination of its own, or an archive.
class PrintDialogDestination : public PrintDestination {
public:
    explicit PrintDialogDestination(QWidget* window, bool allowPrintToFile = true);
    ~PrintDialogDestination() override;

    std::unique_ptr<PrintJob> beginJob(const QString& documentName) override;

    // The job for a printer as the dialog leaves it: an archive or a PDF
    // file when it prints to a file, the printer itself otherwise.
    static std::unique_ptr<PrintJob> jobFor(std::unique_ptr<QPrinter> printer);

private:
    QWidget* dialogParent() const;

    QPointer<QWidget> window_;
    bool allowPrintToFile_;
};

} // namespace r08
