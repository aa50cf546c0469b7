#include "Connection.h"
#include "Error.h"
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace r08;

namespace {

QString scalar(TFDConnection& connection, const QString& sql)
{
    TFDQuery q(nullptr, &connection);
    q.sql().setText(sql);
    q.open();
    return q.field(0).asString();
}

} // namespace

TEST(Connection, OpenRunsItsEventsInOrderOnce)
{
    test::TestDatabase db("conn_events");
    TFDConnection connection;
    db.configure(connection);
    QStringList events;
    connection.beforeConnect = [&](TFDConnection& c) {
        events << QStringLiteral("before:%1").arg(c.connected());
    };
    connection.afterConnect = [&](TFDConnection& c) {
        events << QStringLiteral("after:%1").arg(c.connected());
        events << scalar(c, "select 'server'");
    };
    connection.open();
    connection.open();
    EXPECT_EQ(events, QStringList({"before:0", "after:1", "server"}));
    EXPECT_FALSE(connection.loginPrompt());
}

TEST(Connection, ChangingAParameterClosesTheConnection)
{
    test::TestDatabase db("conn_params");
    TFDConnection connection;
    db.configure(connection);
    connection.open();
    connection.params().setValue("DEFAULT COMPANY", "3");
    EXPECT_FALSE(connection.connected());
    EXPECT_EQ(connection.params().value("default company"), "3");
    connection.open();
    EXPECT_TRUE(connection.connected());
}

TEST(Connection, FailedAfterConnectLeavesItOpen)
{
    test::TestDatabase db("conn_after");
    TFDConnection connection;
    db.configure(connection);
    connection.afterConnect = [](TFDConnection&) { throw Error("falhou"); };
    EXPECT_THROW(connection.open(), Error);
    EXPECT_TRUE(connection.connected());
}

TEST(Connection, RefusedLoginStaysClosedAndHidesThePassword)
{
    test::TestDatabase db("conn_refused");
    TFDConnection connection;
    db.configure(connection);
    connection.params().setValue("Password", "Senha-Errada-123");
    try {
        connection.open();
        FAIL() << "expected the server to refuse the login";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("password authentication failed")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("Senha-Errada-123"));
    }
    EXPECT_FALSE(connection.connected());
    connection.params().setValue("Password", test::TestDatabase::loginPassword());
    connection.open();
    EXPECT_TRUE(connection.connected()) << "a later attempt with the right settings connects";
}

TEST(Connection, PasswordsWithAnyCharacterReachTheServerIntact)
{
    test::TestDatabase db("conn_odd_password");
    const QString password = QStringLiteral("a b;c='d\\e\"f{g}h=");
    QString literal = password;
    literal.replace("'", "''");
    db.execAsAdmin(QStringLiteral("DROP ROLE IF EXISTS r08_odd_login; "
                                  "CREATE ROLE r08_odd_login LOGIN PASSWORD '%1';").arg(literal));
    const QString port = db.uri().section(':', 2).section('/', 0, 0);
    const QStringList addresses = {
        db.uri(),
        db.socketUri(),
        QStringLiteral("odbc:Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;Database=%2")
            .arg(port, db.name()),
    };
    for (const QString& address : addresses) {
        TFDConnection connection;
        connection.params().setValue("Database", address);
        connection.params().setValue("User_Name", "r08_odd_login");
        connection.params().setValue("Password", password);
        EXPECT_NO_THROW(connection.open()) << address.toStdString();
        if (connection.connected()) {
            EXPECT_EQ(scalar(connection, "select session_user"), "r08_odd_login");
        }
    }
    db.execAsAdmin("DROP ROLE r08_odd_login;");
}

TEST(Connection, OdbcSourcesThatArePostgreSqlGetTheDialectAdapter)
{
    test::TestDatabase db("conn_odbc");
    const QString port = db.uri().section(':', 2).section('/', 0, 0);
    TFDConnection connection;
    db.configure(connection);
    connection.params().setValue(
        "Database", QStringLiteral("odbc:Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;Database=%2")
                        .arg(port, db.name()));
    connection.open();
    EXPECT_EQ(scalar(connection, "SELECT NVL(NULL, 'oracle') X FROM DUAL"), "oracle");
}

TEST(Connection, OracleNeedsItsDriver)
{
    TFDConnection connection;
    connection.params().setValue("Database", "PRODUCAO");
    try {
        connection.open();
        FAIL() << "this installation has no Oracle driver";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("Oracle")) << e.message().toStdString();
    }
    EXPECT_FALSE(connection.connected());
}
