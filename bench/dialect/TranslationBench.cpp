// Cost of translating one statement for PostgreSQL: the largest query shape
// of the module (the four-branch UNION ALL of the chamber summary, with its
// outer joins, EXISTS sub-queries and package calls), translated cold, found
// in the cache, and the search dialog's case of a new text at every search.
#include "CommandLine.h"
#include "dialect/Translator.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace r08::dialect;

namespace {

QString resumoShape()
{
    QFile file(QStringLiteral(R08_RESUMO_SHAPE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", R08_RESUMO_SHAPE);
    return QString::fromUtf8(file.readAll());
}

void describe(benchmark::State& state, const QString& text)
{
    state.counters["source_chars"] = static_cast<double>(text.size());
    state.SetItemsProcessed(state.iterations());
}

void coldTranslation(benchmark::State& state)
{
    const QString text = resumoShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(translateToPostgres(text));
    describe(state, text);
}

void cachedTranslation(benchmark::State& state)
{
    const QString text = resumoShape();
    Translator translator;
    translator.toPostgres(text);
    for (auto _ : state) {
        auto translation = translator.toPostgres(text);
        benchmark::DoNotOptimize(translation);
    }
    describe(state, text);
}

// Every search of the dialog is a new text: a miss, and an eviction once the
// cache is full.
void searchTextMiss(benchmark::State& state)
{
    const QString head = QStringLiteral(
        "SELECT T.*  FROM (\nselect 0 SEL       ,d.sigla \"Destino\"       ,d.descricao \"Descrição\""
        "       ,d.ativo    from zelmo_pec.destino_abate d  where d.tipo_destino = 'P'    and not exists"
        " (select 1 from zelmo.clausula_in c where c.chave = 3 and c.caracter = d.sigla)  order by"
        " prioridade \n) T \n/* Clausula WHERE */\nWHERE Upper(\"Descrição\") LIKE '%");
    const QString tail = QStringLiteral("%' \n/* Clausula ORDER BY */\n AND ATIVO = 1 ");
    Translator translator;
    qint64 n = 0;
    for (auto _ : state) {
        auto translation = translator.toPostgres(head + QString::number(++n) + tail);
        benchmark::DoNotOptimize(translation);
    }
    describe(state, head + tail);
}

} // namespace

BENCHMARK(coldTranslation)->Unit(benchmark::kMicrosecond);
BENCHMARK(cachedTranslation)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchTextMiss)->Unit(benchmark::kMicrosecond);

namespace {

const QString kUsage = QStringLiteral(
    "uso: dialect_bench [--benchmark_OPÇÃO=VALOR]...\n"
    "     dialect_bench --help\n"
    "\n"
    "Mede a tradução para o PostgreSQL da maior consulta do módulo: a frio, achada\n"
    "no cache, e um texto novo a cada pesquisa do diálogo. Aceita as opções do\n"
    "Google Benchmark, cada uma com o valor depois de \"=\", entre elas:\n"
    "  --benchmark_filter=EXPRESSÃO     só os benchmarks cujo nome casa\n"
    "  --benchmark_repetitions=N        repete cada benchmark N vezes\n"
    "  --benchmark_min_time=SEGUNDOS    tempo mínimo de cada benchmark\n"
    "  --benchmark_format=console|json|csv\n"
    "  --benchmark_list_tests           lista os benchmarks sem executá-los\n");

// Google Benchmark takes its own options out of the command line; what is
// left is unknown to it. Its options take their value after "=": one
// written without it that it does not take as a switch lacks its value.
void rejectLeftOver(int argc, char** argv)
{
    if (argc < 2)
        return;
    const QString argument = QString::fromLocal8Bit(argv[1]);
    if (argument.startsWith(u"--benchmark_") && !argument.contains(u'='))
        throw r08::cli::UsageError(QStringLiteral("a opção %1 precisa de um valor (%1=VALOR)").arg(argument));
    r08::cli::rejectArgument(argument);
}

} // namespace

int main(int argc, char** argv)
{
    const r08::cli::Usage usage(QStringLiteral("dialect_bench"), kUsage);
    // Every option of Google Benchmark holds its value: --help and -h are
    // never a value here, wherever they stand.
    if (const auto exit = usage.parse([&] {
            for (r08::cli::ArgumentReader reader(r08::cli::arguments(argc, argv)); !reader.atEnd();)
                reader.next();
        }))
        return *exit;
    benchmark::Initialize(&argc, argv);
    if (const auto exit = usage.parse([&] { rejectLeftOver(argc, argv); }))
        return *exit;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
