// How values and texts reach PostgreSQL: a secret apart from the statement's
// text, statements marked as one transaction whole or not at all, string
// literals read the same whatever the database's default, and the character
// U+0000 refused instead of cutting a text short.
#include "Connection.h"
#include "Error.h"
#include "Query.h"
#include "TestDatabase.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace r08;

namespace {

using dialect::Placeholder;
using dialect::RoleRequest;
using dialect::Statement;
using dialect::Translation;

// A password-carrying text (SET ROLE x IDENTIFIED BY p) becomes whatever
// these rules write; the data layer treats their fixed values as secrets.
Translation keepSecret(const RoleRequest& request)
{
    // The password is bound as parameter "senha" between the two text pieces, never spliced into
    // the SQL. The first test relies on this when it reads the session's visible query text as
    // SELECT set_config('r08.segredo', $1::text, false).
    Statement keep{{"SELECT set_config('r08.segredo', ", ", false)"}, {Placeholder{"senha", request.password}}, false};
    return Translation{{keep}, false};
}

Translation markThenFail(const RoleRequest& request)
{
    Statement mark{{"SELECT set_config('r08.marca', 'feita', false)"}, {}, false};
    // The password is cast to integer after the mark has already been set. A non-numeric password
    // such as NaoNumero42 makes this second statement fail, and the test can then check whether
    // the mark survived. A numeric one such as 42 lets both statements succeed. This Translation's
    // flag is true, while keepSecret's is false.
    Statement fail{{"SELECT ", "::integer"}, {Placeholder{"senha", request.password}}, false};
    return Translation{{mark, fail}, true};
}

class SafeTextTest : public ::testing::Test {
protected:
    // One database serves every test of the suite; each test opens connection_ again through
    // open().
    static void SetUpTestSuite() { db_ = new test::TestDatabase("safe_text"); }
    static void TearDownTestSuite() { delete db_; }

    // Closing first lets a test call this again with another rule. The rules are set before
    // open(), so the new session carries them. The default, an empty rule, is what
    // TheNulCharacterIsRefusedNeverCutShort uses.
    void open(const dialect::SetRoleRule& rule = {})
    {
        connection_.close();
        db_->configure(connection_);
        connection_.setSessionRules(SessionRules{{}, rule});
        connection_.open();
    }

    void execute(const QString& sql)
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        q.execSQL();
    }

    // Only the name "p" can be bound, and a null QString binds nothing. The result is the first
    // column of the first row, with SQL NULL shown as "<null>".
    QString value(const QString& sql, const QString& parameter = QString())
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        if (!parameter.isNull())
            q.paramByName("p").setAsString(parameter);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    static test::TestDatabase* db_;
    TFDConnection connection_;
};

test::TestDatabase* SafeTextTest::db_ = nullptr;

} // namespace

TEST_F(SafeTextTest, ASecretTravelsApartFromTheStatementsText)
{
    open(keepSecret);
    // The secret holds a single quote, a backslash, non-ASCII letters, a semicolon, a comment
    // marker and dollar quotes. Any of these would break or change a statement it was spliced
    // into.
    const QString secret = QStringLiteral("s3gr'edo \\ ção;-- $$");
    execute(QStringLiteral("SET ROLE qualquer IDENTIFIED BY \"%1\"").arg(secret));
    EXPECT_EQ(value("SELECT current_setting('r08.segredo') FROM DUAL"), secret) << "it arrived exactly";

    // What another session of the same user sees of this one's last statement.
    const QString pid = value("SELECT pg_backend_pid() FROM DUAL");
    // The pid query above became the session's last statement, so the secret-carrying statement is
    // run again before another session looks.
    execute(QStringLiteral("SET ROLE qualquer IDENTIFIED BY \"%1\"").arg(secret));
    {
        // A second login of the same user can read this session's row in pg_stat_activity. Its
        // query column must show only the placeholder.
        QSqlDatabase other = db_->openAsLogin("safe-text-other");
        QSqlQuery activity(other);
        ASSERT_TRUE(activity.exec("SELECT query FROM pg_stat_activity WHERE pid = " + pid));
        ASSERT_TRUE(activity.next());
        EXPECT_EQ(activity.value(0).toString(), "SELECT set_config('r08.segredo', $1::text, false)");
    }
    // This runs outside the block, so `other` and `activity` are already destroyed when the named
    // connection is closed.
    test::TestDatabase::closeConnection("safe-text-other");

    TFDQuery asQuery(nullptr, &connection_);
    asQuery.sql().setText(QStringLiteral("SET ROLE qualquer IDENTIFIED BY \"%1\"").arg(secret));
    // open() expects a result set, and the translated statement gives none.
    EXPECT_THROW(asQuery.open(), Error) << "a statement with a secret returns no rows";
}

TEST_F(SafeTextTest, OneTransactionTakesEffectWholeOrNotAtAllAndItsErrorHidesTheSecret)
{
    open(markThenFail);
    try {
        execute("SET ROLE qualquer IDENTIFIED BY NaoNumero42");
        FAIL() << "the second statement fails";
    } catch (const DatabaseError& e) {
        // 22P02 is the SQLSTATE for invalid text representation, raised here by the ::integer cast
        // of the password.
        EXPECT_EQ(e.sqlState(), "22P02");
        EXPECT_FALSE(e.message().contains("NaoNumero42")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("****")) << e.message().toStdString();
    }
    // A rolled-back setting may read back as null or as an empty text. Checking "not feita" covers
    // both.
    EXPECT_NE(value("SELECT current_setting('r08.marca', true) FROM DUAL"), "feita") << "the first was undone";
    // now() is the transaction's start and statement_timestamp() the statement's. They are equal
    // only when this statement begins its own transaction, so a transaction left open would give
    // 0.
    EXPECT_EQ(value("SELECT CASE WHEN now() = statement_timestamp() THEN 1 ELSE 0 END FROM DUAL"), "1")
        << "no transaction is left open";

    execute("SET ROLE qualquer IDENTIFIED BY 42");
    EXPECT_EQ(value("SELECT current_setting('r08.marca', true) FROM DUAL"), "feita") << "both committed";
}

// A database (or role) may turn standard_conforming_strings off; the
// module's literals and bound values must read the same.
TEST_F(SafeTextTest, BackslashesAndQuotesReadTheSameWhateverTheDatabaseDefault)
{
    // The setting goes on a database of its own, because ALTER DATABASE changes every later
    // session of that database.
    test::TestDatabase old("backslash_escapes");
    old.execAsAdmin(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off;").arg(old.name()));
    old.configure(connection_);
    connection_.open();
    // The database default is off, so reading on shows the connection turns it back on for itself.
    EXPECT_EQ(value("SELECT current_setting('standard_conforming_strings') FROM DUAL"), "on");
    // With conforming strings a backslash is an ordinary character and '' is one quote. The
    // literal therefore reads a\b'c\.
    EXPECT_EQ(value("SELECT 'a\\b''c\\' FROM DUAL"), "a\\b'c\\");
    const QString text = QStringLiteral("x\\' OR '1'='1 \\\\ $$ -- /*");
    EXPECT_EQ(value("SELECT :p FROM DUAL", text), text);
    // The connection is closed before `old` goes out of scope and its database is dropped.
    connection_.close();
}

TEST_F(SafeTextTest, TheNulCharacterIsRefusedNeverCutShort)
{
    open();
    // A C string would end at the embedded NUL, leaving only "antes" and dropping the quoted tail.
    const QString nul = QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("' OR '1'='1");
    try {
        value("SELECT :p FROM DUAL", nul);
        FAIL() << "a value holding U+0000 was accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("caractere nulo")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("'p'")) << "names the parameter";
    }
    // The NUL is refused inside the statement text as well, not only in a bound value.
    EXPECT_THROW(value("SELECT '" + nul + "' FROM DUAL"), Error);
    EXPECT_EQ(value("SELECT 1 FROM DUAL"), "1") << "the connection goes on";
}
