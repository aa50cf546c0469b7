#pragma once

#include <QString>

// The Oracle texts the suite's session sends, one file each under sql/
// (NAME.sql), compiled into the library as they stand.
namespace r08::session_sql {

// Takes on the role ZELMO_USER; holds kRolePasswordMark where the password
// goes (RolePolicy writes it in).
QString setRole();
inline const QString kRolePasswordMark = QStringLiteral("/*SENHA_DO_PAPEL*/");
// The server's language settings (dates, numbers) for the session.
QString setNlsParameters();
// Switches the session's company. Parameter empresa.
QString setEmpresa();
// The logo of the session's company.
QString getLogotipoEmpresa();
// Clears one key of the staging table. Parameter Chave.
QString limpaClausulaIn();
// Stages one value, in the column of its kind. Parameters CHAVE, DADOS.
QString insereClausulaInNumero();
QString insereClausulaInData();
QString insereClausulaInCaracter();
// The server's clock.
QString getDataHoraServidor();

} // namespace r08::session_sql
