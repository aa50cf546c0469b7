/*
 * Builds a print job that opens a WholeFile at the target's absolute path as soon as it is made,
 * so a folder that takes no file throws before any page is generated. write() then builds the
 * whole archive in memory and puts it in place in one go.
 */
#include "ArchiveFileJob.h"

#include "ArchiveFormat.h"
#include "ArchiveWriter.h"
#include "Error.h"
#include "PageModel.h"

#include <QFileInfo>

namespace r08 {

// file_ is built from target_, which is declared first, so it gets the absolute path.
ArchiveFileJob::ArchiveFileJob(const QString& target)
    : target_(QFileInfo(target).absoluteFilePath())
    , file_(target_)
{
    if (!file_.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(target_, file_.errorString()));
}

ArchiveFileJob::~ArchiveFileJob() = default;

bool ArchiveFileJob::isArchiveName(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String(archive_format::kFileSuffix), Qt::CaseInsensitive) == 0;
}

void ArchiveFileJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    const QByteArray bytes = archiveBytes(*pages, progress);
    // A short write throws before commit is tried, so the temporary file is never renamed over the
    // target.
    if (file_.write(bytes) != bytes.size() || !file_.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(target_, file_.errorString()));
}

} // namespace r08
