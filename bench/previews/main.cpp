// r08-bench-previews: the memory one report window keeps from preview to
// preview. A user previews the report many times a day in one window; what
// each preview leaves behind adds up.
//
//   r08-bench-previews [--runs 200] [--warm-up 5] [--carcasses 140] [--seed 1]
//
// Opens the report window on a demo day of line 1 (a few pages), then
// previews it --runs times in a row: "Visualiza", the preview open until its
// last page is filled, then closed. Prints the resident memory after the
// warm-up and at the end, and the growth per preview between the two.
// Runs under whatever platform QT_QPA_PLATFORM names (offscreen when unset;
// xcb under an X server).
#include "BenchCluster.h"
#include "BenchOptions.h"
#include "CommandLine.h"
#include "Error.h"
#include "GlobalLibrary.h"
#include "PreviewForm.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ReportRun.h"
#include "ReportRunner.h"
#include "RunnerOptions.h"
#include "SpeedButton.h"
#include "TppReport.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

using namespace r08;
using namespace r08::bench;

namespace {

const QString kDay = QStringLiteral("2024-05-10");

struct Options {
    int runs = 200;
    int warmUp = 5;
    int carcasses = 140;
    int seed = 1;
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.next();
        if (option == u"--runs")
            options.runs = positiveInt(reader.valueOf(option), option);
        else if (option == u"--warm-up")
            options.warmUp = positiveInt(reader.valueOf(option), option);
        else if (option == u"--carcasses")
            options.carcasses = positiveInt(reader.valueOf(option), option);
        else if (option == u"--seed")
            options.seed = positiveInt(reader.valueOf(option), option);
        else
            cli::rejectArgument(option);
    }
    return options;
}

const QString kUsage = QStringLiteral(
    "uso: r08-bench-previews [--runs 200] [--warm-up 5] [--carcasses 140] [--seed 1]\n"
    "     r08-bench-previews --help\n"
    "\n"
    "Visualiza o relatório muitas vezes seguidas na mesma janela e mede a memória\n"
    "residente que fica de uma visualização para a outra. Inicia o cluster\n"
    "privado e cria o banco de demonstração no primeiro uso.\n"
    "  --runs       visualizações medidas\n"
    "  --warm-up    visualizações antes da medida (caches, fontes)\n"
    "  --carcasses  carcaças do dia de demonstração\n"
    "  --seed       semente dos dados de demonstração\n");

// Resident memory of this process, in kilobytes.
double residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("não foi possível ler /proc/self/statm"));
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Bytes the heap holds in use, whatever pages the allocator keeps.
double heapInUseKb() { return double(mallinfo2().uordblks) / 1024.0; }

// One preview as a user makes it: the button, the pages filled, closed.
void previewOnce(TF_RMapeamentoCamaraResfriamentoV6& window, runner::ReportRunner& runner)
{
    QObject watch;
    QObject::connect(window.ppRel, &TppReport::runStarted, &watch, [&watch](ReportRun* run) {
        QObject::connect(run, &ReportRun::finished, &watch, [] {
            if (CF_Preview7)
                QTimer::singleShot(0, CF_Preview7, [] { CF_Preview7->close(); });
        });
    });
    window.B_Visualiza->click();
    runner.failOnErrorMessage();
}

// Runs `count` previews one after the other from the event loop, as a
// user's clicks come: each one's preview window is released by the loop
// before the next click.
void previewsFromTheEventLoop(TF_RMapeamentoCamaraResfriamentoV6& window, runner::ReportRunner& runner, int count)
{
    QEventLoop loop;
    std::function<void(int)> next = [&](int left) {
        if (left == 0) {
            loop.quit();
            return;
        }
        previewOnce(window, runner);
        QTimer::singleShot(0, &loop, [&next, left] { next(left - 1); });
    };
    QTimer::singleShot(0, &loop, [&] { next(count); });
    loop.exec();
}

QByteArray settingsText(const BenchCluster& cluster, const QString& database)
{
    return QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1\n")
        .arg(cluster.uri(database), cluster.loginUser(), cluster.loginPassword())
        .toUtf8();
}

int measure(const Options& options)
{
    BenchCluster cluster;
    const QString database = cluster.ensureDemoDatabase(options.carcasses, kDay, options.seed);
    QTemporaryFile settings;
    if (!settings.open() || settings.write(settingsText(cluster, database)) < 0 || !settings.flush())
        throw Error(QStringLiteral("não foi possível gravar as configurações"));
    const QString day = QDate::fromString(kDay, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    runner::ReportRunner runner(runner::parseOptions(
        {"--settings", settings.fileName(), "--line", "1", "--date", day, "--pdf", "unused.pdf"}));
    TF_RMapeamentoCamaraResfriamentoV6& window = runner.openFilledWindow();

    previewsFromTheEventLoop(window, runner, options.warmUp);
    const double before = residentKb();
    const double heapBefore = heapInUseKb();
    previewsFromTheEventLoop(window, runner, options.runs);
    const double after = residentKb();
    const double heapAfter = heapInUseKb();

    QTextStream out(stdout);
    out << "visualizações medidas     " << options.runs << " (depois de " << options.warmUp << " de aquecimento)\n";
    out << "memória residente antes   " << QString::number(before / 1024.0, 'f', 1) << " MB\n";
    out << "memória residente depois  " << QString::number(after / 1024.0, 'f', 1) << " MB\n";
    out << "crescimento               " << QString::number((after - before) / 1024.0, 'f', 2) << " MB, "
        << QString::number((after - before) / options.runs, 'f', 1) << " KB por visualização\n";
    out << "heap em uso               " << QString::number(heapBefore / 1024.0, 'f', 1) << " -> "
        << QString::number(heapAfter / 1024.0, 'f', 1) << " MB, "
        << QString::number((heapAfter - heapBefore) / options.runs, 'f', 1) << " KB por visualização\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const cli::Usage usage(QStringLiteral("r08-bench-previews"), kUsage);
    if (const auto exit = usage.parse([&] { options = parseOptions(cli::arguments(argc, argv)); }))
        return *exit;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    runner::quietPlatformNotes();
    QApplication app(argc, argv);
    try {
        return measure(options);
    } catch (const Error& e) {
        QTextStream(stderr) << "r08-bench-previews: " << e.message() << '\n';
        return 1;
    }
}
