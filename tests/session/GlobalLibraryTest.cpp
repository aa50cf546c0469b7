/*
 * Tests how TGlobal_Library sets up its main connection on a test PostgreSQL database. SetUp
 * renames three server functions (role, language settings, company) and puts wrappers in their
 * place; each wrapper appends a row to a recording table and then calls the original, so
 * recordedSteps returns the steps that ran, in order. failStep swaps one of these functions for
 * one that always raises, which shows whether the steps after it still run. scalar reads one value
 * through the library's main connection, so it sees whatever role and settings that session ended
 * up with.
 */
#include "Error.h"
#include "GlobalLibrary.h"
#include "Query.h"
#include "ScopedEnvironment.h"
#include "TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace r08;

namespace {

// Every set-up step writes what it did into a table, so the order shows.
const char* kRecordedSetup = R"(
CREATE TABLE zelmo.registro_setup (n bigserial PRIMARY KEY, passo text);
GRANT INSERT ON zelmo.registro_setup TO PUBLIC;
GRANT USAGE ON SEQUENCE zelmo.registro_setup_n_seq TO PUBLIC;
ALTER FUNCTION zelmo.habilita_papel(text, text) RENAME TO habilita_papel_original;
CREATE FUNCTION zelmo.habilita_papel(papel text, senha text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  INSERT INTO zelmo.registro_setup (passo) VALUES ('papel ' || papel);
  PERFORM zelmo.habilita_papel_original(papel, senha);
END $$;
GRANT EXECUTE ON FUNCTION zelmo.habilita_papel(text, text) TO PUBLIC;
ALTER FUNCTION zelmo.set_nls_parameters() RENAME TO set_nls_parameters_original;
CREATE FUNCTION zelmo.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO zelmo.registro_setup (passo) VALUES ('idioma como ' || current_user);
  PERFORM zelmo.set_nls_parameters_original();
END $$;
ALTER FUNCTION zelmo.pkg_zelmo__set_empresa(numeric) RENAME TO pkg_zelmo__set_empresa_original;
CREATE FUNCTION zelmo.pkg_zelmo__set_empresa(codigo numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO zelmo.registro_setup (passo) VALUES ('empresa ' || codigo);
  PERFORM zelmo.pkg_zelmo__set_empresa_original(codigo);
END $$;
)";

// Each test gets its own recorded database, and its own library whose main connection is
// configured for that database.
class GlobalLibraryTest : public ::testing::Test {
protected:
    // The wrappers must exist before the library first opens, or the set-up would call the
    // originals and record nothing.
    void SetUp() override
    {
        // The role wrapper is SECURITY DEFINER and granted to PUBLIC, and the table and sequence
        // grants let the other wrappers insert under whichever user calls them. The language
        // wrapper records current_user, which shows whether the role was already taken when it
        // ran.
        db_.execAsAdmin(kRecordedSetup);
        db_.configure(*library_.DBXConnection);
    }

    QStringList recordedSteps() const
    {
        // The bigserial key grows with each insert, so ordering by it gives the order the steps
        // ran in.
        return db_.queryAsAdmin("SELECT passo FROM zelmo.registro_setup ORDER BY n");
    }

    QString scalar(const QString& sql)
    {
        // The query uses the library's own connection, not an admin one, so the answer shows that
        // session's role, DateStyle and company.
        TFDQuery q(nullptr, library_.DBXConnection);
        q.sql().setText(sql);
        q.open();
        return q.field(0).asString();
    }

    void failStep(const char* function, const char* argument)
    {
        // Both the function name and the exception text use %1. For example,
        // failStep("set_nls_parameters", "") creates zelmo.set_nls_parameters(), which raises
        // 'passo set_nls_parameters falhou'. CREATE OR REPLACE also drops the recording wrapper,
        // so the failing step adds no row.
        db_.execAsAdmin(QStringLiteral("CREATE OR REPLACE FUNCTION zelmo.%1(%2) RETURNS void LANGUAGE plpgsql "
                                       "AS $$ BEGIN RAISE EXCEPTION 'passo %1 falhou'; END $$;")
                            .arg(function, argument));
    }

    test::TestDatabase db_{"global_library"};
    TGlobal_Library library_;
    // The refused-role and missing-password tests overwrite or unset this variable.
    test::ScopedEnvironment rolePassword_{"ZELMO_ROLE_PASSWORD"};
};

} // namespace

// The role row carries the upper-case name that was passed in, while current_user is lower-case.
// The language row already reads zelmo_user, so the language step ran after SET ROLE.
TEST_F(GlobalLibraryTest, OpeningRunsRoleThenLanguageThenCompany)
{
    library_.DBXConnection->params().setValue("DEFAULT COMPANY", "5");
    library_.DBXConnection->open();
    EXPECT_EQ(recordedSteps(), QStringList({"papel ZELMO_USER", "idioma como zelmo_user", "empresa 5"}));
    EXPECT_EQ(scalar("SELECT current_user"), "zelmo_user");
    EXPECT_EQ(scalar("SELECT current_setting('DateStyle')"), "ISO, DMY");
    EXPECT_EQ(scalar("SELECT zelmo.pkg_zelmo__get_empresa()"), "5");
}

// A second session runs the whole set-up too, and takes the company the
// host switched the main session to.
TEST_F(GlobalLibraryTest, ASecondSessionIsSetUpAsTheMainOneIsNow)
{
    library_.DBXConnection->params().setValue("DEFAULT COMPANY", "5");
    library_.DBXConnection->open();
    // The switch to company 7 happens after the main connection has opened with company 5.
    library_.SetEmpresa(7);
    // The second session must take company 7, the main session's current company, and not the
    // DEFAULT COMPANY parameter.
    const std::unique_ptr<TFDConnection> second = library_.openSecondSession();
    TFDQuery q(nullptr, second.get());
    q.sql().setText("SELECT current_user AS papel, current_setting('DateStyle') AS datas,"
                    " zelmo.pkg_zelmo__get_empresa() AS empresa, pg_backend_pid() AS pid");
    q.open();
    EXPECT_EQ(q.fieldByName("PAPEL").asString(), "zelmo_user");
    EXPECT_EQ(q.fieldByName("DATAS").asString(), "ISO, DMY");
    EXPECT_EQ(q.fieldByName("EMPRESA").asString(), "7");
    // A different backend pid shows the second session has its own server process and does not
    // share the main one.
    EXPECT_NE(q.fieldByName("PID").asString(), scalar("SELECT pg_backend_pid()")) << "a session of its own";
}

TEST_F(GlobalLibraryTest, ARefusedRoleStopsTheSetUpAndLeavesTheConnectionOpen)
{
    // This replaces the role password from the environment with a wrong one.
    qputenv("ZELMO_ROLE_PASSWORD", "SENHAERRADA123");
    try {
        library_.DBXConnection->open();
        FAIL() << "the role password is wrong";
    } catch (const DatabaseError& e) {
        // The error names the role but must not echo the password.
        EXPECT_TRUE(e.message().contains("ZELMO_USER")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("SENHAERRADA123"));
    }
    EXPECT_TRUE(library_.DBXConnection->connected());
    // The role wrapper inserts its row before it calls the original. The original fails inside the
    // same transaction, so that row is rolled back along with it.
    EXPECT_TRUE(recordedSteps().isEmpty());
    EXPECT_EQ(scalar("SELECT current_user"), test::TestDatabase::loginUser());
    // DateStyle keeps its server default, which shows the language step never ran.
    EXPECT_NE(scalar("SELECT current_setting('DateStyle')"), "ISO, DMY");

    QFile serverLog(test::TestDatabase::cluster({"dir"}) + "/server.log");
    ASSERT_TRUE(serverLog.open(QIODevice::ReadOnly));
    EXPECT_FALSE(serverLog.readAll().contains("SENHAERRADA123")) << "nor does the server's log hold it";
}

// Without the variable the library throws Error itself. It is caught as Error, not DatabaseError,
// and no role function call leaves a row.
TEST_F(GlobalLibraryTest, AMissingRolePasswordNamesItsVariable)
{
    qunsetenv("ZELMO_ROLE_PASSWORD");
    try {
        library_.DBXConnection->open();
        FAIL() << "no role password is configured";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("ZELMO_ROLE_PASSWORD")) << e.message().toStdString();
    }
    EXPECT_TRUE(library_.DBXConnection->connected());
    EXPECT_TRUE(recordedSteps().isEmpty());
}

TEST_F(GlobalLibraryTest, AFailingStepStopsTheStepsAfterIt)
{
    // With the language step failing, only the role step may leave a row, and the company step
    // must not run.
    failStep("set_nls_parameters", "");
    library_.DBXConnection->params().setValue("DEFAULT COMPANY", "5");
    EXPECT_THROW(library_.DBXConnection->open(), DatabaseError);
    EXPECT_EQ(recordedSteps(), QStringList({"papel ZELMO_USER"}));
    EXPECT_EQ(scalar("SELECT current_user"), "zelmo_user");
    // No company was selected, so the company getter returns 0.
    EXPECT_EQ(scalar("SELECT zelmo.pkg_zelmo__get_empresa()"), "0");

    // Closing and truncating clear the first run, so the reopen starts with an empty record.
    library_.DBXConnection->close();
    db_.execAsAdmin("TRUNCATE zelmo.registro_setup;");
    // The language function is restored as a plain forwarder to the original, with no recording,
    // so now only the company step fails.
    db_.execAsAdmin("CREATE OR REPLACE FUNCTION zelmo.set_nls_parameters() RETURNS void LANGUAGE sql "
                    "AS $$ SELECT zelmo.set_nls_parameters_original() $$;");
    failStep("pkg_zelmo__set_empresa", "codigo numeric");
    try {
        library_.DBXConnection->open();
        FAIL() << "the company step fails";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("passo pkg_zelmo__set_empresa falhou")) << e.message().toStdString();
    }
    // DateStyle is set even though open threw, which shows the language step ran and was kept
    // before the company step failed.
    EXPECT_EQ(scalar("SELECT current_setting('DateStyle')"), "ISO, DMY");
}

// Each case closes the connection, so the next open runs the whole set-up again with the new
// setting. An absent setting is stored as an empty string.
TEST_F(GlobalLibraryTest, DefaultCompanyReadsAsANumberOrZero)
{
    struct Case { const char* setting; const char* company; };
    // The value is trimmed before it is parsed: " 8 " gives 8. Anything that is not wholly a
    // number gives 0: "12x" gives 0, not 12.
    const Case cases[] = {{nullptr, "0"}, {"", "0"}, {"abc", "0"}, {"7", "7"}, {" 8 ", "8"}, {"12x", "0"}};
    for (const Case& c : cases) {
        library_.DBXConnection->params().setValue("DEFAULT COMPANY", c.setting ? c.setting : "");
        library_.DBXConnection->open();
        EXPECT_EQ(scalar("SELECT zelmo.pkg_zelmo__get_empresa()"), c.company) << (c.setting ? c.setting : "absent");
        library_.DBXConnection->close();
    }
}

TEST_F(GlobalLibraryTest, ReopeningSelectsTheDefaultCompanyAgain)
{
    library_.DBXConnection->params().setValue("DEFAULT COMPANY", "5");
    library_.DBXConnection->open();
    // The switch changes the live session only. The DEFAULT COMPANY parameter stays 5, so the
    // reopen selects 5 again.
    library_.SetEmpresa(9);
    EXPECT_EQ(scalar("SELECT zelmo.pkg_zelmo__get_empresa()"), "9");
    EXPECT_EQ(library_.DBXConnection->params().value("DEFAULT COMPANY"), "5");
    library_.DBXConnection->close();
    library_.DBXConnection->open();
    EXPECT_EQ(scalar("SELECT zelmo.pkg_zelmo__get_empresa()"), "5");
}

TEST_F(GlobalLibraryTest, TheMainConnectionAppliesItsMappingRules)
{
    library_.DBXConnection->open();
    TFDQuery q(nullptr, library_.DBXConnection);
    // numeric(10,2) has a scale, so it maps to Double. numeric(4,0) has 4 digits and no scale, so
    // it maps to the narrowest integer, Int16. localtimestamp maps to DateTimeStamp.
    q.sql().setText("SELECT 5.75::numeric(10,2) AS a, 12::numeric(4,0) AS b, localtimestamp(0) AS c");
    q.open();
    EXPECT_EQ(q.fieldByName("A").dataType(), DataType::Double);
    EXPECT_EQ(q.fieldByName("B").dataType(), DataType::Int16);
    EXPECT_EQ(q.fieldByName("C").dataType(), DataType::DateTimeStamp);
}

// This test has no fixture and no database. It only calls the before-connect handler directly and
// checks the parameters it writes.
TEST(GlobalLibrary, TheSecondConnectionIsPreparedButNeverOpened)
{
    test::ScopedEnvironment offline("ZELMO_PDV_PASSWORD");
    TGlobal_Library library;
    EXPECT_FALSE(library.SQLconectionThreads->connected());
    EXPECT_EQ(library.SQLconectionThreads->connectionName(), "OracleConnection");
    EXPECT_EQ(library.DBXConnection->driverID(), "Ora");
    library.DBXConnection->params().setValue("Database", "PRODUCAO");
    library.DBXConnection->params().setValue("DEFAULT COMPANY", "4");

    // The handler replaces the second connection's parameters with a copy of the main one's. That
    // is why RowsetSize, which the main list lacks, reads empty.
    library.SQLconectionThreadsBeforeConnect(*library.SQLconectionThreads);
    StringList& second = library.SQLconectionThreads->params();
    EXPECT_EQ(second.value("Database"), "PRODUCAO");
    EXPECT_EQ(second.value("DEFAULT COMPANY"), "4");
    EXPECT_EQ(second.value("EnableBCD"), "False");
    EXPECT_EQ(second.value("RowsetSize"), "") << "the main connection's list replaced the designed one";

    library.setEPDVOFFLine(true);
    qunsetenv("ZELMO_PDV_PASSWORD");
    // In offline mode the handler requires ZELMO_PDV_PASSWORD and throws Error without it.
    EXPECT_THROW(library.SQLconectionThreadsBeforeConnect(*library.SQLconectionThreads), Error);
    qputenv("ZELMO_PDV_PASSWORD", "senhaoffline1234");
    // With the variable set, the handler writes its own user, password and driver entries, and
    // DATABASE repeats the main connection's Database.
    library.SQLconectionThreadsBeforeConnect(*library.SQLconectionThreads);
    EXPECT_EQ(second.value("USER_NAME"), "ZELMO$PDV");
    EXPECT_EQ(second.value("PASSWORD"), "senhaoffline1234");
    EXPECT_EQ(second.value("DriverName"), "Oracle (Core Lab)");
    EXPECT_EQ(second.value("LibraryName"), "dbexpoda.dll");
    EXPECT_EQ(second.value("GetDriverFunc"), "getSQLDriverORA");
    EXPECT_EQ(second.value("DATABASE"), "PRODUCAO");
    EXPECT_FALSE(library.SQLconectionThreads->connected());
}
