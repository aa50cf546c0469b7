#pragma once

#include <QString>
#include <QStringList>

namespace r08::search {

// The condition a search dialog writes around the caller's statement. Both
// dialogs build it here; what the user typed reaches the SQL text only as a
// string literal, and column names only as quoted identifiers.

// How the search compares letters: both sides in upper case, both in lower
// case, or exactly as typed.
enum class CaseOption { Upper, Lower, Exact };

// The operators offered, in list order: "Iniciado", "Finalizado",
// "Contendo", "=", "<", "<=", ">", ">=", "<>".
const QStringList& operatorNames();

// A text as an SQL string literal: in single quotes, every inner single
// quote doubled. The session reads backslashes as ordinary characters
// (standard_conforming_strings), so nothing typed can end the literal.
QString stringLiteral(const QString& text);

// A name as a quoted identifier: in double quotes, every inner double quote
// doubled.
QString quotedIdentifier(const QString& name);

// The condition for an operator and a value (blanks at both ends dropped):
// LIKE with '%value%', 'value%' or '%value' for "Contendo", "Iniciado" and
// "Finalizado"; otherwise the operator, a blank and the value as a literal.
// Percent signs and underscores typed keep their LIKE meaning. Ends with a
// blank.
QString predicate(const QString& operador, const QString& valor);

// The column as the comparison reads it: Upper("name"), Lower("name") or
// "name".
QString columnReference(const QString& column, CaseOption option);
// The typed text as the comparison reads it: upper case, lower case or as
// typed.
QString caseValue(const QString& text, CaseOption option);

// The line a search puts under the WHERE marker: "WHERE ", the column
// reference, a blank and the predicate.
QString whereLine(const QString& column, const QString& operador, const QString& text, CaseOption option);

} // namespace r08::search
