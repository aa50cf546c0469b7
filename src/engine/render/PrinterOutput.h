#pragma once

#include "PageModel.h"

#include <functional>
#include <memory>

class QPrinter;

namespace r08::engine {

// Sends pages to a QPrinter (a real printer, or a PDF file when the printer's
// output format is PDF), paper corner at the page's corner. Honours the
// printer's page range. Calls progress(page, lastPage) before each page.
// Throws when the printer cannot be started.
void printPages(const PageModel& model, QPrinter& printer,
                const std::function<void(int page, int lastPage)>& progress = {});

// Where a report goes when it prints on "Printer": gives the printer of each
// print job. Linked to a report with TppReport::setPrintDestination.
//
// The engine's own destinations never ask anything:
//
//     report.setPrintDestination(PrintDestination::pdfFile(fileName));
//     report.setPrintDestination(PrintDestination::printer(printer));
//
// A window that wants the user to choose links the forms layer's
// PrintDialogDestination instead.
class PrintDestination {
public:
    virtual ~PrintDestination() = default;

    // The printer for one print job of the document named documentName, or
    // nullptr when nothing is to be printed (the user declined). It stays
    // valid until the next call or the destination's end.
    virtual QPrinter* printerFor(const QString& documentName) = 0;

    // The caller's printer (not owned; it must outlive the destination), as
    // the caller set it up: its page range is honoured. A job without a
    // name is named after the document.
    static std::shared_ptr<PrintDestination> printer(QPrinter& printer);
    // A PDF file, written over without asking.
    static std::shared_ptr<PrintDestination> pdfFile(const QString& fileName);
};

// A new printer for one print job of the document: the system's default
// printer at high resolution, the job named after the document.
std::unique_ptr<QPrinter> newPrinter(const QString& documentName);

} // namespace r08::engine
