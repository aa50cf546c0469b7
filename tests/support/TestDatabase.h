#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace r08 {
class TFDConnection;
}

namespace r08::test {

// A database of its own for one test, created from the suite schema on the
// project's private cluster (db/cluster) and dropped when the object goes.
// Loading it also puts the cluster's passwords (the role password among them)
// into this process's environment, as the module expects them.
class TestDatabase {
public:
    explicit TestDatabase(const QString& label = QStringLiteral("t"));
    ~TestDatabase();

    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    // postgresql://127.0.0.1:PORT/NAME
    const QString& uri() const { return uri_; }
    QString socketUri() const;
    static QString loginUser();
    static QString loginPassword();

    // Database, User_Name and Password of a connection for the login user.
    void configure(TFDConnection& connection) const;
    // The settings text a host hands to DBSyncXE (CR LF lines).
    QString settingsText(const QString& defaultCompany = {}) const;

    // An open Qt connection to this database as the cluster's superuser,
    // through the server's socket, for a watcher that polls while the module
    // works. Use it only in the thread that opened it; `name` is the Qt
    // connection name (unique), removed by closeConnection.
    QSqlDatabase openAsAdmin(const QString& name) const;
    // The same as the login user, over TCP.
    QSqlDatabase openAsLogin(const QString& name) const;
    static void closeConnection(const QString& name);

    // Runs SQL as the cluster's superuser (fixtures); throws on failure.
    void execAsAdmin(const QString& sql) const;
    // Runs a query as the superuser and returns its rows, columns joined by '|'.
    QStringList queryAsAdmin(const QString& sql) const;

    // Runs db/cluster with arguments; returns standard output, throws on failure.
    static QString cluster(const QStringList& arguments, const QByteArray& input = {});
    // Reads the cluster's secrets file into the environment (once).
    static void loadSecrets();

private:
    QString name_;
    QString uri_;
};

} // namespace r08::test
