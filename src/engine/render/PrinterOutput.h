#pragma once

#include "PageModel.h"

#include <functional>
#include <memory>

class QPrinter;

namespace r08 {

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
    // valid until the job ends. Throws when the destination cannot take a
    // job at all.
    virtual QPrinter* printerFor(const QString& documentName) = 0;

    // The job that printerFor began is over: every page went to the printer
    // (printed), or it stopped on an error. Throws when what was printed
    // cannot be kept.
    virtual void jobEnded(bool printed) { (void)printed; }

    // The caller's printer (not owned; it must outlive the destination), as
    // the caller set it up: its page range is honoured. A job without a
    // name is named after the document.
    static std::shared_ptr<PrintDestination> printer(QPrinter& printer);
    // A PDF file, written over without asking, whole or not at all: each
    // job writes a temporary file beside it and renames it over the file
    // once every page is in, so a job that fails leaves the file as it was
    // (or absent) and no temporary file behind.
    static std::shared_ptr<PrintDestination> pdfFile(const QString& fileName);
};

// The file of one PDF print job, written whole or not at all: the printer
// writes to a temporary file beside the target, which keep() renames over
// the target once every page is in. Dropped without keep(), the temporary
// file goes and the target stays as it was (or absent). Every destination
// that prints to a PDF file goes through it.
class PdfFileJob {
public:
    // Reserves the temporary file; throws, naming the target, when its
    // folder takes no file.
    explicit PdfFileJob(const QString& target);
    ~PdfFileJob();
    PdfFileJob(const PdfFileJob&) = delete;
    PdfFileJob& operator=(const PdfFileJob&) = delete;

    const QString& target() const { return target_; }
    // Where the printer writes meanwhile.
    const QString& temporaryPath() const { return temporary_; }
    // Renames the temporary file over the target, once the printer has
    // closed it; a job that wrote nothing (no page) leaves the target as it
    // was. Throws when the rename fails.
    void keep();

private:
    QString target_;
    QString temporary_;
};

// A new printer for one print job of the document: the system's default
// printer at high resolution, the job named after the document.
std::unique_ptr<QPrinter> newPrinter(const QString& documentName);

} // namespace r08
