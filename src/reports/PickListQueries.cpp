/*
 * Builds the pick lists' search SQL from the report_sql texts, filling the company and date marks
 * through statement_text::withMarksFilled. The company code must be finite and is written by
 * number_format::shortestText. Date text always goes through search::stringLiteral.
 */
#include "PickListQueries.h"

#include "Error.h"
#include "FormatSettings.h"
#include "NumberFormat.h"
#include "ReportQueries.h"
#include "SearchCondition.h"
#include "StatementText.h"

#include <cmath>

namespace r08::pick_list_sql {

namespace {

// The company code as a number of the text; anything else (NaN, an
// infinity) would not read as one.
QString companyNumber(double codigoEmpresa)
{
    // Rejects NaN and infinities before formatting, so no non-number text reaches the statement.
    if (!std::isfinite(codigoEmpresa))
        throw Error(QStringLiteral("Código de empresa inválido para a pesquisa"));
    return number_format::shortestText(codigoEmpresa);
}

QString withCompanyAndDate(const QString& text, double codigoEmpresa, const QString& dateLiteral)
{
    return statement_text::withMarksFilled(text, {{report_sql::kCompanyMark, companyNumber(codigoEmpresa)},
                                                  {report_sql::kDateMark, dateLiteral}});
}

} // namespace

QString destinos() { return report_sql::pesquisaDestino(); }

QString camaras(double codigoEmpresa, const QDate& dataAbate)
{
    // An invalid date becomes an empty text, still quoted by stringLiteral.
    const QString date = dataAbate.isValid() ? FormatSettings::formatDate(dataAbate) : QString();
    return withCompanyAndDate(report_sql::pesquisaCamara(), codigoEmpresa, search::stringLiteral(date));
}

QString lotes(double codigoEmpresa, const QString& dataAbateTexto)
{
    // Unlike camaras, the date text is passed as given, not reformatted from a QDate.
    return withCompanyAndDate(report_sql::pesquisaLote(), codigoEmpresa, search::stringLiteral(dataAbateTexto));
}

} // namespace r08::pick_list_sql
