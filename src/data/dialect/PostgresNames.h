#pragma once

#include "Syntax.h"

#include <QString>

namespace r08::dialect {

// How a name of the Oracle text is written for PostgreSQL, by the suite's
// rules: unquoted names as written (both servers fold them, each its own
// way, and the database was created unquoted); quoted names whose letters are
// all upper case in lower case, still quoted; other quoted names as written.
// Names that PostgreSQL reserves, or that it cannot read unquoted, are
// quoted in the form PostgreSQL folds them to.
QString postgresName(const Identifier& name);

// The parts joined by dots.
QString postgresPath(const NamePath& path);

// A server function: its name in lower case unless quoted with lower-case
// letters. Package members SCHEMA.PKG.MEMBER become schema.pkg__member.
QString postgresFunctionName(const NamePath& path);

// The name as Oracle stores it: upper case unless quoted. Two names are the
// same object when these are equal.
QString oracleName(const Identifier& name);

// A text as a PostgreSQL string literal.
QString stringLiteral(const QString& value);

} // namespace r08::dialect
