/*
 * Serves the report's SQL texts by reading each one from the resource ":/sql/reports/NAME.sql"
 * through statement_text::fromResource, with one one-line accessor per file. names() exposes the
 * fixed kQueryNames list. byName() matches a name against that list, ignoring case, and reads the
 * file under the listed spelling. chamberCondition() builds the summary's chamber filter by
 * writing comma-joined integer codes into the mark of a fixed template.
 */
#include "ReportQueries.h"

#include "StatementText.h"

namespace r08::report_sql {

namespace {

// In the order `r08-sql text` lists them: the report's datasets, the
// legends, the filter panel's line list and company switches, the pick lists.
const char* const kQueryNames[] = {
    "Q_Relatorio",       "Q_Classificado",      "Q_Lotes",          "Q_ClassificadoCamaras",
    "Q_LotesCamaras",    "Q_ClausulaFiltros",   "Q_Resumo",         "Q_Legenda",
    "Q_LegendaAnomallias", "Q_ConformePara",    "Q_LinhaProducao",  "Q_Parametros",
    "Q_ParametrosDataEmissao", "Pesquisa_Destino", "Pesquisa_Camara", "Pesquisa_Lote",
};

// The name is appended exactly as given, so callers pass a listed spelling; byName relies on this
// to turn any case into the file's own name.
QString queryText(const QString& name)
{
    return statement_text::fromResource(QStringLiteral(":/sql/reports/") + name + QStringLiteral(".sql"));
}

// The condition that replaces the summary's placeholder, with the spot where
// the chamber codes go.
const QString kCamarasMark = QStringLiteral("/*CAMARAS*/");
const QString kChamberConditionText = QStringLiteral(" AND C.CODIGO_CAMARA IN ( /*CAMARAS*/ ) ");

} // namespace

QString relatorio() { return queryText(QStringLiteral("Q_Relatorio")); }
QString classificado() { return queryText(QStringLiteral("Q_Classificado")); }
QString lotes() { return queryText(QStringLiteral("Q_Lotes")); }
QString classificadoCamaras() { return queryText(QStringLiteral("Q_ClassificadoCamaras")); }
QString lotesCamaras() { return queryText(QStringLiteral("Q_LotesCamaras")); }
QString clausulaFiltros() { return queryText(QStringLiteral("Q_ClausulaFiltros")); }
QString resumo() { return queryText(QStringLiteral("Q_Resumo")); }
QString legenda() { return queryText(QStringLiteral("Q_Legenda")); }
QString legendaAnomallias() { return queryText(QStringLiteral("Q_LegendaAnomallias")); }
QString conformePara() { return queryText(QStringLiteral("Q_ConformePara")); }
QString linhaProducao() { return queryText(QStringLiteral("Q_LinhaProducao")); }
QString parametrosEmpresa() { return queryText(QStringLiteral("Q_Parametros")); }
QString parametrosDataEmissao() { return queryText(QStringLiteral("Q_ParametrosDataEmissao")); }
QString pesquisaDestino() { return queryText(QStringLiteral("Pesquisa_Destino")); }
QString pesquisaCamara() { return queryText(QStringLiteral("Pesquisa_Camara")); }
QString pesquisaLote() { return queryText(QStringLiteral("Pesquisa_Lote")); }

// Each code goes through QString::number, so the joined list holds only digits, minus signs and
// commas; {-2, 5} becomes "-2,5" in place of the mark.
QString chamberCondition(const std::vector<int>& camaras)
{
    if (camaras.empty())
        return {};
    QStringList codes;
    for (const int codigo : camaras)
        codes << QString::number(codigo);
    return statement_text::withMarksFilled(kChamberConditionText,
                                           {{kCamarasMark, codes.join(u',')}});
}

// Built fresh on each call from the fixed array, keeping its order; Latin-1 is enough because
// every listed name is plain ASCII.
QStringList names()
{
    QStringList list;
    for (const char* name : kQueryNames)
        list.append(QString::fromLatin1(name));
    return list;
}

// A linear scan over names() in which the first case-insensitive match wins. The listed spelling,
// not the caller's, builds the path, so "q_resumo" reads Q_Resumo.sql; no match gives nullopt.
std::optional<QString> byName(const QString& name)
{
    for (const QString& known : names())
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return queryText(known);
    return std::nullopt;
}

} // namespace r08::report_sql
