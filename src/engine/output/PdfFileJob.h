#pragma once

#include "PagePrinting.h"
#include "PrintDestination.h"
#include "WholeFile.h"

#include <QString>

#include <memory>

class QPrinter;

namespace r08 {

namespace pdf {
class PdfDocument;
}

// A print job into a PDF/A-1b file, written whole or not at all: the pages
// go to a temporary file beside the target, which takes the target's place
// once every page is in. A job that fails, or is dropped before it writes,
// leaves the target as it was (or absent) and no temporary file behind.
// Every destination that prints to a PDF file goes through it.
//
// The file's metadata comes from the pages' description of their run
// (PageModel::description): its title (the document's name when it has
// none), the run's facts as the subject, who ran it as the author, and the
// program that made it as the creator.
//
// A job for the whole document writes the PDF itself (pdf::PdfDocument),
// starting on each page as soon as it is filled; should a font of the
// report not be one it can embed, Qt's PDF writer writes the file instead,
// once every page is filled. A job for the print dialog's page range goes
// through Qt's PDF writer.
class PdfFileJob : public PrintJob {
public:
    // The whole document, into target.
    PdfFileJob(const QString& target, const QString& documentName);
    // What a printer was set up for by the print dialog: its file is the
    // target, its page range the pages written.
    explicit PdfFileJob(const QPrinter& printer);
    ~PdfFileJob() override;

    const QString& target() const { return target_; }

    void pageFilled(const PageModel& pages, int pageIndex, const std::vector<std::size_t>& pageCountItems) override;
    // Writes the pages into the temporary file and puts it in the target's
    // place; pages that print nothing (an empty page range) leave the
    // target as it was. Throws, naming the target, when it cannot be
    // written.
    void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override;

private:
    void reserve();
    void writeOwnDocument(const PageModel& pages, const Progress& progress);
    int writeThroughQt(const PageModel& pages, const Progress& progress);
    void dropOwnDocument();

    QString target_;
    QString documentName_;
    PageRange range_;
    WholeFile file_;
    // The PDF of its own, while its pages come.
    std::unique_ptr<pdf::PdfDocument> document_;
    bool ownDocument_ = false;
};

} // namespace r08
