// The suite's role policy: what SET ROLE ZELMO_USER IDENTIFIED BY becomes on
// the suite's PostgreSQL database, and what the server answers.
#include "Connection.h"
#include "Error.h"
#include "PrintQString.h"
#include "Query.h"
#include "RolePolicy.h"
#include "SuiteSessionRules.h"
#include "TestDatabase.h"
#include "dialect/Translator.h"

#include <gtest/gtest.h>

using namespace r08;
using namespace r08::dialect;
using r08::session::postgresRoleStatements;

// The role statement translates into three statements that run as one transaction: the grant call,
// SET ROLE and the revoke.
TEST(RolePolicy, SetRoleGrantsSetsAndRevokesInOneTransaction)
{
    // The password never enters the grant's SQL text. It becomes the single placeholder's fixed
    // value, kept in its original case, between the two text pieces.
    const Translation t = translateToPostgres("SET ROLE zelmo_user IDENTIFIED BY Abc123XYZ;", {postgresRoleStatements});
    EXPECT_TRUE(t.oneTransaction);
    ASSERT_EQ(t.statements.size(), 3u);
    const Statement& grant = t.statements[0];
    ASSERT_EQ(grant.placeholders.size(), 1u);
    EXPECT_EQ(grant.pieces, QStringList({"SELECT zelmo.habilita_papel('ZELMO_USER', ", ")"}));
    EXPECT_EQ(grant.placeholders[0].fixedValue, QStringLiteral("Abc123XYZ")) << "as written, not upper-cased";
    EXPECT_EQ(t.statements[1].compose({}), "SET ROLE zelmo_user");
    EXPECT_EQ(t.statements[2].compose({}), "SELECT zelmo.revoga_papel('ZELMO_USER')");
    EXPECT_FALSE(t.statements[1].carriesSecret());
    EXPECT_FALSE(t.statements[2].carriesSecret());

    // A quoted role name stays quoted but is lower-cased in SET ROLE. A quoted password keeps its
    // space and semicolon.
    const Translation quoted =
        translateToPostgres(R"(SET ROLE "ZELMO_USER" IDENTIFIED BY "p w;d")", {postgresRoleStatements});
    EXPECT_EQ(quoted.statements[0].placeholders[0].fixedValue, QStringLiteral("p w;d"));
    EXPECT_EQ(quoted.statements[1].compose({}), R"(SET ROLE "zelmo_user")");

    for (const Statement& statement : t.statements)
        EXPECT_FALSE(statement.returnsRows);
}

TEST(RolePassword, AWrongPasswordRaisesTheServersErrorAndLeavesTheRoleUnset)
{
    test::TestDatabase db("role_policy");
    TFDConnection connection;
    db.configure(connection);
    // With the suite's session rules on the connection, the role statement can be sent as plain
    // SQL through execSQL.
    connection.setSessionRules(session::suiteSessionRules());
    connection.open();
    // The real password with "X9" appended, so it is always wrong.
    const QString wrong = qEnvironmentVariable("ZELMO_ROLE_PASSWORD") + QStringLiteral("X9");
    TFDQuery q(nullptr, &connection);
    q.sql().setText("SET ROLE ZELMO_USER IDENTIFIED BY " + wrong);
    try {
        q.execSQL();
        FAIL() << "a wrong password was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ZELMO_USER"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(wrong)) << "the password is in no error text";
        // The server refuses with SQLSTATE 28P01, and the message names the role without holding
        // the password.
        EXPECT_EQ(e.sqlState(), "28P01");
    }
    TFDQuery who(nullptr, &connection);
    who.sql().setText("SELECT current_user FROM DUAL");
    who.open();
    EXPECT_EQ(who.field(0).asString(), test::TestDatabase::loginUser()) << "the role stays unset";
}
