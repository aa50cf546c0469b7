#pragma once

#include "DataSet.h"
#include "Params.h"
#include "TypeMapping.h"
#include "dialect/Translation.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace r08 {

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

} // namespace r08
