#pragma once

#include "PrintDestination.h"

#include <QString>

#include <memory>

class QPrinter;

namespace r08 {

// A print job into a PDF file, written whole or not at all: the printer
// writes to a temporary file beside the target, which is renamed over the
// target once every page is in. A job that fails, or is dropped before it
// writes, leaves the target as it was (or absent) and no temporary file
// behind. Every destination that prints to a PDF file goes through it.
class PdfFileJob : public PrintJob {
public:
    // A new PDF printer for the document, writing to target.
    PdfFileJob(const QString& target, const QString& documentName);
    // A printer already set up for a PDF file (by the print dialog, with
    // its page range): its file is the target.
    explicit PdfFileJob(std::unique_ptr<QPrinter> printer);
    ~PdfFileJob() override;

    const QString& target() const { return target_; }
    // Where the printer writes meanwhile.
    const QString& temporaryPath() const { return temporary_; }

    // Prints the pages into the temporary file and renames it over the
    // target; pages that print nothing (an empty page range) leave the
    // target as it was. Throws, naming the target, when it cannot be
    // written.
    void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override;

private:
    void reserve(const QString& target);
    void keep();

    std::unique_ptr<QPrinter> printer_;
    QString target_;
    QString temporary_;
};

} // namespace r08
