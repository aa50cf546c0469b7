#pragma once

#include "PrintDestination.h"
#include "WholeFile.h"

#include <QString>

namespace r08 {

// A print job into a report archive (.r08a: ArchiveWriter), written whole
// or not at all like a PDF file (PdfFileJob): the pages exactly as they
// were generated, with the description of their run, to be reopened,
// checked, printed or turned into a PDF later without the database.
class ArchiveFileJob : public PrintJob {
public:
    // Throws, naming the target, when its folder takes no file.
    explicit ArchiveFileJob(const QString& target);
    ~ArchiveFileJob() override;

    const QString& target() const { return target_; }

    // The name is an archive's (it ends in ".r08a", in any letter case).
    static bool isArchiveName(const QString& fileName);

    // Every page, whatever page range was asked for: an archive keeps the
    // report whole. Throws when the pages are incomplete or the file
    // cannot be written, leaving the target as it was.
    void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override;

private:
    QString target_;
    WholeFile file_;
};

} // namespace r08
