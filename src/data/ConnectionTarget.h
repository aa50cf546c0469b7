#pragma once

#include <QString>

namespace r08 {

// The server that a connection's Database parameter names.
struct ConnectionTarget {
    enum class Kind { PostgreSQL, Odbc, Oracle };

    Kind kind = Kind::Oracle;
    QString host;          // PostgreSQL: host name or socket folder
    int port = -1;         // PostgreSQL: -1 for the default
    QString databaseName;  // PostgreSQL: database; Oracle: net service name
    QString odbcString;    // ODBC: the connection string as written

    // Reads "postgresql://host[:port]/dbname[?host=/socket/dir]",
    // "odbc:<connection string>" or an Oracle net service name. Throws Error
    // naming what is wrong.
    static ConnectionTarget parse(const QString& database);
};

// An ODBC connection string with user and password added as attributes that
// no character of theirs can end: the password is always braced, the user name
// when it holds a character that could end the attribute.
QString odbcConnectionString(const QString& base, const QString& user, const QString& password);

} // namespace r08
