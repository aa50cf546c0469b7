#pragma once

#include "DataSet.h"
#include "Params.h"
#include "SessionRules.h"
#include "TypeMapping.h"
#include "dialect/Translation.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <vector>

namespace r08 {

class RowStream;
class StatementPipeline;
struct PostgresCall;

// Where and how to connect, read from a connection's parameters.
struct ConnectionSettings {
    QString database;  // the Database parameter
    QString userName;
    QString password;
};

// One open session with a server: the Qt connection plus the rules for
// sending it Oracle texts (unchanged to Oracle, through the dialect adapter
// to PostgreSQL, with the session rules the caller adds). Closed when
// destroyed.
class ServerSession {
public:
    enum class Server { PostgreSQL, Oracle };

    // Connects and runs the PostgreSQL set-up (the adapter's helpers, then
    // rules.postgresSetup); throws DatabaseError (or Error for settings it
    // cannot use).
    static std::unique_ptr<ServerSession> connect(const ConnectionSettings& settings,
                                                  const SessionRules& rules = {});
    ~ServerSession();

    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    Server server() const { return server_; }

    // Runs a query text and fetches every row, applying the mapping rules.
    RowSet query(const QString& text, const TFDParams& params, const TypeMapping& mapping);
    // Runs statements that return no rows; returns the rows the last one
    // changed. A translation marked as one transaction takes effect whole or
    // not at all.
    int execute(const QString& text, const TFDParams& params);
    // Both raise ConnectionLostError, not the driver's text, when a statement
    // fails because the session is gone.

    // Sends a query ahead of its reader: the server works on it while the
    // caller goes on, and the rows are read from the stream when they are
    // needed (row by row: the first ones before the server has made the
    // last). Queries sent one after the other before any is read form one
    // group: an error in one skips the rest. A server that takes nothing
    // ahead runs the query at once. Anything else run on the session first
    // reads what is in flight into its stream, where the reader finds it.
    std::shared_ptr<RowStream> send(const QString& text, const TFDParams& params, const TypeMapping& mapping,
                                    bool rowByRow);
    // A query to send with others (sendWithSettings).
    struct Outgoing {
        QString text;
        const TFDParams* params = nullptr;  // the caller's, read while sending
        bool rowByRow = false;
    };
    // Sends queries as one group of their own, as send() does each, with
    // settings in force for those queries alone: they end with the group,
    // whether it is read to its end, fails or is abandoned, and the session
    // goes on with its own. A server that takes nothing ahead runs the
    // queries at once without them.
    std::vector<std::shared_ptr<RowStream>> sendWithSettings(const std::vector<SessionSetting>& settings,
                                                             const std::vector<Outgoing>& queries,
                                                             const TypeMapping& mapping);
    // Takes in what has arrived for the queries in flight, without waiting,
    // so that the server is not held up while the caller is busy.
    void pump();
    // Stops the server's work on the queries in flight; their streams end
    // with an error.
    void abandonSent();

    // Sends a statement once for each set of values ahead of its result (see
    // executeEach): the stream has no rows and ends when all are done, or
    // fails with the first error. A server that takes nothing ahead runs
    // them at once.
    std::shared_ptr<RowStream> sendEach(const QString& text, const std::vector<TFDParams>& valueSets);
    // Runs a statement once for each set of values. On PostgreSQL every run
    // is sent before any answer is awaited (one round trip instead of one
    // each) and all of them are one transaction: they take effect together
    // or not at all. Other servers run them one after the other.
    void executeEach(const QString& text, const std::vector<TFDParams>& valueSets);

    // Whether the server still answers on this session. A session found
    // dead stays dead: nothing brings it back but a new one.
    bool alive();

private:
    ServerSession(QSqlDatabase db, Server server, SessionRules rules);

    std::shared_ptr<const dialect::Translation> translate(const QString& text);
    const dialect::Statement& singleQuery(const dialect::Translation& translation) const;
    PostgresCall postgresCall(const QString& text, const TFDParams& params);
    StatementPipeline* pipeline();
    // Reads what is in flight before the connection serves anything else.
    void settle();
    void runSetup();
    template <typename Body>
    auto reportingLoss(Body body);
    template <typename Body>
    auto sendingAhead(Body body);

    QString connectionName_;
    QSqlDatabase db_;
    Server server_;
    SessionRules rules_;
    std::unique_ptr<StatementPipeline> pipeline_;
    bool lost_ = false;
};

} // namespace r08
