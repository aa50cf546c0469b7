#pragma once

#include <QDate>
#include <QString>

namespace r08::pick_list_sql {

// The search queries of the three pick lists (their texts are
// report_sql::pesquisaDestino, pesquisaCamara and pesquisaLote). Each leaves
// out the codes staged under the list's key (destinations 3, chambers 1, lots
// 4). Values reach the texts, at their marks, only as numbers formatted here
// (a company code that is not a finite number raises Error) or as string
// literals written by search::stringLiteral, the one writer of typed text
// into SQL.

// Destinations of kind 'P', by priority.
QString destinos();

// Chilling chambers with an address in a warehouse of the company and an
// opening record for the slaughter date (written in the module's short date
// format), by code. Without a date the literal is empty, which the server
// reads as null: no chamber.
QString camaras(double codigoEmpresa, const QDate& dataAbate);

// The company's lots of the slaughter date, given as the date editor shows
// it, by sequence.
QString lotes(double codigoEmpresa, const QString& dataAbateTexto);

} // namespace r08::pick_list_sql
