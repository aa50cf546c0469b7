#pragma once

#include "PagePrinting.h"
#include "PrintDestination.h"

#include <QSaveFile>
#include <QString>

#include <memory>

class QPrinter;

namespace r08 {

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
class PdfFileJob : public PrintJob {
public:
    // The whole document, into target.
    PdfFileJob(const QString& target, const QString& documentName);
    // What a printer was set up for by the print dialog: its file is the
    // target, its page range the pages written.
    explicit PdfFileJob(const QPrinter& printer);
    ~PdfFileJob() override;

    const QString& target() const { return target_; }

    // Writes the pages into the temporary file and puts it in the target's
    // place; pages that print nothing (an empty page range) leave the
    // target as it was. Throws, naming the target, when it cannot be
    // written.
    void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override;

private:
    void reserve();

    QString target_;
    QString documentName_;
    PageRange range_;
    QSaveFile file_;
};

} // namespace r08
