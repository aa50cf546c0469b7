// Cost of translating one statement for PostgreSQL: the largest query shape
// of the module (the four-branch UNION ALL of the chamber summary, with its
// outer joins, EXISTS sub-queries and package calls), translated cold, found
// in the cache, and the search dialog's case of a new text at every search.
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

BENCHMARK_MAIN();
