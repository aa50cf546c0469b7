/*
 * Holds one server session while the connection is open. open runs beforeConnect, connects with
 * the Database, User_Name and Password parameters, counts the new session and then runs
 * afterConnect; close drops the session and emits afterDisconnect. A change to any parameter
 * closes an open connection, except while beforeConnect runs, so that callback may set parameters.
 */
#include "Connection.h"

#include "Error.h"
#include "ServerSession.h"

namespace r08 {

TFDConnection::TFDConnection(QObject* parent) : QObject(parent)
{
    params_.setOnChange([this] { paramsChanged(); });
}

TFDConnection::~TFDConnection() = default;

void TFDConnection::paramsChanged()
{
    if (!opening_)
        close();
}

bool TFDConnection::connected() const { return session_ != nullptr; }

bool TFDConnection::sessionAlive() const { return session_ && session_->alive(); }

bool TFDConnection::reconnectIfLost()
{
    // Returns false both when closed and when the session still answers; only a lost session is
    // replaced.
    if (!session_ || session_->alive())
        return false;
    close();
    open();
    return true;
}

void TFDConnection::open()
{
    if (connected())
        return;
    // Cleared on both the success and the failure path, so a failed beforeConnect doesn't stop
    // later parameter changes from closing the connection.
    opening_ = true;
    try {
        if (beforeConnect)
            beforeConnect(*this);
        opening_ = false;
        const ConnectionSettings settings{params_.value(QStringLiteral("Database")),
                                          params_.value(QStringLiteral("User_Name")),
                                          params_.value(QStringLiteral("Password"))};
        session_ = ServerSession::connect(settings, sessionRules_);
        // Counted only after a successful connect, so a failed attempt keeps the previous number.
        ++sessionNumber_;
    } catch (...) {
        opening_ = false;
        throw;
    }
    // A failure here leaves the connection open, as the set-up may be retried
    // by reconnecting.
    if (afterConnect)
        afterConnect(*this);
}

void TFDConnection::close()
{
    // Closing a closed connection does nothing and emits no signal.
    if (!session_)
        return;
    session_.reset();
    Q_EMIT afterDisconnect();
}

ServerSession& TFDConnection::session() const
{
    if (!session_)
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta"));
    return *session_;
}

} // namespace r08
