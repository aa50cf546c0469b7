#pragma once

#include "Translation.h"

namespace r08::dialect {

// Oracle SQL text -> PostgreSQL statements, by the rules of the suite's
// PostgreSQL contract. Keeps a cache of translations (texts that carry a
// password are never cached). Not thread-safe: the module runs on one thread.
class Translator {
public:
    // Throws TranslationError on a text it cannot read.
    const Translation& toPostgres(const QString& oracleText);

    // The process-wide translator.
    static Translator& instance();
};

// The source text unchanged, only split at its bind parameters: what an
// Oracle server is sent by a driver that binds by position.
Translation passThrough(const QString& oracleText);

// Distinct bind names of a text in order of first appearance, as written and
// without the colon. Strings, quoted identifiers and comments are skipped.
// Never throws: an unreadable text yields the names found before the fault.
QStringList parameterNames(const QString& oracleText);

// Statements to run once on every new PostgreSQL session before anything
// else (helpers that translated texts call, created in the session's
// temporary schema).
QStringList postgresSessionSetup();

} // namespace r08::dialect
