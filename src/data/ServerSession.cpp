/*
 * Opens a named QSqlDatabase for a PostgreSQL, ODBC or Oracle target, runs PostgreSQL session
 * setup and translates the suite's Oracle-dialect text for the server. Statements run either at
 * once through StatementRunner or, on a QPSQL connection, ahead of their reader through a
 * StatementPipeline created on first use. The lost_ flag is shared by every path: pipeline
 * progress, probes and failed sends set it, and once it is set reportingLoss and sendingAhead
 * refuse work with ConnectionLostError. The synchronous paths call settle first, so anything sent
 * ahead is finished before the connection is used directly.
 */
#include "ServerSession.h"

#include "ConnectionTarget.h"
#include "Error.h"
#include "OutOfBandStatement.h"
#include "RowStream.h"
#include "StatementPipeline.h"
#include "StatementRunner.h"
#include "dialect/Translator.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace r08 {

namespace {

QString uniqueConnectionName()
{
    // The counter is atomic, so names stay unique across threads; the first name ends in 1.
    static std::atomic<int> counter{0};
    return QStringLiteral("r08-connection-%1").arg(++counter);
}

void requireDriver(const QString& driver, const QString& what)
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw Error(QStringLiteral("O driver %1 (%2) não está disponível nesta instalação")
                        .arg(what, driver));
}

// Registers the connection under `name`; the caller removes it when opening fails.
QSqlDatabase configure(const ConnectionTarget& target, const ConnectionSettings& settings,
                       const QString& name)
{
    switch (target.kind) {
    case ConnectionTarget::Kind::PostgreSQL: {
        requireDriver(QStringLiteral("QPSQL"), QStringLiteral("PostgreSQL"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(target.host);
        // A port of zero or below leaves the driver's default.
        if (target.port > 0)
            db.setPort(target.port);
        db.setDatabaseName(target.databaseName);
        db.setUserName(settings.userName);
        db.setPassword(settings.password);
        // Backslashes in string literals are plain characters from the very
        // start of the session, whatever the server or database default: the
        // driver decides how to quote values when it connects, and the
        // adapter writes literals for this setting.
        db.setConnectOptions(QStringLiteral("options='-c standard_conforming_strings=on'"));
        return db;
    }
    case ConnectionTarget::Kind::Odbc: {
        requireDriver(QStringLiteral("QODBC"), QStringLiteral("ODBC"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        // User and password go into the connection string braced, never
        // through the driver, which would append them unescaped.
        db.setDatabaseName(
            odbcConnectionString(target.odbcString, settings.userName, settings.password));
        return db;
    }
    case ConnectionTarget::Kind::Oracle: {
        requireDriver(QStringLiteral("QOCI"), QStringLiteral("Oracle"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QOCI"), name);
        db.setDatabaseName(target.databaseName);
        db.setUserName(settings.userName);
        db.setPassword(settings.password);
        return db;
    }
    }
    // Reached only when kind holds a value outside the enumeration.
    throw Error(QStringLiteral("Tipo de servidor desconhecido"));
}

// The PostgreSQL style is chosen for any PostgreSQL server, including one reached through ODBC;
// otherwise Oracle's driver gets named binds and every other driver positional ones.
StatementRunner::Style styleFor(const QSqlDatabase& db, ServerSession::Server server)
{
    if (server == ServerSession::Server::PostgreSQL)
        return StatementRunner::Style::PostgreSQL;
    return db.driverName() == u"QOCI" ? StatementRunner::Style::Named
                                      : StatementRunner::Style::Positional;
}

} // namespace

std::unique_ptr<ServerSession> ServerSession::connect(const ConnectionSettings& settings,
                                                      const SessionRules& rules)
{
    const ConnectionTarget target = ConnectionTarget::parse(settings.database);
    const QString name = uniqueConnectionName();
    // The default also covers ODBC targets; a PostgreSQL behind ODBC is recognised by the DBMS
    // type its driver reports.
    Server server = Server::Oracle;
    {
        QSqlDatabase db = configure(target, settings, name);
        if (!db.open()) {
            const QSqlError error = db.lastError();
            // The local handle is dropped before removeDatabase so that no handle to the
            // connection remains in use when it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throwDatabaseError(error);
        }
        if (target.kind == ConnectionTarget::Kind::PostgreSQL
            || db.driver()->dbmsType() == QSqlDriver::PostgreSQL)
            server = Server::PostgreSQL;
    }
    std::unique_ptr<ServerSession> session(
        new ServerSession(QSqlDatabase::database(name, false), server, rules));
    // If setup throws, the unique_ptr destroys the session, and the destructor removes the
    // connection.
    session->runSetup();
    return session;
}

ServerSession::ServerSession(QSqlDatabase db, Server server, SessionRules rules)
    : connectionName_(db.connectionName()), db_(std::move(db)), server_(server), rules_(std::move(rules))
{
}

ServerSession::~ServerSession()
{
    pipeline_.reset();  // it reads the connection: it goes first
    db_.close();
    db_ = QSqlDatabase();
    // db_ is emptied first so that no handle remains when the connection is removed.
    QSqlDatabase::removeDatabase(connectionName_);
}

void ServerSession::runSetup()
{
    if (server_ != Server::PostgreSQL)
        return;
    // The dialect's statements run before the rules' own, and the first failure stops the setup
    // with its error.
    for (const QString& statement : dialect::postgresSessionSetup() + rules_.postgresSetup) {
        QSqlQuery query(db_);
        if (!query.exec(statement))
            throwDatabaseError(query.lastError());
    }
}

std::shared_ptr<const dialect::Translation> ServerSession::translate(const QString& text)
{
    // The session's role setting goes to the translator along with the text.
    if (server_ == Server::PostgreSQL)
        return dialect::Translator::instance().toPostgres(text, rules_.setRole);
    return std::make_shared<const dialect::Translation>(dialect::passThrough(text));
}

bool ServerSession::alive()
{
    // A session already known to be lost is not probed again.
    if (lost_)
        return false;
    // Finishing the sent work can itself reveal the loss, before any probe is sent.
    settle();
    if (lost_)
        return false;
    QSqlQuery probe(db_);
    // Oracle needs FROM DUAL for a bare SELECT; any failure of the probe marks the session lost.
    lost_ = !probe.exec(server_ == Server::Oracle ? QStringLiteral("SELECT 1 FROM DUAL") : QStringLiteral("SELECT 1"));
    return !lost_;
}

StatementPipeline* ServerSession::pipeline()
{
    // Only PostgreSQL through QPSQL has a native libpq connection, so a PostgreSQL behind ODBC
    // gets none and its sends fall back to query.
    if (server_ != Server::PostgreSQL || db_.driverName() != u"QPSQL")
        return nullptr;
    if (!pipeline_)
        pipeline_ = std::make_unique<StatementPipeline>(nativePostgresConnection(db_));
    return pipeline_.get();
}

void ServerSession::settle()
{
    // Without a pipeline nothing was ever sent ahead.
    if (!pipeline_)
        return;
    pipeline_->settle();
    lost_ = lost_ || pipeline_->lost();
}

// A failed statement on a session that no longer answers is not the
// statement's fault: the caller gets one clear error instead of whatever the
// driver wrote about the broken socket.
template <typename Body>
auto ServerSession::reportingLoss(Body body)
{
    // Refuses before running anything; after a DatabaseError the probe in alive decides between
    // loss and the statement's own error, and errors of any other type pass through unchanged.
    if (lost_)
        throw ConnectionLostError();
    try {
        return body();
    } catch (const DatabaseError&) {
        if (!alive())
            throw ConnectionLostError();
        throw;
    }
}

// Nothing is sent ahead on a session found lost, and a send that finds the
// connection gone marks the session lost.
template <typename Body>
auto ServerSession::sendingAhead(Body body)
{
    // Only ConnectionLostError marks the session; other errors pass through without changing its
    // state.
    if (lost_)
        throw ConnectionLostError();
    try {
        return body();
    } catch (const ConnectionLostError&) {
        lost_ = true;
        throw;
    }
}

const dialect::Statement& ServerSession::singleQuery(const dialect::Translation& translation) const
{
    // Example: a text that translates to two statements, or to one that returns no rows, is
    // rejected before anything runs.
    if (translation.statements.size() != 1 || !translation.statements.front().returnsRows)
        throw Error(QStringLiteral("O comando não retorna registros; use a execução sem resultado"));
    return translation.statements.front();
}

PostgresCall ServerSession::postgresCall(const QString& text, const TFDParams& params)
{
    const auto translation = translate(text);
    // Translates the text and builds the call without running it.
    return StatementRunner(db_, styleFor(db_, server_)).postgresCall(singleQuery(*translation), params);
}

RowSet ServerSession::query(const QString& text, const TFDParams& params, const TypeMapping& mapping)
{
    const StatementRunner runner(db_, styleFor(db_, server_));
    const auto translation = translate(text);
    const dialect::Statement& statement = singleQuery(*translation);
    // Settles after translating but before running, so a translation error throws without waiting
    // for the work sent ahead.
    settle();
    return reportingLoss([&] {
        QSqlQuery query = runner.run(statement, params);
        return runner.readAll(query, mapping);
    });
}

std::shared_ptr<RowStream> ServerSession::send(const QString& text, const TFDParams& params,
                                               const TypeMapping& mapping, bool rowByRow)
{
    StatementPipeline* sender = pipeline();
    if (!sender)
        return std::make_shared<RowStream>(query(text, params, mapping));
    return sendingAhead([&] { return sender->send(postgresCall(text, params), mapping, rowByRow); });
}

std::vector<std::shared_ptr<RowStream>> ServerSession::sendWithSettings(const std::vector<SessionSetting>& settings,
                                                                      const std::vector<Outgoing>& queries,
                                                                      const TypeMapping& mapping)
{
    StatementPipeline* sender = pipeline();
    std::vector<std::shared_ptr<RowStream>> streams;
    if (!sender) {
        // Without a pipeline each query goes through send separately.
        for (const Outgoing& query : queries)
            streams.push_back(send(query.text, *query.params, mapping, query.rowByRow));
        return streams;
    }
    return sendingAhead([&] {
        std::vector<StatementPipeline::Outgoing> calls;
        // Every call is built before anything is sent, so a translation error in any query sends
        // nothing at all.
        for (const Outgoing& query : queries)
            calls.push_back({postgresCall(query.text, *query.params), mapping, query.rowByRow});
        return sender->sendWithSettings(settings, calls);
    });
}

void ServerSession::pump()
{
    if (!pipeline_)
        return;
    pipeline_->pump();
    // Progress on the sent work can reveal a lost connection, which is recorded here.
    lost_ = lost_ || pipeline_->lost();
}

void ServerSession::abandonSent()
{
    if (!pipeline_)
        return;
    pipeline_->abandon();
    lost_ = lost_ || pipeline_->lost();
}

std::shared_ptr<RowStream> ServerSession::sendEach(const QString& text, const std::vector<TFDParams>& valueSets)
{
    const auto translation = translate(text);
    StatementPipeline* sender = pipeline();
    // One pipelined call per value set only for a single statement that needs no transaction and
    // carries no secret value.
    const bool oneCall = translation->statements.size() == 1 && !translation->oneTransaction
                         && !translation->statements.front().carriesSecret();
    if (!sender || !oneCall) {
        // Otherwise each set runs synchronously through execute; the first failure throws and
        // leaves the later sets unrun.
        for (const TFDParams& values : valueSets)
            execute(text, values);
        return std::make_shared<RowStream>(RowSet{});
    }
    return sendingAhead([&] {
        const StatementRunner runner(db_, styleFor(db_, server_));
        std::vector<PostgresCall> calls;
        calls.reserve(valueSets.size());
        // Every call is built before any is sent, so a bad value set sends nothing.
        for (const TFDParams& values : valueSets)
            calls.push_back(runner.postgresCall(translation->statements.front(), values));
        return sender->sendEach(calls);
    });
}

void ServerSession::executeEach(const QString& text, const std::vector<TFDParams>& valueSets)
{
    const std::shared_ptr<RowStream> done = sendEach(text, valueSets);
    reportingLoss([&] {
        try {
            // atEnd feeds the stream until a row, its end or its error arrives, so this waits for
            // the sent work; a ConnectionLostError from it marks the session, and other database
            // errors go through the probe in reportingLoss.
            done->atEnd();
        } catch (const ConnectionLostError&) {
            lost_ = true;
            throw;
        }
        return 0;
    });
}

int ServerSession::execute(const QString& text, const TFDParams& params)
{
    // Settles first so that work sent ahead does not interleave with these statements.
    settle();
    const StatementRunner runner(db_, styleFor(db_, server_));
    const auto translation = translate(text);
    const auto runAll = [&] {
        int affected = 0;
        for (const dialect::Statement& statement : translation->statements)
            affected = runner.execute(statement, params);
        return affected;
    };
    return reportingLoss([&] {
        if (!translation->oneTransaction)
            return runAll();
        // Undone before anything else is asked of the session, whatever
        // failed.
        if (!db_.transaction())
            throwDatabaseError(db_.lastError());
        int affected = 0;
        try {
            affected = runAll();
        } catch (...) {
            // Any exception, not only a DatabaseError, rolls back before it is rethrown.
            db_.rollback();
            throw;
        }
        if (!db_.commit()) {
            // The commit error is taken before the rollback, which could replace lastError.
            const QSqlError error = db_.lastError();
            db_.rollback();
            throwDatabaseError(error);
        }
        return affected;
    });
}

} // namespace r08
