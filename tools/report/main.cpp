// r08-report: the R08 report without a person in front of it, for scripts,
// scheduled jobs and acceptance checks.
//
//   r08-report --settings FILE [--company N] --line ID --date DD/MM/YYYY
//              [--destinos A,B] [--lotes 1,2] [--camaras 3,7]
//              [--sem-conforme-para] [--assinaturas]
//              [--pdf OUT.pdf | --printer QUEUE] [--archive OUT.r08a] [--json OUT.json] [--data DIR]
//   r08-report --settings FILE [--company N] --line ID --date DD/MM/YYYY
//              [--destinos A,B] [--lotes 1,2] [--camaras 3,7]
//              --pick destinos|camaras|lotes [--search TEXT] [--confirm]
//
// It drives the report window itself, offscreen, and prints to the PDF file,
// or to a queue of the system's print service (CUPS; the server CUPS_SERVER
// names, else the system's), which is checked before the run: a queue that
// does not exist, is stopped or rejects jobs ends it at once.
// Exit 0: the PDF was written, or the queue took the job. Exit 2: nothing
// was found for the filters (the window's message on standard error, no
// file written, nothing sent). Exit 1: any other error, its message on
// standard error. Progress goes to standard error while the pages fill.
//
// --pick clicks a memo's pick-list button instead of printing: standard
// output gets the rows the search dialog lists (CSV), or, with --confirm or
// when the dialog confirms a single row by itself, the memo's lines after
// the pick. Exit 0 then, 1 with the message on any error.
//
//   r08-report --from-archive FILE.r08a (--pdf OUT.pdf | --json OUT.json)...
//   r08-report --verify FILE.r08a
//
// read a report archive without the database: into a PDF (and JSON), or
// checked, standard output getting its run's description and "íntegro".
// Exit 0, or 1 with what does not match.
#include "CommandLine.h"
#include "Error.h"
#include "ModuleApplication.h"
#include "ReportRunner.h"

#include <QApplication>
#include <QTextStream>

namespace {

int runReport(r08::runner::RunnerOptions options)
{
    QTextStream err(stderr);
    try {
        r08::runner::ReportRunner runner(std::move(options));
        const auto outcome = runner.run();
        QTextStream(stdout) << runner.output();
        if (outcome == r08::runner::Outcome::NothingFound) {
            err << "Nenhum Mapeamento Encontrado Nesta Data! " << '\n';
            return 2;
        }
        return 0;
    } catch (const r08::Error& e) {
        err << "r08-report: " << e.message() << '\n';
    } catch (const std::exception& e) {
        err << "r08-report: " << QString::fromUtf8(e.what()) << '\n';
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    r08::runner::RunnerOptions options;
    const r08::cli::Usage usage(QStringLiteral("r08-report"), r08::runner::usage());
    if (const auto exit = usage.parse([&] { options = r08::runner::parseOptions(r08::cli::arguments(argc, argv)); }))
        return *exit;
    // The window is driven, never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    r08::runner::quietPlatformNotes();
    QApplication app(argc, argv);
    const int status = runReport(std::move(options));
    r08::module::ModuleApplication::finish();
    return status;
}
