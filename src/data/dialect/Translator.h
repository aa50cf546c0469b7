#pragma once

#include "Translation.h"
#include "TranslationCache.h"

namespace r08::dialect {

// Oracle SQL text -> PostgreSQL statements, by the rules of the suite's
// PostgreSQL contract. Keeps a cache of translations (texts that carry a
// password are never cached). Not thread-safe: the module runs on one thread.
class Translator {
public:
    Translator();

    // Throws TranslationError on a text it cannot read. The translation stays
    // valid until many other texts have been translated; one that carries a
    // password only until the next call.
    const Translation& toPostgres(const QString& oracleText);

    // How many texts the cache holds.
    size_t cachedTexts() const { return cache_.size(); }
    void clearCache() { cache_.clear(); }

    // The process-wide translator.
    static Translator& instance();

private:
    TranslationCache cache_;
    Translation uncached_;
};

// Translates without the cache. `pretty` starts each clause on a line of its
// own (for people reading the result; the server does not care).
Translation translateToPostgres(const QString& oracleText, bool pretty = false);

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
