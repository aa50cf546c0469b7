#include "StatementPipeline.h"

#include "Error.h"

#include <QDateTime>

#include <libpq-fe.h>
#include <poll.h>

namespace r08 {

namespace {

// Type OIDs Qt's driver reads as something else than text; their values are
// read here exactly as it reads them, so that rows that stream in hold what
// the same rows read through Qt hold.
constexpr int kOidRegproc = 24, kOidXid = 28, kOidCid = 29, kOidVoid = 2278, kOidAbstime = 702, kOidReltime = 703,
              kOidTime = 1083, kOidTimeTz = 1266, kOidBit = 1560, kOidVarbit = 1562;
constexpr int kVarHeaderSize = 4;

// One column of a result: how its values are read and what field it gives.
struct Column {
    int oid = 0;
    ColumnType type{};
    DataType target = DataType::String;
};

QVariant driverValue(int oid, const char* text, int length)
{
    switch (oid) {
    case pg_oid::kBool: return text[0] == 't';
    case pg_oid::kInt8:
        return text[0] == '-' ? QVariant(QByteArray::fromRawData(text, length).toLongLong())
                              : QVariant(QByteArray::fromRawData(text, length).toULongLong());
    case pg_oid::kInt2:
    case pg_oid::kInt4:
    case kOidRegproc:
    case kOidXid:
    case kOidCid:
    case kOidVoid: return std::atoi(text);
    case pg_oid::kNumeric: return QString::fromLatin1(text, length);
    case pg_oid::kFloat4:
    case pg_oid::kFloat8: {
        bool ok = false;
        const double value = QByteArray::fromRawData(text, length).toDouble(&ok);
        if (ok)
            return value;
        if (qstricmp(text, "NaN") == 0)
            return qQNaN();
        if (qstricmp(text, "Infinity") == 0)
            return qInf();
        if (qstricmp(text, "-Infinity") == 0)
            return -qInf();
        return {};
    }
    case kOidAbstime:
    case kOidReltime:
    case pg_oid::kDate: return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case kOidTime:
    case kOidTimeTz: return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case pg_oid::kTimestamp:
    case pg_oid::kTimestampTz:
        return QDateTime::fromString(QString::fromLatin1(text, length), Qt::ISODate).toLocalTime();
    case pg_oid::kBytea: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return value;
    }
    default: return QString::fromUtf8(text, length);
    }
}

// A column's length and precision as Qt's driver reports them.
std::pair<int, int> lengthAndPrecision(const PGresult* result, int column, int oid)
{
    int length = PQfsize(result, column);
    int precision = PQfmod(result, column);
    switch (oid) {
    case pg_oid::kTimestamp:
    case pg_oid::kTimestampTz: precision = 3; break;
    case pg_oid::kNumeric:
        if (precision != -1) {
            length = precision >> 16;
            precision = (precision - kVarHeaderSize) & 0xffff;
        }
        break;
    case kOidBit:
    case kOidVarbit:
        length = precision;
        precision = -1;
        break;
    default:
        if (length == -1 && precision >= kVarHeaderSize) {
            length = precision - kVarHeaderSize;
            precision = -1;
        }
    }
    return {length, precision};
}

// The SQLSTATE classes of a session the server ended or lost: operator
// intervention (57P01 terminated by an administrator, 57P02 crash, ...) and
// connection exceptions.
bool endsTheSession(const QString& state)
{
    return state.startsWith(QLatin1String("57P")) || state.startsWith(QLatin1String("08"));
}

// What a query gets that the server skipped, an earlier one of its group
// having failed.
std::exception_ptr skippedError()
{
    return std::make_exception_ptr(Error(QStringLiteral("O comando não foi executado: um comando anterior falhou")));
}

} // namespace

struct StatementPipeline::Sent {
    enum class Kind { Query, Command, Sync };
    Kind kind = Kind::Query;
    std::weak_ptr<RowStream> stream;
    TypeMapping mapping;
    bool rowByRow = false;
    bool begun = false;
    std::vector<Column> columns;
    bool described = false;
    // Commands sent together (sendEach): the first error among them.
    std::shared_ptr<std::exception_ptr> commandError;
};

StatementPipeline::StatementPipeline(PGconn* connection) : connection_(connection) {}

StatementPipeline::~StatementPipeline()
{
    detachEverything(std::make_exception_ptr(ConnectionLostError()));
}

void StatementPipeline::enterPipeline()
{
    if (lost_)
        throwLost();
    if (!pipelineMode_) {
        if (PQenterPipelineMode(connection_) != 1)
            throwServerError(QString::fromUtf8(PQerrorMessage(connection_)), {},
                             QStringLiteral("A conexão não aceitou comandos enviados adiante"));
        pipelineMode_ = true;
    }
}

std::shared_ptr<RowStream> StatementPipeline::send(const PostgresCall& call, const TypeMapping& mapping,
                                                   bool rowByRow)
{
    enterPipeline();
    std::vector<const char*> values;
    for (const auto& value : call.values)
        values.push_back(value ? value->constData() : nullptr);
    // The flush request has the server hand over the query's last rows as
    // soon as it is done, not only once the next one is done too.
    if (PQsendQueryParams(connection_, call.text.constData(), int(values.size()), nullptr, values.data(), nullptr,
                          nullptr, 0)
            != 1
        || PQsendFlushRequest(connection_) != 1 || PQflush(connection_) != 0) {
        if (PQstatus(connection_) == CONNECTION_BAD)
            throwLost();
        throwServerError(QString::fromUtf8(PQerrorMessage(connection_)), {}, QStringLiteral("O comando não foi enviado"));
    }
    groupOpen_ = true;
    auto stream = std::make_shared<RowStream>(this);
    Sent sent;
    sent.stream = stream;
    sent.mapping = mapping;
    sent.rowByRow = rowByRow;
    sent_.push_back(std::move(sent));
    return stream;
}

std::vector<std::shared_ptr<RowStream>> StatementPipeline::sendWithSettings(
    const std::vector<SessionSetting>& settings, const std::vector<Outgoing>& queries)
{
    enterPipeline();
    closeGroup();  // what was sent before runs without the settings
    // set_config's third argument makes the value the transaction's own.
    for (const SessionSetting& setting : settings)
        send({QByteArrayLiteral("SELECT set_config($1, $2, true)"), {setting.name.toUtf8(), setting.value.toUtf8()}},
             {}, false);
    std::vector<std::shared_ptr<RowStream>> streams;
    for (const Outgoing& query : queries)
        streams.push_back(send(query.call, query.mapping, query.rowByRow));
    closeGroup();
    if (PQflush(connection_) != 0)
        throwLost();
    return streams;
}

std::shared_ptr<RowStream> StatementPipeline::sendEach(const std::vector<PostgresCall>& calls)
{
    auto done = std::make_shared<RowStream>(this);
    done->describe({});
    if (calls.empty()) {
        done->end();
        return done;
    }
    enterPipeline();
    closeGroup();  // what was sent before is no part of this transaction
    auto firstError = std::make_shared<std::exception_ptr>();
    const auto queue = [&](int sentOk, bool last) {
        if (sentOk != 1) {
            if (PQstatus(connection_) == CONNECTION_BAD)
                throwLost();
            throwServerError(QString::fromUtf8(PQerrorMessage(connection_)), {},
                             QStringLiteral("O comando não foi enviado"));
        }
        Sent sent;
        sent.kind = Sent::Kind::Command;
        sent.commandError = firstError;
        if (last)
            sent.stream = done;
        sent_.push_back(std::move(sent));
        groupOpen_ = true;
    };
    // Calls of one text are parsed and planned once (the unnamed statement),
    // then run with each call's values.
    QByteArray prepared;
    for (size_t i = 0; i < calls.size(); ++i) {
        const PostgresCall& call = calls[i];
        if (call.text != prepared) {
            queue(PQsendPrepare(connection_, "", call.text.constData(), int(call.values.size()), nullptr), false);
            prepared = call.text;
        }
        std::vector<const char*> values;
        for (const auto& value : call.values)
            values.push_back(value ? value->constData() : nullptr);
        queue(PQsendQueryPrepared(connection_, "", int(values.size()), values.data(), nullptr, nullptr, 0),
              i + 1 == calls.size());
    }
    closeGroup();
    if (PQflush(connection_) != 0)
        throwLost();
    return done;
}

void StatementPipeline::executeAll(const std::vector<PostgresCall>& calls)
{
    sendEach(calls)->atEnd();  // raises the first error
}

void StatementPipeline::closeGroup()
{
    if (!groupOpen_)
        return;
    groupOpen_ = false;
    if (PQpipelineSync(connection_) != 1) {
        failEverything(std::make_exception_ptr(ConnectionLostError()));
        throwLost();
    }
    Sent sync;
    sync.kind = Sent::Kind::Sync;
    sent_.push_back(std::move(sync));
}

void StatementPipeline::pump()
{
    if (!pipelineMode_ || lost_)
        return;
    closeGroup();
    if (PQconsumeInput(connection_) != 1 && PQstatus(connection_) == CONNECTION_BAD) {
        failEverything(std::make_exception_ptr(ConnectionLostError()));
        return;
    }
    // Every result that has arrived whole is read, none waited for.
    while (!sent_.empty() && !lost_) {
        beginHead();
        if (PQisBusy(connection_))
            return;
        readNext();
    }
}

void StatementPipeline::feed(RowStream& stream)
{
    // Everything sent before the stream is read first, into its own stream.
    readNext();
    if (lost_ && !stream.ended())
        stream.fail(std::make_exception_ptr(ConnectionLostError()));
}

void StatementPipeline::settle()
{
    if (lost_)
        return;
    closeGroup();
    while (!sent_.empty() && !lost_)
        readNext();
    if (pipelineMode_ && !lost_) {
        PQexitPipelineMode(connection_);
        pipelineMode_ = false;
    }
}

void StatementPipeline::abandon()
{
    if (idle() || lost_)
        return;
    bool running = false;
    for (const Sent& sent : sent_)
        running = running || sent.kind != Sent::Kind::Sync;
    if (running)
        cancelRunning();
    for (Sent& sent : sent_)
        if (auto stream = sent.stream.lock(); stream && !stream->ended())
            stream->fail(std::make_exception_ptr(Error(QStringLiteral("A leitura foi abandonada"))));
    if (running)
        settleCancelling();
    settle();
}

// The server stops the statement it runs; those after it in its group are
// skipped. A cancel that comes too late does nothing, and one that comes
// before the statement has begun does nothing either.
void StatementPipeline::cancelRunning()
{
    if (PGcancel* cancel = PQgetCancel(connection_)) {
        char reason[256];
        PQcancel(cancel, reason, sizeof reason);
        PQfreeCancel(cancel);
    }
}

// Reads what is left, cancelling again while the server sends nothing: the
// first cancel may have reached it before the statement began, and the
// statement would then run to its end.
void StatementPipeline::settleCancelling()
{
    constexpr int kCancelAgainAfterMs = 200;
    closeGroup();
    while (!sent_.empty() && !lost_) {
        beginHead();
        if (PQconsumeInput(connection_) != 1 && PQstatus(connection_) == CONNECTION_BAD) {
            failEverything(std::make_exception_ptr(ConnectionLostError()));
            return;
        }
        if (!PQisBusy(connection_)) {
            readNext();
            continue;
        }
        pollfd input{PQsocket(connection_), POLLIN, 0};
        if (poll(&input, 1, kCancelAgainAfterMs) == 0)
            cancelRunning();
    }
}

// Row by row must be asked for before anything of the query's rows is read.
void StatementPipeline::beginHead()
{
    Sent& head = sent_.front();
    if (!head.begun) {
        head.begun = true;
        if (head.rowByRow)
            PQsetSingleRowMode(connection_);
    }
}

void StatementPipeline::readNext()
{
    closeGroup();
    if (sent_.empty())
        return;
    beginHead();
    Sent& head = sent_.front();
    PGresult* result = PQgetResult(connection_);
    if (result)
        readResult(head, result);
    PQclear(result);
    if (lostFound_ || PQstatus(connection_) == CONNECTION_BAD) {
        failEverything(std::make_exception_ptr(ConnectionLostError()));
        return;
    }
    if (!result && head.kind != Sent::Kind::Sync)
        finishHead();
}

void StatementPipeline::finishHead()
{
    Sent head = std::move(sent_.front());
    sent_.pop_front();
    if (auto stream = head.stream.lock(); stream && !stream->ended()) {
        if (head.commandError && *head.commandError)
            stream->fail(*head.commandError);
        else
            stream->end();
    }
    if (sent_.empty() && pipelineMode_) {
        PQexitPipelineMode(connection_);
        pipelineMode_ = false;
    }
}

void StatementPipeline::readResult(Sent& head, PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_PIPELINE_SYNC) {
        endGroup();
        return;
    }
    if (head.kind == Sent::Kind::Sync)
        return;
    if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
        const std::shared_ptr<RowStream> stream = head.stream.lock();
        if (!stream || stream->ended())
            return;  // nobody reads it any more
        const int columns = PQnfields(result);
        if (!head.described) {
            std::vector<FieldDef> fields;
            for (int i = 0; i < columns; ++i) {
                Column column;
                column.oid = int(PQftype(result, i));
                const auto [length, precision] = lengthAndPrecision(result, i, column.oid);
                column.type = postgresColumnType(column.oid, length, precision);
                fields.push_back(fieldFor(QString::fromUtf8(PQfname(result, i)), column.type, length, true, head.mapping));
                column.target = fields.back().dataType;
                head.columns.push_back(column);
            }
            head.described = true;
            stream->describe(std::move(fields));
        }
        const int rows = PQntuples(result);
        for (int row = 0; row < rows; ++row) {
            Record record(static_cast<size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                if (PQgetisnull(result, row, i))
                    continue;
                const Column& column = head.columns[size_t(i)];
                record[size_t(i)] = heldValue(
                    driverValue(column.oid, PQgetvalue(result, row, i), PQgetlength(result, row, i)),
                    column.type.type, column.target);
            }
            stream->append(std::move(record));
        }
        return;
    }
    if (status == PGRES_COMMAND_OK)
        return;
    const QString state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    // A session the server ended, or a connection that broke (libpq's own
    // error, without a state): every stream gets the one clear error.
    if (endsTheSession(state) || PQstatus(connection_) == CONNECTION_BAD) {
        lostFound_ = true;
        return;
    }
    std::exception_ptr error = skippedError();
    if (status != PGRES_PIPELINE_ABORTED) {
        try {
            throwServerError(QString::fromUtf8(PQresultErrorMessage(result)), state,
                             QString::fromUtf8(PQerrorMessage(connection_)));
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (head.commandError && !*head.commandError)
        *head.commandError = error;
    // Commands sent together report the first error among them.
    if (auto stream = head.stream.lock(); stream && !stream->ended())
        stream->fail(head.commandError ? *head.commandError : error);
}

// The end of a group has come. A command sent after a query's error was
// read, and before the empty result that closes that query, makes libpq
// move past the failed query by itself: the group's end may then come while
// queries of the group are still ahead of it here. They are over, having
// failed or been skipped; none may read as ended well.
void StatementPipeline::endGroup()
{
    while (!sent_.empty() && sent_.front().kind != Sent::Kind::Sync) {
        const Sent& over = sent_.front();
        if (auto stream = over.stream.lock(); stream && !stream->ended())
            stream->fail(over.commandError && *over.commandError ? *over.commandError : skippedError());
        sent_.pop_front();
    }
    if (!sent_.empty())
        finishHead();
}

void StatementPipeline::failEverything(const std::exception_ptr& error)
{
    lost_ = true;
    detachEverything(error);
}

void StatementPipeline::detachEverything(const std::exception_ptr& error)
{
    for (Sent& sent : sent_) {
        if (auto stream = sent.stream.lock(); stream && !stream->ended())
            stream->fail(error);
        if (sent.commandError && !*sent.commandError)
            *sent.commandError = error;
    }
    sent_.clear();
    groupOpen_ = false;
}

void StatementPipeline::throwLost()
{
    lost_ = true;
    throw ConnectionLostError();
}

} // namespace r08
