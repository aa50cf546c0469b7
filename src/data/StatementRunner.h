#pragma once

#include "DataSet.h"
#include "Params.h"
#include "TypeMapping.h"
#include "dialect/Translation.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>
#include <vector>

namespace r08 {

// A statement as libpq's extended protocol takes it: the text with $1, $2...
// (each cast to its parameter's type) and the values as text, none for NULL.
struct PostgresCall {
    QByteArray text;
    std::vector<std::optional<QByteArray>> values;
};

// Runs translated statements on a Qt connection: writes each bind position in
// the server's form, binds the parameters' values and reads the rows back in
// the module's field types.
class StatementRunner {
public:
    enum class Style {
        PostgreSQL,  // "?" with a cast to the parameter's type; values as text
        Positional,  // "?" with native values (Oracle through ODBC)
        Named,       // ":name" with native values (Oracle through QOCI)
    };

    StatementRunner(QSqlDatabase db, Style style) : db_(std::move(db)), style_(style) {}

    // Runs a statement; the returned query is positioned before its first row.
    // A statement that carries a secret is refused: it returns no rows, and
    // only execute sends it safely.
    QSqlQuery run(const dialect::Statement& statement, const TFDParams& params) const;
    // Runs a statement for its effect; returns the rows it changed. One that
    // carries a secret reaches PostgreSQL through the extended protocol, its
    // values apart from its text (OutOfBandStatement.h).
    int execute(const dialect::Statement& statement, const TFDParams& params) const;
    // The statement for libpq (PostgreSQL style only); one that carries a
    // secret is refused.
    PostgresCall postgresCall(const dialect::Statement& statement, const TFDParams& params) const;
    // Reads every row of a query that returned rows.
    RowSet readAll(QSqlQuery& query, const TypeMapping& mapping) const;

private:
    // The text with every bind position in the server's form: "?" (with a
    // cast on PostgreSQL), ":name", or "$1", "$2"... when `numbered`.
    QString textFor(const dialect::Statement& statement, const TFDParams& params, bool numbered = false) const;
    QSqlQuery runThroughQt(const dialect::Statement& statement, const TFDParams& params) const;
    int executeOutOfBand(const dialect::Statement& statement, const TFDParams& params) const;

    QSqlDatabase db_;
    Style style_;
};

// Raises the server's error of a failed query or connection.
[[noreturn]] void throwDatabaseError(const class QSqlError& error);
// The same from the server's own text ("ERROR:  ...", context lines and
// all) and SQLSTATE; `fallback` when the server said nothing.
[[noreturn]] void throwServerError(const QString& serverText, const QString& state, const QString& fallback);

} // namespace r08
