/*
 * Runs a statement directly on the libpq connection behind a Qt QPSQL connection. Parameters
 * travel apart from the statement text as UTF-8 text, and a null text is sent as SQL NULL.
 * nativePostgresConnection pulls out and checks the PGconn. executeOutOfBand builds the parameter
 * arrays, calls PQexecParams and returns the affected row count. On failure it throws a
 * DatabaseError whose message has the values marked secret masked out.
 */
#include "OutOfBandStatement.h"

#include "Error.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <memory>

namespace r08 {

namespace {

// Clears the result when the Result is destroyed, including during the unwinding of the exception
// fail throws.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The driver's handle is a PGconn*; Qt names its type after the typedef or
// after the struct behind it, depending on how it was registered.
bool isLibpqConnection(const QVariant& handle)
{
    return handle.isValid()
           && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0);
}

} // namespace

// Throws unless the connection uses the QPSQL driver and its handle holds a PGconn pointer. It
// also throws when that connection is missing or not in the OK state.
PGconn* nativePostgresConnection(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() != u"QPSQL" || !isLibpqConnection(handle))
        throw Error(QStringLiteral("A conexão não oferece o protocolo estendido do PostgreSQL"));
    // The QVariant stores the pointer itself, so constData points at a PGconn* to dereference.
    PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta"));
    return connection;
}

namespace {

// The server's message without what the caller marked secret.
QString masked(QString message, const std::vector<OutOfBandValue>& values)
{
    for (const OutOfBandValue& value : values) {
        const QString text = value.text.toString();
        if (value.secret && !text.isEmpty())
            message.replace(text, QStringLiteral("****"));
    }
    return message.trimmed();
}

[[noreturn]] void fail(PGconn* connection, const PGresult* result, const std::vector<OutOfBandValue>& values)
{
    // With a result, the primary message and SQLSTATE come from it. Without one, the connection's
    // last error message is used and the state is empty.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(connection));
    throw DatabaseError(masked(message, values), QString::fromLatin1(state ? state : ""));
}

} // namespace

int executeOutOfBand(const QSqlDatabase& db, const QString& text, const std::vector<OutOfBandValue>& values)
{
    PGconn* connection = nativePostgresConnection(db);
    std::vector<QByteArray> bytes;
    std::vector<const char*> pointers;
    // Reserving the full count means push_back never reallocates, so the constData pointers stored
    // earlier stay valid until PQexecParams runs.
    bytes.reserve(values.size());
    for (const OutOfBandValue& value : values) {
        if (value.text.isNull()) {
            // A null pointer in the values array is how libpq receives a NULL parameter.
            pointers.push_back(nullptr);
            continue;
        }
        bytes.push_back(value.text.toString().toUtf8());
        pointers.push_back(bytes.back().constData());
    }
    const QByteArray statement = text.toUtf8();
    // Null types let the server infer each parameter's type. Null lengths and formats send every
    // value as text, and the final 0 asks for text results.
    const Result result(PQexecParams(connection, statement.constData(), static_cast<int>(pointers.size()),
                                     nullptr, pointers.data(), nullptr, nullptr, 0));
    // A null result from libpq is treated as a fatal error.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(connection, result.get(), values);
    // PQcmdTuples gives an empty string for commands that report no row count, which converts to
    // 0.
    return QByteArray(PQcmdTuples(result.get())).toInt();
}

} // namespace r08
