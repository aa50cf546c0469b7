#pragma once

#include <QString>
#include <stdexcept>

namespace r08 {

// Every failure of the module is raised as an Error (or a subclass) carrying a
// message meant for the user: the server's message, the platform's, or the
// module's own. what() returns it in UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);

    QString message() const { return message_; }

private:
    QString message_;
};

// A failure reported by the database server or its driver.
class DatabaseError : public Error {
public:
    DatabaseError(const QString& message, const QString& sqlState = {});

    // The five-character SQLSTATE when the driver reports one, else empty.
    QString sqlState() const { return sqlState_; }

private:
    QString sqlState_;
};

// The server no longer answers on the session: it ended it (a restart, an
// administrator, a network failure). Everything the session held (its
// staging rows, its role, its settings) is gone with it.
class ConnectionLostError : public DatabaseError {
public:
    ConnectionLostError();
};

// A value that cannot be converted to what was asked for (text to number, ...).
class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace r08
