// The role password as a real boundary on PostgreSQL: the login user is no
// member of ZELMO_USER, so only a session that shows the password gets the
// role; the module's set-up takes it in one transaction that no other
// session can observe half-done; the password never travels in the text
// of a statement; and the database keeps only a slow salted hash of it and
// makes every refused try wait.
#include "Error.h"
#include "GlobalLibrary.h"
#include "ProgramRun.h"
#include "Query.h"
#include "ScopedEnvironment.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace r08;

namespace {

QString scalar(TFDConnection& connection, const QString& sql)
{
    TFDQuery query(nullptr, &connection);
    query.sql().setText(sql);
    query.open();
    return query.field(0).asString();
}

// Each statement commits as it runs: outside a transaction block the
// transaction's start is the statement's start.
bool outsideATransaction(TFDConnection& connection)
{
    return scalar(connection, "SELECT CASE WHEN now() = statement_timestamp() THEN 1 ELSE 0 END X FROM DUAL") == "1";
}

QString serverLogPath() { return test::TestDatabase::cluster({"dir"}) + "/server.log"; }

QByteArray serverLogFrom(qint64 offset)
{
    QFile log(serverLogPath());
    if (!log.open(QIODevice::ReadOnly) || !log.seek(offset))
        return {};
    return log.readAll();
}

class RoleBoundaryTest : public ::testing::Test {
protected:
    bool loginUserIsMember() const
    {
        return db_.queryAsAdmin(QStringLiteral("SELECT pg_has_role('%1', 'zelmo_user', 'MEMBER')")
                                    .arg(test::TestDatabase::loginUser()))
               == QStringList{"t"};
    }

    test::TestDatabase db_{"role_boundary"};
    test::ScopedEnvironment rolePassword_{"ZELMO_ROLE_PASSWORD"};
};

} // namespace

TEST_F(RoleBoundaryTest, APlainSetRoleByTheLoginUserIsRefused)
{
    TFDConnection connection;
    db_.configure(connection);
    connection.open();
    TFDQuery setRole(nullptr, &connection);
    setRole.sql().setText("SET ROLE zelmo_user");
    try {
        setRole.execSQL();
        FAIL() << "the login user took the role without its password";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "42501") << e.message().toStdString();
    }
    EXPECT_EQ(scalar(connection, "SELECT current_user FROM DUAL"), test::TestDatabase::loginUser());
    EXPECT_THROW(scalar(connection, "SELECT COUNT(*) FROM ZELMO_PEC.DESTINO_ABATE"), DatabaseError)
        << "nothing of the suite is readable without the role";
    EXPECT_FALSE(loginUserIsMember());
}

TEST_F(RoleBoundaryTest, TheModulesSetUpTakesTheRoleAndLeavesNoMembership)
{
    TGlobal_Library library;
    db_.configure(*library.DBXConnection);
    library.DBXConnection->open();
    TFDConnection& connection = *library.DBXConnection;
    EXPECT_EQ(scalar(connection, "SELECT current_user FROM DUAL"), "zelmo_user");
    EXPECT_EQ(scalar(connection, "SELECT session_user FROM DUAL"), test::TestDatabase::loginUser());
    EXPECT_EQ(scalar(connection, "SELECT COUNT(*) FROM ZELMO_PEC.DESTINO_ABATE"), "0");
    EXPECT_TRUE(outsideATransaction(connection)) << "the role transaction was committed";
    EXPECT_FALSE(loginUserIsMember());

    library.DBXConnection->close();
    library.DBXConnection->open();
    EXPECT_EQ(scalar(connection, "SELECT current_user FROM DUAL"), "zelmo_user") << "reopening sets it again";
    EXPECT_FALSE(loginUserIsMember());
}

// A refused password also costs the one who tried it a second: guesses
// cannot be tried at the server's speed. (A lower bound only; the suite
// keeps its refused tries few, since each costs that second.)
TEST_F(RoleBoundaryTest, AWrongPasswordLeavesTheRoleUnsetAndNoMembership)
{
    qputenv("ZELMO_ROLE_PASSWORD", qgetenv("ZELMO_ROLE_PASSWORD") + "9");
    TGlobal_Library library;
    db_.configure(*library.DBXConnection);
    QElapsedTimer timer;
    timer.start();
    try {
        library.DBXConnection->open();
        FAIL() << "a wrong password was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "28P01") << e.message().toStdString();
    }
    EXPECT_GE(timer.elapsed(), 900) << "the refusal came at once";
    TFDConnection& connection = *library.DBXConnection;
    EXPECT_EQ(scalar(connection, "SELECT current_user FROM DUAL"), test::TestDatabase::loginUser());
    EXPECT_TRUE(outsideATransaction(connection)) << "the failed transaction was rolled back";
    EXPECT_FALSE(loginUserIsMember());
}

// 4 processes open 25 sessions each, all at the same time, while another
// session keeps asking whether the login user is a member of the role.
TEST_F(RoleBoundaryTest, OneHundredSessionsTakeTheRoleAtOnceAndNobodySeesAMembership)
{
    const QString program = test::builtProgram("session_role_sessions");
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 4; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(program, {db_.uri(), "25"});
    }

    int looks = 0;
    int membershipsSeen = 0;
    {
        QSqlDatabase watcher = db_.openAsAdmin("role-watcher");
        QSqlQuery member(watcher);
        const auto running = [&] {
            bool any = false;
            for (const auto& worker : workers)
                if (worker->state() != QProcess::NotRunning && !worker->waitForFinished(1))
                    any = true;
            return any;
        };
        while (running()) {
            ASSERT_TRUE(member.exec(QStringLiteral("SELECT pg_has_role('%1', 'zelmo_user', 'MEMBER')")
                                        .arg(test::TestDatabase::loginUser())));
            ASSERT_TRUE(member.next());
            ++looks;
            membershipsSeen += member.value(0).toBool() ? 1 : 0;
        }
    }
    test::TestDatabase::closeConnection("role-watcher");

    for (const auto& worker : workers) {
        if (worker->state() != QProcess::NotRunning)
            worker->waitForFinished(120000);
        ASSERT_EQ(worker->state(), QProcess::NotRunning);
        const QString err = QString::fromUtf8(worker->readAllStandardError());
        EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(worker->exitCode(), 0) << err.toStdString();
        EXPECT_EQ(QString::fromUtf8(worker->readAllStandardOutput()).count("zelmo_user"), 25);
    }
    EXPECT_GT(looks, 0);
    EXPECT_EQ(membershipsSeen, 0) << "another session saw the login user as a member";
    EXPECT_FALSE(loginUserIsMember());
}

// Another session of the same login user may read the text of every
// statement the module runs (pg_stat_activity) while the module sets its
// role, over and over: the password is in none of them.
TEST_F(RoleBoundaryTest, AnotherSessionNeverSeesThePasswordInPgStatActivity)
{
    // A slower role check, so that the watcher surely sees it running.
    db_.execAsAdmin(R"(
ALTER FUNCTION zelmo.habilita_papel(text, text) RENAME TO habilita_papel_original;
CREATE FUNCTION zelmo.habilita_papel(papel text, senha text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_sleep(0.05);
  PERFORM zelmo.habilita_papel_original(papel, senha);
END $$;
GRANT EXECUTE ON FUNCTION zelmo.habilita_papel(text, text) TO PUBLIC;
)");
    std::atomic<bool> stop{false};
    QSet<QString> texts;
    QString watcherError;
    std::thread watcher([&] {
        try {
            QSqlDatabase db = db_.openAsLogin("activity-watcher");
            QSqlQuery activity(db);
            while (!stop) {
                if (!activity.exec("SELECT query FROM pg_stat_activity "
                                   "WHERE datname = current_database() AND pid <> pg_backend_pid()"))
                    throw Error(activity.lastError().text());
                while (activity.next())
                    texts.insert(activity.value(0).toString());
            }
        } catch (const Error& e) {
            watcherError = e.message();
        }
        test::TestDatabase::closeConnection("activity-watcher");
    });

    for (int i = 0; i < 20; ++i) {
        TGlobal_Library library;
        db_.configure(*library.DBXConnection);
        library.DBXConnection->open();
    }
    stop = true;
    watcher.join();

    ASSERT_TRUE(watcherError.isEmpty()) << watcherError.toStdString();
    const QString password = qEnvironmentVariable("ZELMO_ROLE_PASSWORD");
    int roleChecks = 0;
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(password)) << "visible to another session: " << text.toStdString();
        roleChecks += text.contains("zelmo.habilita_papel") ? 1 : 0;
    }
    EXPECT_GT(roleChecks, 0) << "the watcher never saw the role check run";
}

// The database keeps only crypt()'s Blowfish hash of the role password (cost
// 10 or more, a salt of its own). db/senha_papel.sql, the DBA's way to set
// or change it, hands the password over without it being in the text of
// any statement: even with every statement logged, the log never shows it.
TEST_F(RoleBoundaryTest, ThePasswordIsKeptAsASlowSaltedHashAndChangedWithoutAnyStatementShowingIt)
{
    const QRegularExpression bcrypt(QStringLiteral(R"(^\$2a\$(\d\d)\$[./A-Za-z0-9]{53}$)"));
    const auto storedHash = [&] {
        const QStringList rows = db_.queryAsAdmin("SELECT hash FROM zelmo.papel_senha WHERE papel = 'ZELMO_USER'");
        return rows.size() == 1 ? rows.front() : QStringLiteral("<%1 linhas>").arg(rows.size());
    };
    const QString first = storedHash();
    const QRegularExpressionMatch match = bcrypt.match(first);
    ASSERT_TRUE(match.hasMatch()) << "not a Blowfish hash of crypt(): " << first.toStdString();
    EXPECT_GE(match.captured(1).toInt(), 10) << "cost";
    EXPECT_EQ(db_.queryAsAdmin("SELECT count(*) FROM information_schema.columns "
                               "WHERE table_schema = 'zelmo' AND table_name = 'papel_senha'"),
              QStringList{"2"})
        << "the role and its hash, nothing else";

    db_.execAsAdmin(QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(db_.name()));
    const qint64 logStart = QFileInfo(serverLogPath()).size();
    const QByteArray password = "Nova'Senha\\" + QByteArray::number(QCoreApplication::applicationPid()) + " ;x";
    test::TestDatabase::cluster({"psql", "-d", db_.name(), "-f", R08_SOURCE_DIR "/db/senha_papel.sql"},
                                password + '\n');
    const QString second = storedHash();
    EXPECT_TRUE(bcrypt.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(second, first);
    EXPECT_TRUE(serverLogFrom(logStart).contains("statement: COPY")) << "every statement is logged";

    qputenv("ZELMO_ROLE_PASSWORD", password);
    TGlobal_Library library;
    db_.configure(*library.DBXConnection);
    library.DBXConnection->open();
    EXPECT_EQ(scalar(*library.DBXConnection, "SELECT current_user FROM DUAL"), "zelmo_user");
    EXPECT_FALSE(serverLogFrom(logStart).contains(password)) << "the new password is in the server's log";

    // The same password once more: another salt, another hash.
    test::TestDatabase::cluster({"psql", "-d", db_.name(), "-f", R08_SOURCE_DIR "/db/senha_papel.sql"},
                                password + '\n');
    EXPECT_NE(storedHash(), second);
}

TEST_F(RoleBoundaryTest, TheServerLogAtItsDefaultsHoldsARefusedPasswordsStatementButNotThePassword)
{
    const qint64 logStart = QFileInfo(serverLogPath()).size();
    const QByteArray refused = "Recusada" + QByteArray::number(QCoreApplication::applicationPid()) + "Zq7";
    qputenv("ZELMO_ROLE_PASSWORD", refused);
    TGlobal_Library library;
    db_.configure(*library.DBXConnection);
    EXPECT_THROW(library.DBXConnection->open(), DatabaseError);
    EXPECT_EQ(scalar(*library.DBXConnection, "SELECT current_setting('log_min_error_statement') X FROM DUAL"), "error");
    // Should statement logging ever be on, the login user's parameters stay
    // out of it (roles.sql).
    EXPECT_EQ(scalar(*library.DBXConnection, "SELECT current_setting('log_parameter_max_length') X FROM DUAL"), "0");

    const QByteArray logged = serverLogFrom(logStart);
    EXPECT_TRUE(logged.contains("senha ausente ou inválida para o papel ZELMO_USER")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("STATEMENT:  SELECT zelmo.habilita_papel('ZELMO_USER', $1::text)"))
        << "the failed statement is logged, with its parameter's place only: " << logged.toStdString();
    EXPECT_FALSE(serverLogFrom(0).contains(refused));
}
