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
    QSqlQuery run(const dialect::Statement& statement, const TFDParams& params) const;
    // Reads every row of a query that returned rows.
    RowSet readAll(QSqlQuery& query, const TypeMapping& mapping) const;

private:
    QString textFor(const dialect::Statement& statement, const TFDParams& params) const;

    QSqlDatabase db_;
    Style style_;
};

// Raises the server's error of a failed query or connection.
[[noreturn]] void throwDatabaseError(const class QSqlError& error);

} // namespace r08
