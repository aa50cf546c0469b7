#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

typedef struct pg_conn PGconn;

namespace r08 {

// The libpq connection behind an open "QPSQL" database; throws when there is
// none (another driver, a closed connection).
PGconn* nativePostgresConnection(const QSqlDatabase& db);

// One value of an out-of-band statement: text, or a null QVariant for NULL.
// A secret value is also masked in any error message the server returns.
struct OutOfBandValue {
    QVariant text;
    bool secret = false;
};

// Sends one statement to PostgreSQL through libpq's extended protocol on the
// native connection of an open "QPSQL" database. The text refers to the
// values as $1, $2, ...; the values travel apart from it, so none of them
// shows in pg_stat_activity, in a statement the server logs or in an error
// report. (Qt's driver writes bound values into the text of an EXECUTE, which
// is fine for data but not for a password.) Rows the statement returns are
// discarded. Returns the rows it changed; throws DatabaseError with the
// server's message and SQLSTATE.
int executeOutOfBand(const QSqlDatabase& db, const QString& text, const std::vector<OutOfBandValue>& values);

} // namespace r08
