#pragma once

#include "SetRoleRule.h"
#include "Translation.h"
#include "TranslationCache.h"

#include <memory>

namespace r08::dialect {

// Oracle SQL text -> PostgreSQL statements, by the rules written down in
// docs/postgresql.md. Keeps a cache of translations (texts that carry a
// password are never cached). Not thread-safe: the module runs on one thread.
class Translator {
public:
    Translator();

    // Throws TranslationError on a text it cannot read. The translation is
    // shared and never changes: it stays valid as long as the caller holds
    // it, whatever the cache drops meanwhile. `setRole` writes a
    // SET ROLE ... IDENTIFIED BY text (see SetRoleRule.h).
    std::shared_ptr<const Translation> toPostgres(const QString& oracleText, const SetRoleRule& setRole = {});

    // How many texts the cache holds.
    size_t cachedTexts() const { return cache_.size(); }
    void clearCache() { cache_.clear(); }

    // The process-wide translator.
    static Translator& instance();

private:
    TranslationCache cache_;
};

struct TranslateOptions {
    // Writes SET ROLE ... IDENTIFIED BY; without it such a text is refused.
    SetRoleRule setRole;
    // Each clause on a line of its own (for people reading the result; the
    // server does not care).
    bool pretty = false;
};

// Translates without the cache.
Translation translateToPostgres(const QString& oracleText, const TranslateOptions& options = {});

// The source text unchanged, only split at its bind parameters: what an
// Oracle server is sent by a driver that binds by position.
Translation passThrough(const QString& oracleText);

// Distinct bind names of a text in order of first appearance, as written and
// without the colon. Strings, quoted identifiers and comments are skipped.
// Never throws: an unreadable text yields the names found before the fault.
QStringList parameterNames(const QString& oracleText);

// Statements to run once on every new PostgreSQL session before anything
// else: standard_conforming_strings on (the adapter's literals rely on it),
// then the helpers that translated texts call, created in the session's
// temporary schema.
QStringList postgresSessionSetup();

} // namespace r08::dialect
