// r08-bench-report: the report end to end on demo days of growing size,
// side by side with the same statements run bare by psql.
//
//   r08-bench-report [--sizes 1000,4000,20000] [--runs 3] [--seed 1]
//                    [--sem-camaras 1901,2901] [--old-bin DIR]
//
// For each size (a demo day of line 1; the databases bench_reports_SIZE_SEED
// are made on the first run and reused):
// - end to end: r08-report from its start to the PDF on disk, as a process;
//   psql bare: one fresh psql session running the adapter's translations of
//   the main query, the summary and each chamber's pair of queries, once per
//   chamber, with the run's values as literals, results discarded. The two
//   run in turn, --runs times each after one warm-up of each; the ratio is
//   taken pair by pair;
// - the preview: the report window offscreen, "Visualiza" clicked, the time
//   until page 1 is painted against the time until the last page is filled,
//   the time the band logic waited for each chamber's two datasets, the
//   page model's size;
// - per chamber: that wait against psql's own timing of the chamber's two
//   queries.
// Every figure is the median of the runs. The machine's other work adds
// noise: compare the ratios, which are measured side by side.
//
// --sem-camaras leaves those chamber codes out: every other active chilling
// chamber is typed into the report's chamber list (r08-report --camaras),
// staged and written into the summary in the psql script alike. A size
// whose report fails prints the failure in its row; the others go on.
//
// --old-bin DIR runs DIR/r08-report (another build: the version before
// a change) in the same rounds, each round the other build, this one and
// psql one after the other, and prints its row under this one's. What only
// the preview measures is this build's alone; both builds' rows give the
// first page against the whole as their own r08-report shows it on
// standard error (page 1 filled against the PDF on disk, from the start).
//
// The psql figure is the report's statements as the designed report sends
// them, each chamber's pair once per chamber; below the table, the same day
// with the chambers' statements as this build sends them (one for the lots
// and one for the sides of every chamber).
#include "BenchCluster.h"
#include "BenchOptions.h"
#include "CommandLine.h"
#include "ChildProcess.h"
#include "Error.h"
#include "PreviewTiming.h"
#include "QueryTimings.h"
#include "ReportRunner.h"
#include "ModuleApplication.h"
#include "ReportDataSets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>

using namespace r08;
using namespace r08::bench;

namespace {

const QDate kDay(2024, 5, 10);

struct Options {
    QList<int> sizes{1000, 4000, 20000};
    int runs = 3;
    int seed = 1;
    QStringList leftOut;  // chamber codes
    QString oldReport;  // a folder holding another build's r08-report
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.next();
        if (option == u"--sizes") {
            options.sizes = sizesFrom(reader.valueOf(option), option);
        } else if (option == u"--runs") {
            options.runs = positiveInt(reader.valueOf(option), option);
        } else if (option == u"--seed") {
            options.seed = positiveInt(reader.valueOf(option), option);
        } else if (option == u"--sem-camaras") {
            for (const QString& code : reader.valueOf(option).split(u','))
                options.leftOut << QString::number(positiveInt(code, option));
        } else if (option == u"--old-bin") {
            const QString folder = reader.valueOf(option);
            const QString program = QDir(folder).filePath(QStringLiteral("r08-report"));
            if (!QFileInfo(program).isExecutable())
                throw Error(QStringLiteral("%1 não tem r08-report").arg(folder));
            options.oldReport = program;
        } else {
            cli::rejectArgument(option);
        }
    }
    return options;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename T, typename F>
double medianOf(const std::vector<T>& items, F figure)
{
    std::vector<double> values;
    for (const T& item : items)
        values.push_back(figure(item));
    return median(values);
}

// A file only this process reads, holding `text`; removed when destroyed.
class PrivateFile {
public:
    explicit PrivateFile(const QByteArray& text, const QString& suffix = {})
        : file_(QDir::tempPath() + QStringLiteral("/r08-bench-XXXXXX") + suffix)
    {
        if (!file_.open() || file_.write(text) != text.size() || !file_.flush())
            throw Error(QStringLiteral("não foi possível gravar %1: %2").arg(file_.fileName(), file_.errorString()));
    }
    QString path() const { return file_.fileName(); }

private:
    QTemporaryFile file_;
};

// The settings text r08-report reads, for the login user on `database`.
QByteArray settingsText(const BenchCluster& cluster, const QString& database)
{
    return QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1\n")
        .arg(cluster.uri(database), cluster.loginUser(), cluster.loginPassword())
        .toUtf8();
}

// One build's end-to-end runs of a size, each against the psql run of its
// round.
struct BuildFigures {
    double endToEndMs = 0, ratio = 0;
    double printedFirstPage = 0;  // page 1 filled against the whole run
    double peakRssMb = 0;
};

struct SizeFigures {
    int carcasses = 0;
    QString failure;
    int pages = 0;
    size_t chambers = 0;
    double psqlMs = 0, psqlBySetsMs = 0;
    BuildFigures current, other;
    double chamberModuleMs = 0, chamberPsqlMs = 0;
    double firstPageMs = 0, wholeMs = 0;
    double pageModelBytes = 0;
};

// r08-report's progress line of page 2: page 1 is filled.
const QByteArray kSecondPage = QStringLiteral("Gerando página 2...").toUtf8();

BuildFigures figuresOf(const std::vector<ProcessFigures>& runs, const std::vector<ProcessFigures>& psql)
{
    BuildFigures f;
    std::vector<double> ratios;
    for (size_t i = 0; i < runs.size(); ++i)
        ratios.push_back(runs[i].wallMs / psql[i].wallMs);
    f.ratio = median(ratios);
    f.endToEndMs = medianOf(runs, [](const ProcessFigures& p) { return p.wallMs; });
    f.printedFirstPage = medianOf(runs, [](const ProcessFigures& p) { return p.markerMs / p.wallMs; });
    f.peakRssMb = medianOf(runs, [](const ProcessFigures& p) { return p.peakRssMb; });
    return f;
}

std::vector<PreviewFigures> previews(const QString& settingsFile, const QStringList& camaras, int runs)
{
    PreviewRun window(settingsFile, kDay.toString(QStringLiteral("dd/MM/yyyy")), camaras);
    window.preview();  // warms up the server's caches and the window
    std::vector<PreviewFigures> result;
    for (int i = 0; i < runs; ++i)
        result.push_back(window.preview());
    return result;
}

// The codes of every active chilling chamber but those left out; none when
// nothing is left out (the report then covers every chamber by itself).
QStringList chamberCodes(const BenchCluster& cluster, const QString& database, const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return {};
    const QString output = cluster.psql(
        database, QStringLiteral("\\pset format unaligned\n\\pset tuples_only on\n"
                                 "SELECT codigo_camara FROM zelmo_mat.camara WHERE ativo = 1 AND tipo_camara = 'C'"
                                 " AND codigo_camara NOT IN (%1) ORDER BY 1;\n")
                      .arg(leftOut.join(u',')));
    return output.split(u'\n', Qt::SkipEmptyParts);
}

SizeFigures measure(BenchCluster& cluster, int carcasses, const Options& options)
{
    const QString database = cluster.ensureDemoDatabase(carcasses, kDay.toString(Qt::ISODate), options.seed);
    const PrivateFile settings(settingsText(cluster, database));
    const ReportRunParameters run{1, kDay, 0, 0};
    const QStringList camaras = chamberCodes(cluster, database, options.leftOut);

    SizeFigures f;
    f.carcasses = carcasses;
    const std::vector<PreviewFigures> shown = previews(settings.path(), camaras, options.runs);
    const std::vector<int>& chambers = shown.front().chambers;
    f.chambers = chambers.size();
    f.pages = shown.front().pages;
    f.firstPageMs = medianOf(shown, [](const PreviewFigures& p) { return p.firstPageMs; });
    f.wholeMs = medianOf(shown, [](const PreviewFigures& p) { return p.wholeMs; });
    f.chamberModuleMs = medianOf(shown, [](const PreviewFigures& p) { return p.chamberWaitMs; });
    f.pageModelBytes = shown.front().pageModelBytes;

    PsqlRun psql(cluster, database, {});
    std::vector<int> codes;
    for (const QString& code : camaras)
        codes.push_back(code.toInt());
    psql.setCamaras(codes);
    f.chamberPsqlMs = medianOf(psql.time(run, chambers, options.runs + 1), [](const Timings& t) { return t.chambers; });

    const PrivateFile script(psql.script(run, chambers, 1, false).toUtf8(), QStringLiteral(".sql"));
    const PrivateFile bySets(psql.scriptBySets(run, 1).toUtf8(), QStringLiteral(".sql"));
    const PrivateFile pdf({}, QStringLiteral(".pdf"));
    const QString report = QCoreApplication::applicationDirPath() + QStringLiteral("/r08-report");
    QStringList reportArguments{"--settings", settings.path(), "--line", "1", "--date",
                                      kDay.toString(QStringLiteral("dd/MM/yyyy")), "--pdf", pdf.path()};
    if (!camaras.isEmpty())
        reportArguments << "--camaras" << camaras.join(u',');
    QStringList bare = cluster.psqlCommand(database);
    const QString psqlProgram = bare.takeFirst();
    QStringList bareBySets = bare;
    bare << "-f" << script.path();
    bareBySets << "-f" << bySets.path();

    // One warm-up of each, then the rounds.
    runMeasured(report, reportArguments);
    if (!options.oldReport.isEmpty())
        runMeasured(options.oldReport, reportArguments);
    runMeasured(psqlProgram, bare);
    runMeasured(psqlProgram, bareBySets);
    std::vector<ProcessFigures> current, other, psqlBare, psqlBySets;
    for (int i = 0; i < options.runs; ++i) {
        if (!options.oldReport.isEmpty())
            other.push_back(runMeasured(options.oldReport, reportArguments, kSecondPage));
        current.push_back(runMeasured(report, reportArguments, kSecondPage));
        psqlBare.push_back(runMeasured(psqlProgram, bare));
        psqlBySets.push_back(runMeasured(psqlProgram, bareBySets));
    }
    f.psqlMs = medianOf(psqlBare, [](const ProcessFigures& p) { return p.wallMs; });
    f.psqlBySetsMs = medianOf(psqlBySets, [](const ProcessFigures& p) { return p.wallMs; });
    f.current = figuresOf(current, psqlBare);
    if (!other.empty())
        f.other = figuresOf(other, psqlBare);
    return f;
}

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

void printTable(const std::vector<SizeFigures>& sizes, bool compared)
{
    QTextStream out(stdout);
    const QList<int> widths{9, 8, 8, 11, 15, 7, 15, 13, 13, 10, 13};
    const auto row = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            out << (i <= 1 ? cells[i].leftJustified(widths[i]) : cells[i].rightJustified(widths[i]));
        out << '\n';
    };
    row({"carcaças", "versão", "páginas", "psql puro", "ponta a ponta", "razão", "razão/câmara", "1ª pág/total",
         "1ª pág (imp.)", "KB/página", "pico RSS"});
    const QString none = QStringLiteral("-");
    for (const SizeFigures& f : sizes) {
        if (!f.failure.isEmpty()) {
            out << QString::number(f.carcasses).leftJustified(widths[0]) << "falhou: " << f.failure << '\n';
            continue;
        }
        if (compared)
            row({QString::number(f.carcasses), "antiga", QString::number(f.pages), number(f.psqlMs / 1000, 2) + " s",
                 number(f.other.endToEndMs / 1000, 2) + " s", number(f.other.ratio, 2), none, none,
                 number(f.other.printedFirstPage, 2), none, number(f.other.peakRssMb, 0) + " MB"});
        row({QString::number(f.carcasses), compared ? "nova" : "", QString::number(f.pages),
             number(f.psqlMs / 1000, 2) + " s", number(f.current.endToEndMs / 1000, 2) + " s", number(f.current.ratio, 2),
             number(f.chamberModuleMs / f.chamberPsqlMs, 2), number(f.firstPageMs / f.wholeMs, 2),
             number(f.current.printedFirstPage, 2), number(f.pageModelBytes / 1024 / f.pages, 1),
             number(f.current.peakRssMb, 0) + " MB"});
    }
    out << '\n';
    for (const SizeFigures& f : sizes)
        if (f.failure.isEmpty())
            out << QStringLiteral("%1 carcaças: %2 câmaras, por câmara módulo %3 ms, psql %4 ms; "
                              "visualização: 1ª página %5 s, última página %6 s; "
                              "psql com as consultas por conjunto %7 s\n")
                   .arg(f.carcasses)
                   .arg(f.chambers)
                   .arg(number(f.chamberModuleMs / f.chambers, 1), number(f.chamberPsqlMs / f.chambers, 1),
                        number(f.firstPageMs / 1000, 2), number(f.wholeMs / 1000, 2),
                        number(f.psqlBySetsMs / 1000, 2));
    for (size_t i = 1; i < sizes.size(); ++i) {
        const SizeFigures& a = sizes[i - 1];
        const SizeFigures& b = sizes[i];
        if (!a.failure.isEmpty() || !b.failure.isEmpty())
            continue;
        out << QStringLiteral("de %1 a %2 carcaças (x%3): ponta a ponta x%4, pico RSS x%5\n")
                   .arg(a.carcasses)
                   .arg(b.carcasses)
                   .arg(number(double(b.carcasses) / a.carcasses, 1),
                        number(b.current.endToEndMs / a.current.endToEndMs, 2),
                        number(b.current.peakRssMb / a.current.peakRssMb, 2));
    }
}

const QString kUsage = QStringLiteral(
    "uso: r08-bench-report [--sizes 1000,4000,20000] [--runs 3] [--seed 1]\n"
    "                      [--sem-camaras CÓDIGOS] [--old-bin PASTA]\n"
    "     r08-bench-report --help\n"
    "\n"
    "O relatório de ponta a ponta (r08-report até o PDF) e na visualização, em dias\n"
    "de demonstração de tamanho crescente, ao lado dos mesmos comandos executados\n"
    "puros pelo psql. Inicia o cluster privado e cria os bancos\n"
    "bench_reports_TAMANHO_SEMENTE no primeiro uso.\n"
    "  --sizes        carcaças de cada dia medido\n"
    "  --runs         execuções medidas de cada tamanho (a mediana é impressa)\n"
    "  --seed         semente dos dados de demonstração\n"
    "  --sem-camaras  códigos de câmara deixados fora do relatório\n"
    "  --old-bin      pasta com o r08-report de outra versão, medido nas mesmas\n"
    "                 rodadas e impresso ao lado desta\n");

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const cli::Usage usage(QStringLiteral("r08-bench-report"), kUsage);
    if (const auto exit = usage.parse([&] { options = parseOptions(cli::arguments(argc, argv)); }))
        return *exit;
    // The preview runs in a window that is never shown on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    runner::quietPlatformNotes();
    QApplication app(argc, argv);
    try {
        BenchCluster cluster;
        std::vector<SizeFigures> sizes;
        for (int size : options.sizes) {
            QTextStream(stderr) << "medindo " << size << " carcaças...\n";
            try {
                sizes.push_back(measure(cluster, size, options));
            } catch (const Error& e) {
                SizeFigures failed;
                failed.carcasses = size;
                failed.failure = e.message();
                sizes.push_back(failed);
            }
        }
        printTable(sizes, !options.oldReport.isEmpty());
        module::ModuleApplication::finish();
        return 0;
    } catch (const Error& e) {
        QTextStream(stderr) << "r08-bench-report: " << e.message() << '\n';
        return 1;
    }
}
