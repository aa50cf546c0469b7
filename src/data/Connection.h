#pragma once

#include "SessionRules.h"
#include "StringList.h"
#include "TypeMapping.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace r08 {

class ServerSession;

// A database connection configured by a list of name=value parameters.
//
// Parameters (names compare without regard to case; absent reads empty):
//   DriverID   the driver the suite names ("Ora"); informative here
//   Database   which server: "postgresql://host[:port]/dbname[?host=/socket/dir]"
//              (PostgreSQL, through the dialect adapter), "odbc:<connection
//              string>" (any ODBC source; PostgreSQL sources get the adapter),
//              anything else an Oracle net service name (needs Qt's QOCI driver)
//   User_Name, Password
// Further parameters are kept for whoever reads them.
//
// Open runs beforeConnect, connects, prepares the session and runs
// afterConnect before it returns; when afterConnect fails the connection stays
// open and the error reaches the caller. Opening an open connection does
// nothing; changing a parameter of an open connection closes it first. There
// is no login prompt and no transaction: every statement commits as it runs.
class TFDConnection : public QObject {
    Q_OBJECT
public:
    explicit TFDConnection(QObject* parent = nullptr);
    ~TFDConnection() override;

    StringList& params() { return params_; }
    const StringList& params() const { return params_; }
    QString driverID() const { return params_.value(QStringLiteral("DriverID")); }
    void setDriverID(const QString& id) { params_.setValue(QStringLiteral("DriverID"), id); }

    // The component's connection name as designed ("OracleConnection").
    const QString& connectionName() const { return connectionName_; }
    void setConnectionName(const QString& name) { connectionName_ = name; }
    bool loginPrompt() const { return false; }

    void open();
    void close();
    // A session is open (it may have been lost since; see sessionAlive).
    bool connected() const;
    // The open session still answers (asks the server; false when closed).
    bool sessionAlive() const;
    // Opens the connection again, with its whole set-up, when its session
    // was lost; returns whether it did. Whatever the lost session held
    // (staging rows, settings) is gone: call it only where nothing depends
    // on them, before a piece of work starts.
    bool reconnectIfLost();
    // Which of this connection's sessions is open: it grows by one each time
    // the connection opens a session. What a session holds (staging rows,
    // settings) is bound to its number: a reconnected connection has another.
    quint64 sessionNumber() const { return sessionNumber_; }
    void setConnected(bool value) { value ? open() : close(); }

    std::function<void(TFDConnection&)> beforeConnect;
    std::function<void(TFDConnection&)> afterConnect;

    // What a PostgreSQL session of this connection adds to the adapter's
    // rules; read when the connection opens.
    const SessionRules& sessionRules() const { return sessionRules_; }
    void setSessionRules(SessionRules rules) { sessionRules_ = std::move(rules); }

    // Mapping rules applied to every result column (empty: none).
    const TypeMapping& mapRules() const { return mapRules_; }
    void setMapRules(TypeMapping rules) { mapRules_ = std::move(rules); }

    // The open session; throws when the connection is closed.
    ServerSession& session() const;

Q_SIGNALS:
    void afterDisconnect();

private:
    void paramsChanged();

    StringList params_;
    QString connectionName_;
    TypeMapping mapRules_;
    SessionRules sessionRules_;
    std::unique_ptr<ServerSession> session_;
    quint64 sessionNumber_ = 0;
    bool opening_ = false;
};

} // namespace r08
