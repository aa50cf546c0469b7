/*
 * Builds and removes the one scenario shared by the security tests. A gtest global environment,
 * registered during static initialisation, calls setUp before the first test and tearDown after
 * the last. get() returns a function-local static, so every caller reaches the same instance.
 * setUp makes the passwords, loads the report fixture, adds the canary table owned by zelmo_user,
 * creates the login role, sets the role password and exports the role and offline passwords to the
 * environment. The other methods build settings, connection parameters and environments from the
 * stored values, or read the canary as the superuser.
 */
#include "SecurityScenario.h"

#include "Connection.h"
#include "Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace r08::test::security {

namespace {

QString randomWord()
{
    // A random 64-bit number written in base 36: lowercase letters and digits, at most 13
    // characters.
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

QString sqlLiteral(QString text)
{
    // Doubles each single quote, so O'x becomes 'O''x'.
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Statements that carry a password are kept out of the server's log in the
// superuser's own session.
const char* const kQuietSession =
    "SET log_statement = 'none'; SET log_min_error_statement = 'panic'; SET log_min_duration_statement = -1;\n";

class ScenarioEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Scenario::get().setUp(); }
    void TearDown() override { Scenario::get().tearDown(); }
};

// gtest takes ownership of the environment; the variable exists only so that its initialiser
// registers it.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ScenarioEnvironment);

} // namespace

Scenario& Scenario::get()
{
    static Scenario scenario;
    return scenario;
}

void Scenario::setUp()
{
    // One tag shared by all five passwords makes every run's passwords distinct and easy to search
    // for.
    const QString tag = randomWord();
    // The process id keeps concurrent test programs from sharing a login role.
    loginUser_ = QStringLiteral("r08_seguranca_%1").arg(QCoreApplication::applicationPid());
    // Quotes, a backslash, blanks and a semicolon: every place that writes
    // them must keep them whole, and none may show them.
    loginPassword_ = QStringLiteral("L0gin'Seg\\%1 x;y").arg(tag);
    rolePassword_ = QStringLiteral("Pap3l'Zelmo;--$$\\%1 z").arg(tag);
    offlinePassword_ = QStringLiteral("Off%1Line").arg(tag);
    wrongLoginPassword_ = QStringLiteral("Errad0Login%1").arg(tag);
    wrongRolePassword_ = QStringLiteral("Errad0Papel%1").arg(tag);

    database_ = std::make_unique<TestDatabase>(QStringLiteral("security"));
    QFile fixture(QStringLiteral(R08_SOURCE_DIR "/tests/reports/report_fixture.sql"));
    if (!fixture.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Fixture ilegível: %1").arg(fixture.fileName()));
    database_->execAsAdmin(QString::fromUtf8(fixture.readAll()));
    database_->execAsAdmin(QStringLiteral(
        "CREATE TABLE zelmo_pec.canario (id numeric(3,0) PRIMARY KEY, texto varchar(40));"
        "INSERT INTO zelmo_pec.canario VALUES (1, 'um'), (2, 'dois'), (3, 'três');"
        "ALTER TABLE zelmo_pec.canario OWNER TO zelmo_user;"));
    // The quiet settings come first, so they apply before the statements carrying passwords. The
    // multi-argument arg() fills every placeholder in one pass, so a "%" inside a value would not
    // be substituted again.
    database_->execAsAdmin(kQuietSession
                           + QStringLiteral("DROP ROLE IF EXISTS %1; CREATE ROLE %1 LOGIN NOINHERIT PASSWORD %2;"
                                            "INSERT INTO zelmo.usuario_empresa VALUES (%3, 1), (%3, 2);"
                                            "SELECT zelmo.define_senha_papel('ZELMO_USER', %4);")
                                 .arg(loginUser_, sqlLiteral(loginPassword_), sqlLiteral(loginUser_.toUpper()),
                                      sqlLiteral(rolePassword_)));
    // Set in this process, so the module and every program it starts inherit them.
    qputenv("ZELMO_ROLE_PASSWORD", rolePassword_.toUtf8());
    qputenv("ZELMO_PDV_PASSWORD", offlinePassword_.toUtf8());
}

void Scenario::tearDown()
{
    // The database is released before its login role is dropped.
    database_.reset();
    try {
        // Runs through psql on the postgres database, because the test database is already gone.
        TestDatabase::cluster({QStringLiteral("psql"), QStringLiteral("-d"), QStringLiteral("postgres"),
                               QStringLiteral("-c"), QStringLiteral("DROP ROLE IF EXISTS %1").arg(loginUser_)});
    } catch (...) {
        // A role left behind must not hide the tests' own result.
    }
}

QStringList Scenario::passwords() const
{
    return {loginPassword_, rolePassword_, offlinePassword_, wrongLoginPassword_, wrongRolePassword_};
}

QString Scenario::settingsText(const QString& defaultCompany, const QString& password) const
{
    // CR LF lines, with the test database's URI as the server name.
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(database_->uri(), loginUser_, password, defaultCompany);
}

QString Scenario::writeSettings(const QString& folder, const QString& name, const QString& text) const
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    // Owner-only permissions are set right after opening, before any password is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw Error(QStringLiteral("Não foi possível gravar %1").arg(path));
    file.write(text.toUtf8());
    return path;
}

void Scenario::configure(TFDConnection& connection) const
{
    connection.params().setValue(QStringLiteral("Database"), database_->uri());
    connection.params().setValue(QStringLiteral("User_Name"), loginUser_);
    connection.params().setValue(QStringLiteral("Password"), loginPassword_);
}

QProcessEnvironment Scenario::environmentWithRolePassword(const QString& password) const
{
    // Starts from the system environment, which already holds the values put there by setUp, and
    // replaces only the role password.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELMO_ROLE_PASSWORD"), password);
    return environment;
}

QStringList Scenario::canary() const
{
    try {
        return database_->queryAsAdmin(QStringLiteral("SELECT id || ':' || texto FROM zelmo_pec.canario ORDER BY id"));
    } catch (const Error&) {
        // Any error yields a row that never equals intactCanary(), so a dropped canary fails the
        // comparison.
        return {QStringLiteral("<sem tabela>")};
    }
}

QStringList Scenario::intactCanary() { return {"1:um", "2:dois", "3:três"}; }

} // namespace r08::test::security
