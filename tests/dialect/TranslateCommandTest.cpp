// r08-sql translate, as a DBA runs it: Oracle text on standard input,
// PostgreSQL statements ready for psql on standard output.
#include "PrintQString.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

namespace {

// Runs the built r08-sql program with the translate subcommand followed by any extra options, and
// writes the text to its standard input as UTF-8. The returned run carries the exit status and
// both output streams, so each test can check all three.
r08::test::ProgramRun translate(const QString& text, const QStringList& options = {})
{
    return r08::test::runProgram(r08::test::builtProgram(QStringLiteral("r08-sql")),
                            QStringList{QStringLiteral("translate")} + options, text.toUtf8(), 30000);
}

} // namespace

TEST(TranslateCommand, PrintsStatementsWithBindNamesAsWritten)
{
    // Each call inside the block becomes its own SELECT line ending in ";\n". The bind keeps its
    // spelling :Empresa, the package member becomes schema.package__member in lower case, and the
    // call without arguments gains "()".
    const r08::test::ProgramRun run = translate("BEGIN ZELMO.PKG_ZELMO.SET_EMPRESA(:Empresa); ZELMO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "SELECT zelmo.pkg_zelmo__set_empresa(:Empresa);\nSELECT zelmo.set_nls_parameters();\n");
}

TEST(TranslateCommand, NeverPrintsAPassword)
{
    const r08::test::ProgramRun run = translate("SET ROLE ZELMO_USER IDENTIFIED BY Segredo42\n");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The password stays out of the output. The transaction instead passes psql's :'role_password'
    // variable to the enabling function, sets the role and then revokes it before COMMIT.
    EXPECT_EQ(run.out, "BEGIN;\nSELECT zelmo.habilita_papel('ZELMO_USER', :'role_password');\nSET ROLE ZELMO_USER;\n"
                       "SELECT zelmo.revoga_papel('ZELMO_USER');\nCOMMIT;\n");
    // Words after the password make the text unreadable. The command exits with 1, and neither
    // output stream may echo the password.
    const r08::test::ProgramRun bad = translate("SET ROLE ZELMO_USER IDENTIFIED BY Segredo42 e mais\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_FALSE((bad.out + bad.err).contains(QLatin1String("Segredo42")));
}

TEST(TranslateCommand, AnUnreadableTextExitsWithOneAndThePosition)
{
    const r08::test::ProgramRun run = translate("SELECT a\n  FROM t\n WHERE a = 'x\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QLatin1String("linha 3, coluna 12"))) << run.err.toStdString();
}

TEST(TranslateCommand, CanPrintTheSessionHelpersAndOneClausePerLine)
{
    // --session puts setup statements (standard_conforming_strings and the pg_temp helper
    // functions) ahead of the translation. --pretty starts each clause on a line of its own.
    const r08::test::ProgramRun run = translate("SELECT TO_CHAR(n) FROM t WHERE a = 1", QStringList{"--session", "--pretty"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QLatin1String("SET standard_conforming_strings = on;\n"
                                                 "CREATE OR REPLACE FUNCTION pg_temp.r08_to_text")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QLatin1String("SELECT pg_temp.r08_to_text(n)\nFROM t\nWHERE a = 1;\n")))
        << run.out.toStdString();
}
