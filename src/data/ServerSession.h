#pragma once

#include "DataSet.h"
#include "Params.h"
#include "SessionRules.h"
#include "TypeMapping.h"
#include "dialect/Translation.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace r08 {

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

    // Whether the server still answers on this session. A session found
    // dead stays dead: nothing brings it back but a new one.
    bool alive();

private:
    ServerSession(QSqlDatabase db, Server server, SessionRules rules);

    std::shared_ptr<const dialect::Translation> translate(const QString& text);
    void runSetup();
    template <typename Body>
    auto reportingLoss(Body body);

    QString connectionName_;
    QSqlDatabase db_;
    Server server_;
    SessionRules rules_;
    bool lost_ = false;
};

} // namespace r08
