#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace r08 {

// The Oracle texts of the chamber-mapping window's queries, one file each
// under sql/ (NAME.sql), compiled into the library as they stand. They are
// the one source of truth: PostgreSQL sees the dialect adapter's translation
// of these texts, never a copy of its own.
namespace report_sql {

// One chilling chamber (and closing date) per row, with the heading data and
// the number of half carcasses in it. Parameters ID_LINHA_PRODUCAO,
// DATA_ABATE, FILTRARPROCEDENCIA, FILTRARLOTE.
QString relatorio();
// Every side (or whole carcass) of one chamber, conforming or not.
// Parameters ID_CAMARA, ID_LINHA_PRODUCAO, DATA_ABATE, filtrarProcedencia,
// FILTRARLOTE.
QString classificado();
// The distinct lots of one chamber; parameters as classificado().
QString lotes();
// The same two for every chamber of a run at once: the rows of each chamber
// exactly as the two above give them for it, each preceded by its
// ID_CAMARA, chamber after chamber in the main dataset's order (by
// NUMERO_CAMARA). The chambers are those the main dataset can list (active
// chilling chambers, those staged under key 1 when there are any).
// Parameters ID_LINHA_PRODUCAO, DATA_ABATE, filtrarProcedencia, FILTRARLOTE.
// The sides' text sorts on plain columns first and calls the server's
// functions for each row after, so that the first chamber's rows come while
// the server still works on the others.
QString classificadoCamaras();
QString lotesCamaras();
// The run's destination and lot filters as the session staged them (keys 3
// and 4): what a second session stages to read the same summary.
QString clausulaFiltros();
// Conforming and non-conforming sides per chamber, classification,
// destinations and anomalies. Holds kChamberPlaceholder once per branch, on
// a line of its own. Parameters id_linha_producao, data_abate,
// filtrarProcedencia, FILTRARLOTE.
QString resumo();
// The legends: classification codes staged under key 5, anomaly codes under
// key 6, conforming destinations under key 7. No parameters.
QString legenda();
QString legendaAnomallias();
QString conformePara();
// The production lines the filter panel offers.
QString linhaProducao();
// The company switches read when the window is shown, and the emission-date
// switch re-read when another line is chosen. Parameter codigo_empresa.
QString parametrosEmpresa();
QString parametrosDataEmissao();
// The pick lists' search queries, with the marks kCompanyMark and kDateMark
// where pick_list_sql writes the company code and the date in (the
// destinations' list has none).
QString pesquisaDestino();
QString pesquisaCamara();
QString pesquisaLote();

inline const QString kCompanyMark = QStringLiteral("/*CODIGO_EMPRESA*/");
inline const QString kDateMark = QStringLiteral("/*DATA_ABATE*/");

// Left in place it is a comment; the run replaces it with a condition on the
// chamber codes the user typed.
inline const QString kChamberPlaceholder = QStringLiteral("/*FILTRO_ID_CAMARAS*/");

// The condition that takes the placeholder's place for the chamber codes
// {3, 7}: " AND C.CODIGO_CAMARA IN ( 3,7 ) "; nothing for no codes. It is
// pasted into the text, so it takes integers only: nothing but digits and
// signs can reach the SQL through it.
QString chamberCondition(const std::vector<int>& camaras);

// The names `r08-sql text` knows (the files' names), in the order it lists
// them.
QStringList names();
// The text of a query by its name, whatever its case (Q_Relatorio, ...,
// Q_Parametros for the company switches, Pesquisa_Camara, ...); nothing for
// an unknown name.
std::optional<QString> byName(const QString& name);

} // namespace report_sql

} // namespace r08
