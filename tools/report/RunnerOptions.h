#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;

namespace r08::runner {

// What r08-report was asked to do.
struct RunnerOptions {
    QString settingsFile;
    std::optional<double> company;
    double line = 0;
    QString date;             // as the user types it, dd/mm/yyyy
    QStringList destinos;     // memo lines, exactly as given
    QStringList lotes;
    QStringList camaras;
    bool conformePara = true;
    bool assinaturas = false;
    QString pdfFile;
    QString printerName;      // a queue of the system's print service, instead of the PDF
    QString jsonFile;
    QString dataFolder;
    // A report archive to write (with or instead of the PDF); one to turn
    // into a PDF (and JSON) without the database; one to check.
    QString archiveFile;
    QString fromArchive;
    QString verifyFile;
    // A pick list to run instead of the report: "destinos", "camaras" or
    // "lotes"; the text to search for, and whether to tick every row listed
    // and confirm.
    QString pick;
    std::optional<QString> search;
    bool confirm = false;
};

// Reads the command line; throws cli::UsageError naming what is missing or
// wrong, cli::HelpRequested for --help or -h.
RunnerOptions parseOptions(const QStringList& arguments);

// The usage text.
QString usage();

} // namespace r08::runner
