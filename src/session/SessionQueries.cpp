/*
 * Each accessor loads its statement from the compiled-in resource file whose name it passes to
 * sessionText.
 */
#include "SessionQueries.h"

#include "StatementText.h"

namespace r08::session_sql {

namespace {

QString sessionText(const char* name)
{
    // sessionText("SetEmpresa") reads :/sql/session/SetEmpresa.sql; the name is taken as Latin-1.
    return statement_text::fromResource(QStringLiteral(":/sql/session/%1.sql").arg(QLatin1String(name)));
}

} // namespace

QString setRole() { return sessionText("SetRole"); }
QString setNlsParameters() { return sessionText("SetNlsParameters"); }
QString setEmpresa() { return sessionText("SetEmpresa"); }
QString getLogotipoEmpresa() { return sessionText("GetLogotipoEmpresa"); }
QString limpaClausulaIn() { return sessionText("LimpaClausulaIn"); }
// The file names keep their underscores, as in InsereClausulaIn_Numero, although the accessor
// names drop them.
QString insereClausulaInNumero() { return sessionText("InsereClausulaIn_Numero"); }
QString insereClausulaInData() { return sessionText("InsereClausulaIn_Data"); }
QString insereClausulaInCaracter() { return sessionText("InsereClausulaIn_Caracter"); }
QString getDataHoraServidor() { return sessionText("GetDataHoraServidor"); }

} // namespace r08::session_sql
