// r08-bench-reports: times the report's main, summary and per-chamber
// queries on demo days of growing size, through the module and as the same
// PostgreSQL statements run directly by psql.
//
//   r08-bench-reports [--sizes 1000,4000,20000] [--passes 4] [--seed 1]
//                     [--collapse-limit N]
//
// The demo databases (bench_reports_SIZE_SEED) are made on the first run and
// reused. Each figure is the best of the timed passes (a first pass warms
// up and is not counted): the machine's other work only ever adds time. --collapse-limit gives both sessions the planner's
// join_collapse_limit and from_collapse_limit.
#include "BenchCluster.h"
#include "BenchOptions.h"
#include "CommandLine.h"
#include "Error.h"
#include "QueryTimings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

using namespace r08;
using namespace r08::bench;

namespace {

// Both the demo databases and the report run use this one day, so the count check in
// ensureDemoDatabase and the run agree.
const QString kDay = QStringLiteral("2024-05-10");

struct Options {
    QList<int> sizes{1000, 4000, 20000};
    int passes = 4;
    int seed = 1;
    SessionSettings settings;
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.next();
        if (option == u"--sizes") {
            options.sizes = sizesFrom(reader.valueOf(option), option);
        } else if (option == u"--passes") {
            // One pass is added for warm-up: --passes 4 gives 5 passes, of which measure and
            // PsqlRun::time keep the last 4.
            options.passes = positiveInt(reader.valueOf(option), option) + 1;
        } else if (option == u"--seed") {
            options.seed = positiveInt(reader.valueOf(option), option);
        } else if (option == u"--collapse-limit") {
            options.settings.collapseLimit = positiveInt(reader.valueOf(option), option);
        } else {
            cli::rejectArgument(option);
        }
    }
    return options;
}

// Each field takes its own minimum, so main, summary and chambers may come from different passes.
Timings best(const std::vector<Timings>& passes)
{
    Timings result = passes.front();
    for (const Timings& t : passes) {
        result.main = std::min(result.main, t.main);
        result.summary = std::min(result.summary, t.summary);
        result.chambers = std::min(result.chambers, t.chambers);
    }
    return result;
}

struct SizeResult {
    int carcasses;
    size_t chambers;
    Timings module, psql;
};

void printResults(const std::vector<SizeResult>& results)
{
    QTextStream out(stdout);
    const auto row = [&](const QString& size, const QString& query, double module, double psql,
                         const QString& growth) {
        out << size.leftJustified(9) << query.leftJustified(13) << QString::number(module, 'f', 1).rightJustified(12)
            << QString::number(psql, 'f', 1).rightJustified(12) << QString::number(module / psql, 'f', 2).rightJustified(8)
            << growth.rightJustified(22) << '\n';
    };
    out << "carcaças consulta          módulo ms     psql ms  razão    crescimento (módulo)\n";
    for (size_t i = 0; i < results.size(); ++i) {
        const SizeResult& r = results[i];
        // Growth is computed against the previous size. For example, a main query of 12.0 ms at
        // 1000 carcasses and 30.0 ms at 4000 prints "x2.50 (carcaças x4.0)"; the first row has no
        // growth.
        const auto growth = [&](double Timings::*field) {
            if (i == 0)
                return QString();
            const SizeResult& p = results[i - 1];
            return QStringLiteral("x%1 (carcaças x%2)")
                .arg(r.module.*field / (p.module.*field), 0, 'f', 2)
                .arg(double(r.carcasses) / p.carcasses, 0, 'f', 1);
        };
        const QString size = QString::number(r.carcasses);
        row(size, QStringLiteral("principal"), r.module.main, r.psql.main, growth(&Timings::main));
        row(size, QStringLiteral("resumo"), r.module.summary, r.psql.summary, growth(&Timings::summary));
        row(size, QStringLiteral("por câmara"), r.module.chambers, r.psql.chambers, growth(&Timings::chambers));
        // The per-chamber figures divide the chamber totals by the number of chambers loaded.
        out << QStringLiteral("         (%1 câmaras carregadas; por câmara: módulo %2 ms, psql %3 ms)\n")
                   .arg(r.chambers)
                   .arg(r.module.chambers / r.chambers, 0, 'f', 1)
                   .arg(r.psql.chambers / r.chambers, 0, 'f', 1);
    }
}

SizeResult measure(BenchCluster& cluster, int carcasses, const Options& options)
{
    const QString database = cluster.ensureDemoDatabase(carcasses, kDay, options.seed);
    const ReportRunParameters run{1, QDate::fromString(kDay, Qt::ISODate), 0, 0};

    ModuleRun module(cluster, database, options.settings);
    std::vector<Timings> modulePasses;
    // The module's first pass is run but not kept, just as psql drops its own first pass.
    for (int pass = 0; pass < options.passes; ++pass) {
        const Timings t = module.time(run);
        if (pass > 0)
            modulePasses.push_back(t);
    }
    PsqlRun psql(cluster, database, options.settings);
    // psql replays exactly the chambers the module's last pass loaded, so both columns cover the
    // same statements.
    const std::vector<Timings> psqlPasses = psql.time(run, module.chambersLoaded(), options.passes);
    return {carcasses, module.chambersLoaded().size(), best(modulePasses), best(psqlPasses)};
}

const QString kUsage = QStringLiteral(
    "uso: r08-bench-reports [--sizes 1000,4000,20000] [--passes 4] [--seed 1]\n"
    "                       [--collapse-limit N]\n"
    "     r08-bench-reports --help\n"
    "\n"
    "Mede as consultas principal, de resumo e por câmara do relatório em dias de\n"
    "demonstração de tamanho crescente, pelo módulo e como os mesmos comandos\n"
    "PostgreSQL executados pelo psql. Inicia o cluster privado e cria os bancos\n"
    "bench_reports_TAMANHO_SEMENTE no primeiro uso.\n"
    "  --sizes           carcaças de cada dia medido\n"
    "  --passes          passadas medidas (a melhor é impressa; uma a mais aquece)\n"
    "  --seed            semente dos dados de demonstração\n"
    "  --collapse-limit  join_collapse_limit e from_collapse_limit das duas sessões\n");

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const cli::Usage usage(QStringLiteral("r08-bench-reports"), kUsage);
    // Options are parsed before the application or the cluster starts. When parsing yields an exit
    // code, as with --help or a bad option, the program returns it without touching the cluster.
    if (const auto exit = usage.parse([&] { options = parseOptions(cli::arguments(argc, argv)); }))
        return *exit;
    QCoreApplication app(argc, argv);
    try {
        // One cluster serves every size, and its environment is loaded once. An Error from any
        // size stops the run with exit code 1 before anything is printed.
        BenchCluster cluster;
        std::vector<SizeResult> results;
        for (int size : options.sizes) {
            QTextStream(stderr) << "medindo " << size << " carcaças...\n";
            results.push_back(measure(cluster, size, options));
        }
        printResults(results);
        return 0;
    } catch (const Error& e) {
        QTextStream(stderr) << "r08-bench-reports: " << e.message() << '\n';
        return 1;
    }
}
