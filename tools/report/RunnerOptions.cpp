/*
 * Turns the command-line arguments into RunnerOptions and checks their combination before any run
 * starts. parseOptions reads the options in order and keeps the name of each one given. It then
 * picks the mode: --verify first, then --from-archive, then a report run, which is either a pick
 * or a print. Each mode checks the options it needs, refuses those that do nothing in it and,
 * except --verify, checks that no two file options name one file. Every refusal is a
 * cli::UsageError.
 */
#include "RunnerOptions.h"

#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace r08::runner {

namespace {

// "A,B" -> the lines "A" and "B", each exactly as given; an empty option
// gives no line.
QStringList listItems(const QString& value)
{
    // Without this, split would turn an empty value into one empty line.
    if (value.isEmpty())
        return {};
    // Empty parts are kept and nothing is trimmed: "A,,B" gives three lines, the middle one empty.
    return value.split(u',');
}

QString pickKind(const QString& value)
{
    // The match is exact, so case and spelling must be as listed.
    static const QStringList kinds{QStringLiteral("destinos"), QStringLiteral("camaras"), QStringLiteral("lotes")};
    if (!kinds.contains(value))
        throw cli::UsageError(QStringLiteral("--pick precisa de destinos, camaras ou lotes: %1").arg(value));
    return value;
}

void require(bool present, const QString& option)
{
    if (!present)
        throw cli::UsageError(QStringLiteral("informe %1").arg(option));
}

// Marked noreturn, so requireOnly and requireNone stop at the first option refused.
[[noreturn]] void refuseWith(const QString& mode, const QString& option)
{
    throw cli::UsageError(QStringLiteral("%1 não se combina com %2").arg(mode, option));
}

// An archive is read or checked without the database: only the options
// listed go with it.
void requireOnly(const QStringList& given, const QStringList& allowed, const QString& mode)
{
    // The mode's own option is among those given, so every caller lists it in allowed; the first
    // option not allowed is the one named.
    for (const QString& option : given)
        if (!allowed.contains(option))
            refuseWith(mode, option);
}

// Options that do nothing in a mode are refused rather than ignored.
void requireNone(const QStringList& given, const QStringList& refused, const QString& mode)
{
    for (const QString& option : given)
        if (refused.contains(option))
            refuseWith(mode, option);
}

// The file a path names, however it is spelled: "./a.pdf" and "a.pdf", or a
// link and its target, are one file.
QString fileIdentity(const QString& path)
{
    const QFileInfo info(path);
    // For an existing path, canonicalFilePath resolves links and "." or ".." parts.
    if (info.exists())
        return info.canonicalFilePath();
    // A file not yet written has no canonical path, so its folder is resolved and the name joined
    // to it: "./out/a.pdf" and "out/a.pdf" then match when out exists.
    const QString folder = info.absoluteDir().canonicalPath();
    // With the folder missing too, only the spelling is cleaned, and links are not followed.
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

// The files the run reads or writes, each under its option. Two naming one
// file would have one write replace the other, or replace what was read,
// while the run ends well.
void requireDistinctFiles(const RunnerOptions& options)
{
    const std::vector<std::pair<QString, QString>> files{
        {QStringLiteral("--settings"), options.settingsFile}, {QStringLiteral("--from-archive"), options.fromArchive},
        {QStringLiteral("--pdf"), options.pdfFile},           {QStringLiteral("--json"), options.jsonFile},
        {QStringLiteral("--archive"), options.archiveFile},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = i + 1; j < files.size(); ++j) {
            // Unset options are skipped, so two empty paths never count as one file.
            if (files[i].second.isEmpty() || files[j].second.isEmpty()
                || fileIdentity(files[i].second) != fileIdentity(files[j].second))
                continue;
            // The message quotes the later option's path as it was given.
            throw cli::UsageError(QStringLiteral("%1 e %2 nomeiam o mesmo arquivo: %3")
                                      .arg(files[i].first, files[j].first, files[j].second));
        }
    }
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "uso: r08-report --settings ARQUIVO [--company N] --line ID --date DD/MM/AAAA\n"
        "                [--destinos A,B] [--lotes 1,2] [--camaras 3,7]\n"
        "                [--sem-conforme-para] [--assinaturas]\n"
        "                [--pdf SAIDA.pdf | --printer FILA] [--archive SAIDA.r08a]\n"
        "                [--json SAIDA.json] [--data PASTA]\n"
        "       r08-report --settings ARQUIVO [--company N] --line ID --date DD/MM/AAAA\n"
        "                [--destinos A,B] [--lotes 1,2] [--camaras 3,7]\n"
        "                --pick destinos|camaras|lotes [--search TEXTO] [--confirm]\n"
        "       r08-report --from-archive ARQUIVO.r08a (--pdf SAIDA.pdf | --json SAIDA.json)...\n"
        "       r08-report --verify ARQUIVO.r08a\n"
        "       r08-report --help\n");
}

RunnerOptions parseOptions(const QStringList& arguments)
{
    RunnerOptions options;
    // --line and --date are kept apart from their values, so that a run without them can be
    // refused after the loop.
    bool hasLine = false;
    bool hasDate = false;
    QStringList given;
    cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.next();
        // Each name is kept, even when repeated, for the mode checks after the loop; a repeated
        // option keeps its last value.
        given << option;
        if (option == u"--sem-conforme-para") {
            options.conformePara = false;
        } else if (option == u"--assinaturas") {
            options.assinaturas = true;
        } else if (option == u"--confirm") {
            options.confirm = true;
        } else if (option == u"--settings") {
            options.settingsFile = reader.valueOf(option);
        } else if (option == u"--company") {
            options.company = reader.numberOf(option);
        } else if (option == u"--line") {
            options.line = reader.numberOf(option);
            hasLine = true;
        } else if (option == u"--date") {
            options.date = reader.valueOf(option);
            hasDate = true;
        } else if (option == u"--destinos") {
            options.destinos = listItems(reader.valueOf(option));
        } else if (option == u"--lotes") {
            options.lotes = listItems(reader.valueOf(option));
        } else if (option == u"--camaras") {
            options.camaras = listItems(reader.valueOf(option));
        } else if (option == u"--pdf") {
            options.pdfFile = reader.valueOf(option);
        } else if (option == u"--printer") {
            options.printerName = reader.valueOf(option);
        } else if (option == u"--json") {
            options.jsonFile = reader.valueOf(option);
        } else if (option == u"--data") {
            options.dataFolder = reader.valueOf(option);
        } else if (option == u"--pick") {
            options.pick = pickKind(reader.valueOf(option));
        } else if (option == u"--search") {
            options.search = reader.valueOf(option);
        } else if (option == u"--archive") {
            options.archiveFile = reader.valueOf(option);
        } else if (option == u"--from-archive") {
            options.fromArchive = reader.valueOf(option);
        } else if (option == u"--verify") {
            options.verifyFile = reader.valueOf(option);
        } else {
            cli::rejectArgument(option);
        }
    }
    // --verify outranks every other option: any other option given with it is refused, in whatever
    // order it came.
    if (!options.verifyFile.isEmpty()) {
        requireOnly(given, {QStringLiteral("--verify")}, QStringLiteral("--verify"));
        return options;
    }
    if (!options.fromArchive.isEmpty()) {
        requireOnly(given, {QStringLiteral("--from-archive"), QStringLiteral("--pdf"), QStringLiteral("--json")},
                    QStringLiteral("--from-archive"));
        // Either output or both may be asked for; a path shared with the archive read is caught by
        // requireDistinctFiles.
        require(!options.pdfFile.isEmpty() || !options.jsonFile.isEmpty(), QStringLiteral("--pdf SAIDA.pdf ou --json SAIDA.json"));
        requireDistinctFiles(options);
        return options;
    }
    // Report runs and picks both need the settings file, the line and the date; --company stays
    // optional.
    require(!options.settingsFile.isEmpty(), QStringLiteral("--settings ARQUIVO"));
    require(hasLine, QStringLiteral("--line ID"));
    require(hasDate, QStringLiteral("--date DD/MM/AAAA"));
    if (!options.pick.isEmpty()) {
        // A pick writes nothing but the list: an output asked for besides
        // would be left unwritten while the run ends well.
        requireNone(given, {QStringLiteral("--pdf"), QStringLiteral("--printer"), QStringLiteral("--archive"),
                            QStringLiteral("--json"), QStringLiteral("--data")},
                    QStringLiteral("--pick"));
    } else {
        // A print has one destination, a PDF or a queue; --archive may come with either, or alone,
        // and the archive is then the printed output.
        if (!options.pdfFile.isEmpty() && !options.printerName.isEmpty())
            throw cli::UsageError(QStringLiteral("--pdf e --printer não se combinam: informe um dos dois"));
        require(!options.pdfFile.isEmpty() || !options.printerName.isEmpty() || !options.archiveFile.isEmpty(),
                QStringLiteral("--pdf SAIDA.pdf, --printer FILA ou --archive SAIDA.r08a"));
        // --search and --confirm only steer the pick dialog, so they are refused without --pick.
        require(!options.search && !options.confirm, QStringLiteral("--pick junto com --search e --confirm"));
    }
    // For a pick, the only file left here is --settings, since the output options were refused
    // above.
    requireDistinctFiles(options);
    return options;
}

} // namespace r08::runner
