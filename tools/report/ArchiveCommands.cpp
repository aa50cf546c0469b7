/*
 * Reads a report archive and either turns it into text for --verify or writes its pages out as PDF
 * and/or JSON for --from-archive. Both commands start from readArchiveFile, whose ReportArchive
 * holds the pages, the format version and the SHA-256 digest. The description of the run comes
 * from the pages themselves.
 */
#include "ArchiveCommands.h"

#include "ArchiveReader.h"
#include "AtomicFile.h"
#include "JsonWriter.h"
#include "PageModel.h"
#include "PdfFileJob.h"

#include <QDir>
#include <QFileInfo>

namespace r08::runner {

namespace {

QString line(const QString& label, const QString& value)
{
    return label + QStringLiteral(": ") + RunDescription::oneLine(value) + u'\n';
}

} // namespace

QString verifyArchive(const QString& file)
{
    const ReportArchive archive = readArchiveFile(file);
    const RunDescription& run = archive.pages->description();
    QString text = line(QStringLiteral("Arquivo"), QDir::toNativeSeparators(file));
    text += line(QStringLiteral("Formato"), QString::number(archive.version));
    text += line(QStringLiteral("Título"), run.title);
    text += line(QStringLiteral("Autor"), run.author);
    text += line(QStringLiteral("Programa"), run.creator);
    for (const auto& [label, value] : run.entries)
        text += line(label, value);
    text += line(QStringLiteral("Páginas no arquivo"), QString::number(archive.pages->pageCount()));
    text += line(QStringLiteral("SHA-256"), QString::fromLatin1(archive.sha256.toHex()));
    // The closing word is reached only when readArchiveFile returned: a read that fails throws
    // before any text is returned.
    return text + QStringLiteral("íntegro\n");
}

void convertArchive(const RunnerOptions& options)
{
    const ReportArchive archive = readArchiveFile(options.fromArchive);
    if (!options.pdfFile.isEmpty())
        PdfFileJob(options.pdfFile, QFileInfo(options.fromArchive).completeBaseName()).write(archive.pages, {});
    // The PDF is written first, so if its job throws, no JSON is written.
    if (!options.jsonFile.isEmpty())
        AtomicFile::write(options.jsonFile, toJson(*archive.pages));
}

} // namespace r08::runner
