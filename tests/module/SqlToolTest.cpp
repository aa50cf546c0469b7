// r08-sql query runs Oracle texts through the module's session and prints CSV.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace r08;

namespace {

// Each test gets its own database fixture, a temporary directory, and a settings file written from
// the fixture with company 3.
class SqlToolTest : public ::testing::Test {
protected:
    void SetUp() override { settings_ = write("settings.txt", db_.settingsText("3")); }

    // Writes the text as UTF-8 into the temporary directory and returns the full path for the
    // command line.
    QString write(const QString& name, const QString& text)
    {
        QFile file(dir_.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return file.fileName();
    }

    // Runs the built r08-sql with the query subcommand and the settings file, appends any extra
    // options, and hands it the SQL as UTF-8 bytes.
    test::ProgramRun query(const QString& sql, const QStringList& extra = {})
    {
        return test::runProgram(test::builtProgram("r08-sql"),
                                QStringList{"query", "--settings", settings_} + extra, sql.toUtf8());
    }

    test::TestDatabase db_{"sql_tool"};
    QTemporaryDir dir_;
    QString settings_;
};

} // namespace

TEST_F(SqlToolTest, PrintsRowsAsCsvWithTypedParameters)
{
    // Parameters are given as NAME=type:value; the lowercase d still binds :D. In the expected
    // output 5.5 + 1 gives 6.5, the date gains a midnight time, NULL is an empty field, and fields
    // holding commas or quotes are quoted with inner quotes doubled.
    const test::ProgramRun run = query("SELECT :N + 1 AS A, :D AS B, :T AS C, NULL AS E, 'a,\"b\"' AS F, "
                                       "2 \"Peso, kg\" FROM DUAL",
                          {"--param", "N=num:5.5", "--param", "d=date:2026-12-15", "--param", "T=text:Exportação"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "A,B,C,E,F,\"Peso, kg\"\n6.5,2026-12-15 00:00:00,Exportação,,\"a,\"\"b\"\"\",2\n");
}

TEST_F(SqlToolTest, RunsTheSessionSetUpAndTheSetupStatementsFirst)
{
    // Statements in the setup file are separated by lines holding only "/".
    const QString setup = write("setup.sql",
                                "INSERT INTO ZELMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 3)\n/\n"
                                "INSERT INTO ZELMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 7)\n/\n");
    const test::ProgramRun run = query("SELECT ZELMO.PKG_ZELMO.GET_EMPRESA EMPRESA, USER U, "
                          "(SELECT COUNT(*) FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 1) STAGED FROM DUAL",
                          {"--setup", setup});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // EMPRESA is 3 from the settings, U is the login user in upper case, and STAGED 2 shows both
    // setup inserts ran before the query; --company 8 then overrides the company.
    EXPECT_EQ(run.out, QStringLiteral("EMPRESA,U,STAGED\n3,%1,2\n").arg(test::TestDatabase::loginUser().toUpper()));
    EXPECT_EQ(query("SELECT ZELMO.PKG_ZELMO.GET_EMPRESA E FROM DUAL", {"--company", "8"}).out, "E\n8\n");
}

TEST_F(SqlToolTest, FailuresGoToStandardErrorWithStatusOne)
{
    struct Case { QString sql; QStringList extra; const char* words; };
    // Four separate failures: a server error, a parameter the query lacks, a malformed number and
    // an unknown option, each expected on standard error with status 1.
    const Case cases[] = {
        {"SELECT 1/0 X FROM DUAL", {}, "division by zero"},
        {"SELECT :A X FROM DUAL", {"--param", "B=num:1"}, "B"},
        {"SELECT :A X FROM DUAL", {"--param", "A=num:x"}, "número"},
        {"SELECT 1 X FROM DUAL", {"--bogus", "1"}, "--bogus"},
    };
    for (const Case& c : cases) {
        const test::ProgramRun run = query(c.sql, c.extra);
        EXPECT_EQ(run.status, 1) << c.sql.toStdString();
        EXPECT_TRUE(run.err.contains(c.words)) << run.err.toStdString();
    }
}
