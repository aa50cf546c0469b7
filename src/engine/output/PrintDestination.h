#pragma once

#include "PrintQueue.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace r08 {

class PageModel;

// The status while a job takes its pages: "Imprimindo página 2 de 9...".
QString printingStatus(int page, int lastPage);

// One print job: takes the report's pages once they are all filled, and
// puts them where its destination says (a printer, a file). A job dropped
// without a write that succeeded leaves nothing behind: no half file, no
// stray temporary.
class PrintJob {
public:
    using Progress = std::function<void(int page, int lastPage)>;

    virtual ~PrintJob() = default;

    // A page of the main report is filled, the others still to come: a job
    // that can starts on it now, while the report goes on (the pages are
    // told in order, from the first). The texts at `pageCountItems` show the
    // page count and change once the last page is known. write() still gets
    // every page.
    virtual void pageFilled(const PageModel& pages, int pageIndex, const std::vector<std::size_t>& pageCountItems)
    {
        (void)pages, (void)pageIndex, (void)pageCountItems;
    }

    // Sends the pages; calls progress(page, lastPage) before each one.
    // Throws when they cannot be printed or kept.
    virtual void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) = 0;
};

// Where a report goes when it prints on "Printer" (TppReport's print
// destination, or the one a print from the preview is given). It is asked
// for a job before the pages are generated, so that a user who declines
// costs no generation.
//
// The engine's own destinations never ask anything:
//
//     report.setPrintDestination(PrintDestination::pdfFile(fileName));
//     report.setPrintDestination(PrintDestination::archiveFile(fileName));
//     report.setPrintDestination(PrintDestination::printer(printer));
//
// A window that wants the user to choose links the forms layer's
// PrintDialogDestination instead.
class PrintDestination {
public:
    virtual ~PrintDestination() = default;

    // A job for the document named documentName, or none when nothing is
    // to be printed (the user declined). Throws when the destination can
    // take no job at all.
    virtual std::unique_ptr<PrintJob> beginJob(const QString& documentName) = 0;

    // The caller's printer (not owned; it must outlive the destination), as
    // the caller set it up: its page range is honoured. A job without a
    // name is named after the document.
    static std::shared_ptr<PrintDestination> printer(QPrinter& printer);
    // A PDF file, written over without asking, whole or not at all
    // (PdfFileJob).
    static std::shared_ptr<PrintDestination> pdfFile(const QString& fileName);
    // A report archive, the same way (ArchiveFileJob).
    static std::shared_ptr<PrintDestination> archiveFile(const QString& fileName);
    // The queue of the system's print service named queueName (PrintQueue):
    // checked now, and again as each job begins. Throws Error naming the
    // queue when it does not exist, rejects jobs or is stopped.
    static std::shared_ptr<PrintDestination> printQueue(const QString& queueName);
};

// A job that prints on a printer (a real printer, or a PDF file when the
// printer's output format is PDF): one the caller keeps, or one the job
// owns until it ends. On a queue of the system's print service the job
// checks the queue as it begins (throwing, before any page is generated,
// when it cannot print), again before it sends the pages, and, once sent,
// that the queue holds the job.
class PrinterJob : public PrintJob {
public:
    explicit PrinterJob(QPrinter& printer);
    explicit PrinterJob(std::unique_ptr<QPrinter> printer);
    ~PrinterJob() override;
    void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override;

private:
    void checkQueue();

    std::unique_ptr<QPrinter> owned_;
    QPrinter& printer_;
    std::optional<PrintQueue> queue_;
};

} // namespace r08
