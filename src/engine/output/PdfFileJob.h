#pragma once

#include "PrintDestination.h"

#include <QString>

#include <memory>

class QFile;
class QPrinter;

namespace r08 {

namespace pdf {
class PdfDocument;
}

// A print job into a PDF file, written whole or not at all: the pages go to
// a temporary file beside the target, which is renamed over the target once
// every page is in. A job that fails, or is dropped before it writes,
// leaves the target as it was (or absent) and no temporary file behind.
// Every destination that prints to a PDF file goes through it.
//
// A job of its own writes the PDF itself (pdf::PdfDocument), starting on
// each page as soon as it is filled; should a font of the report not be
// one it can embed, Qt's printer writes the file instead, once every page
// is filled. A job given a printer (the print dialog's, with its page range)
// prints through that printer.
class PdfFileJob : public PrintJob {
public:
    // A PDF of its own for the document, writing to target.
    PdfFileJob(const QString& target, const QString& documentName);
    // A printer already set up for a PDF file (by the print dialog, with
    // its page range): its file is the target.
    explicit PdfFileJob(std::unique_ptr<QPrinter> printer);
    ~PdfFileJob() override;

    const QString& target() const { return target_; }
    // Where the printer writes meanwhile.
    const QString& temporaryPath() const { return temporary_; }

    void pageFilled(const PageModel& pages, int pageIndex, const std::vector<std::size_t>& pageCountItems) override;
    // Prints the pages into the temporary file and renames it over the
    // target; pages that print nothing (an empty page range) leave the
    // target as it was. Throws, naming the target, when it cannot be
    // written.
    void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override;

private:
    void reserve(const QString& target);
    void startDocument();
    void writeDocument(const PageModel& pages, const Progress& progress);
    void printThroughQt(const PageModel& pages, const Progress& progress);
    void keep();

    std::unique_ptr<QPrinter> printer_;
    QString documentName_;
    QString target_;
    QString temporary_;
    // The PDF of its own, while its pages come.
    std::unique_ptr<QFile> file_;
    std::unique_ptr<pdf::PdfDocument> document_;
    bool ownDocument_ = false;
};

} // namespace r08
