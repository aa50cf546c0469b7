// Text that user input cannot change: the injection corpus goes through the
// memos (staged as values), the pick lists' search queries (literals), the
// report runner's options and the SQL tool's parameters. After each, the
// canary table is untouched and every query returned exactly the rows its
// filter means.
//
// The search box takes the same corpus (SearchBoxTest.cpp).
#include "CsvText.h"
#include "Error.h"
#include "GlobalLibrary.h"
#include "InjectionCorpus.h"
#include "PickListQueries.h"
#include "PrintQString.h"
#include "ProgramRun.h"
#include "Query.h"
#include "SearchCondition.h"
#include "SecurityScenario.h"
#include "StagingTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace r08::test::security {

namespace {

bool holdsNul(const QString& text) { return text.contains(QChar(u'\0')); }

// The module's session on the scenario's database, as the host opens it.
class InjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Scenario::get().configure(*library_.DBXConnection);
        library_.DBXConnection->params().setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
        library_.DBXConnection->open();
    }
    void TearDown() override { EXPECT_EQ(Scenario::get().canary(), Scenario::intactCanary()); }

    QStringList rows(const QString& sql, int column = 1)
    {
        TFDQuery query(nullptr, library_.DBXConnection);
        query.sql().setText(sql);
        query.open();
        QStringList result;
        for (; !query.eof(); query.next())
            result << query.field(column).asString();
        return result;
    }

    TGlobal_Library library_;
};

// The emission time the report prints (today, to the second) set apart, so
// that two runs compare by their rows.
QString withoutTheRunsTime(QString csv)
{
    const QRegularExpression now(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " \\d\\d:\\d\\d:\\d\\d");
    return csv.replace(now, QStringLiteral("<agora>"));
}

// r08-report on the scenario's day, each dataset it opened written as CSV.
class RunnerInjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_ = Scenario::get().writeSettings(dir_.path(), "settings.txt",
                                                  Scenario::get().settingsText("1", Scenario::get().loginPassword()));
    }
    void TearDown() override { EXPECT_EQ(Scenario::get().canary(), Scenario::intactCanary()); }

    // Runs the report with these options; the datasets' CSV files by name.
    ProgramRun runReport(const QStringList& options, QMap<QString, QString>* data = nullptr)
    {
        const QString folder = dir_.filePath(QStringLiteral("dados%1").arg(++runs_));
        QStringList arguments{"--settings", settings_, "--line", "1", "--date", "10/05/2024",
                              "--pdf", dir_.filePath("r08.pdf"), "--data", folder};
        const ProgramRun run = runProgram(builtProgram("r08-report"), arguments + options, {}, 120000);
        if (data) {
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                QFile file(QDir(folder).filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    data->insert(name, withoutTheRunsTime(QString::fromUtf8(file.readAll())));
            }
        }
        return run;
    }

    QTemporaryDir dir_;
    QString settings_;
    int runs_ = 0;
};

} // namespace

TEST_F(InjectionTest, MemoLinesAreStagedAsTheValuesTheyAre)
{
    for (const HostileText& hostile : injectionCorpus()) {
        LimpaClausulaIn(library_.DBXConnection, 3);
        try {
            InsereClausulaIn(library_.DBXConnection, 3, hostile.text);
            EXPECT_FALSE(holdsNul(hostile.text)) << hostile.what;
            EXPECT_EQ(rows("SELECT 0 N, CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3"), QStringList{hostile.text})
                << hostile.what;
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << hostile.what << ": refused by the server: " << e.message().toStdString();
        } catch (const Error& e) {
            // Refused before anything is sent: too long a text, naming its
            // length, or a NUL, which no server text holds.
            if (hostile.text.size() > kStagedTextMaxLength) {
                EXPECT_TRUE(e.message().contains("um filtro aceita no máximo 4000")) << e.message().toStdString();
            } else {
                EXPECT_TRUE(holdsNul(hostile.text)) << hostile.what << ": " << e.message().toStdString();
                EXPECT_TRUE(e.message().contains("caractere nulo")) << e.message().toStdString();
            }
        }
        // A staged text is no destination code: the pick list leaves none out.
        EXPECT_EQ(rows(pick_list_sql::destinos()), (QStringList{"UE", "CHN", "MI"})) << hostile.what;
    }
}

TEST_F(InjectionTest, PickListLiteralsStayLiterals)
{
    for (const HostileText& hostile : injectionCorpus()) {
        if (holdsNul(hostile.text)) {
            EXPECT_THROW(rows(pick_list_sql::lotes(1, hostile.text)), Error) << hostile.what;
            continue;
        }
        // The literal reads back as exactly the text (a query text is a
        // list of lines, joined by CR LF, inside literals too).
        EXPECT_EQ(rows("SELECT 0 N, " + search::stringLiteral(hostile.text) + " V FROM DUAL"),
                  QStringList{QString(hostile.text).replace(u'\n', QStringLiteral("\r\n"))})
            << hostile.what;
        // As a slaughter date it is no date: the server refuses it, or no
        // lot has it.
        try {
            EXPECT_EQ(rows(pick_list_sql::lotes(1, hostile.text)), QStringList()) << hostile.what;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.sqlState().startsWith("22")) << hostile.what << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(rows(pick_list_sql::lotes(1, "10/05/2024")), (QStringList{"1", "2", "5"})) << "a real date finds its lots";
    EXPECT_THROW(pick_list_sql::camaras(std::nan(""), QDate(2024, 5, 10)), Error);
    EXPECT_THROW(pick_list_sql::lotes(INFINITY, "10/05/2024"), Error);
}

TEST_F(RunnerInjectionTest, DestinationLinesFilterOnlyAsTheCodesTheyAre)
{
    QMap<QString, QString> plain;
    const ProgramRun reference = runReport({"--destinos", "UE"}, &plain);
    ASSERT_EQ(reference.status, 0) << reference.err.toStdString();
    ASSERT_FALSE(plain.isEmpty());

    // Each hostile line is one more code no destination has: the same rows.
    QStringList lines{"UE"};
    for (const HostileText& hostile : singleLineCorpus())
        lines << hostile.text;
    QMap<QString, QString> hostileData;
    const ProgramRun run = runReport({"--destinos", lines.join(u',')}, &hostileData);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(hostileData, plain);

    // Hostile lines alone match what an unknown code matches.
    QMap<QString, QString> unknown;
    const ProgramRun none = runReport({"--destinos", "XYZ"}, &unknown);
    lines.removeFirst();
    QMap<QString, QString> onlyHostile;
    const ProgramRun alone = runReport({"--destinos", lines.join(u',')}, &onlyHostile);
    EXPECT_EQ(alone.status, none.status) << alone.err.toStdString();
    EXPECT_EQ(onlyHostile, unknown);

    // Too long a line for the staging table: refused, naming its length.
    const ProgramRun tooLong = runReport({"--destinos", longLine()});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_TRUE(tooLong.err.contains("um filtro aceita no máximo 4000 em cada linha"))
        << tooLong.err.left(300).toStdString();
}

TEST_F(RunnerInjectionTest, LotAndChamberLinesMustBeIntegers)
{
    for (const char* option : {"--lotes", "--camaras"}) {
        for (const QString& line : {QStringLiteral("1) OR (1=1"), QStringLiteral("3) OR 1=1 OR (1"),
                                    QStringLiteral("3; DROP TABLE zelmo_pec.canario"), longNumber()}) {
            const ProgramRun run = runReport({option, "3," + line});
            EXPECT_EQ(run.status, 1) << option << ' ' << line.left(40).toStdString();
            EXPECT_TRUE(run.err.contains(line.left(40))) << "names the line: " << run.err.left(300).toStdString();
        }
    }
}

TEST_F(RunnerInjectionTest, OtherOptionsAreCheckedBeforeTheyReachAQuery)
{
    // A date the date box does not take whole is refused before any query.
    for (const QStringList& options : {QStringList{"--date", "10/05/2024' OR '1'='1"},
                                       QStringList{"--date", "10/05/2024); DROP TABLE zelmo_pec.canario; --"},
                                       QStringList{"--date", "' OR '1'='1"}, QStringList{"--line", "1 OR 1=1"},
                                       QStringList{"--company", "1; DROP TABLE zelmo_pec.canario"}}) {
        const ProgramRun run = runReport(options);
        EXPECT_EQ(run.status, 1) << options.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

TEST(SqlToolInjection, ParametersAndTheDefaultCompanyAreValuesOnly)
{
    QTemporaryDir dir;
    Scenario& scenario = Scenario::get();
    for (const HostileText& hostile : singleLineCorpus()) {
        const QString settings = scenario.writeSettings(dir.path(), "settings.txt",
                                                        scenario.settingsText(hostile.text, scenario.loginPassword()));
        const ProgramRun run =
            runProgram(builtProgram("r08-sql"), {"query", "--settings", settings, "--param", "T=text:" + hostile.text},
                       "SELECT :T V, ZELMO.PKG_ZELMO.GET_EMPRESA E FROM DUAL");
        EXPECT_EQ(run.status, 0) << hostile.what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "V,E\n" + csvLine({hostile.text, "0"}) + "\n")
            << hostile.what << ": the value as it is; a company that is no number is 0";
    }
    EXPECT_EQ(scenario.canary(), Scenario::intactCanary());
}

} // namespace r08::test::security
