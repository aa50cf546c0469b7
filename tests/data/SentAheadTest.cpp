// Queries sent ahead of their readers on one session: their rows read as
// the same rows read through Qt's driver, nothing else run on the session in
// between loses them, an error or a lost session ends them clearly, and an
// abandoned query stops on the server.
#include "Connection.h"
#include "Error.h"
#include "Query.h"
#include "RowStream.h"
#include "ServerSession.h"
#include "TestDatabase.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace r08;

namespace {

class SentAheadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase("ahead");
        db_->execAsAdmin(
            QStringLiteral("CREATE TABLE zelmo_pec.tipos (id integer PRIMARY KEY, inteiro numeric(9,0),"
                           " decimal numeric(30,10), livre numeric, pequeno smallint, grande bigint,"
                           " duplo double precision, texto text, curto varchar(40), fixo char(3),"
                           " logico boolean, dia date, momento timestamp(0), zona timestamptz, bytes bytea,"
                           " hora time);"
                           "INSERT INTO zelmo_pec.tipos VALUES"
                           " (1, 123456789, 12345678901234567890.1234567891, 0.5, -7, 9007199254740993, 0.1,"
                           "  'ação ''x''', 'curto', 'ab', true, '2024-05-10', '2024-05-10 23:59:58',"
                           "  '2024-05-10 12:00:00+00', '\\x00ff41', '10:20:30'),"
                           " (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                           "  NULL, NULL),"
                           " (3, -1, -0.0000000001, 1e20, 0, -1, 'NaN', '', 'x', 'xyz', false, '1999-12-31',"
                           "  '2000-01-01 00:00:00', '2000-01-01 00:00:00-03', '', '00:00:00');"
                           "CREATE TABLE zelmo_pec.lotes (id integer PRIMARY KEY, texto varchar(10) NOT NULL);"
                           "GRANT USAGE ON SCHEMA zelmo_pec TO \"%1\";"
                           "GRANT SELECT ON zelmo_pec.tipos TO \"%1\";"
                           "GRANT SELECT, INSERT, DELETE ON zelmo_pec.lotes TO \"%1\";")
                .arg(test::TestDatabase::loginUser()));
    }
    static void TearDownTestSuite() { delete db_; }

    // Each test gets a fresh session, so a test that kills its session leaves the next one
    // unaffected.
    void SetUp() override
    {
        db_->configure(connection_);
        connection_.open();
    }

    // This reads the result through the ordinary Qt-driver path that the sent-ahead streams are
    // compared against. The snapshot is taken while the query is open.
    RowSet readThroughQt(const QString& sql)
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        q.open();
        RowSet rows = q.snapshot();
        q.close();
        return rows;
    }

    // q is destroyed on return, but the returned stream outlives it and keeps its rows.
    // rowByRow=false asks for the whole result at once.
    std::shared_ptr<RowStream> send(const QString& sql, bool rowByRow = true)
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        return q.openStream(rowByRow);
    }

    int backendPid()
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(QStringLiteral("select pg_backend_pid() as pid"));
        q.open();
        // The unquoted alias pid is asked for as PID, since the data layer gives unquoted result
        // names in upper case.
        return q.fieldByName(QStringLiteral("PID")).asInteger();
    }

    static test::TestDatabase* db_;
    TFDConnection connection_;
};

test::TestDatabase* SentAheadTest::db_ = nullptr;

// Column definitions are compared first and then every value's type, nullness and text. The
// ASSERTs on the counts stop the comparison before any index could run past the end.
void expectSameRows(const RowSet& expected, const RowSet& actual, const std::string& what)
{
    ASSERT_EQ(expected.fieldDefs.size(), actual.fieldDefs.size()) << what;
    for (size_t i = 0; i < expected.fieldDefs.size(); ++i) {
        const FieldDef& e = expected.fieldDefs[i];
        const FieldDef& a = actual.fieldDefs[i];
        EXPECT_EQ(e.name, a.name) << what;
        EXPECT_EQ(int(e.dataType), int(a.dataType)) << what << " " << e.name.toStdString();
        EXPECT_EQ(e.precision, a.precision) << what << " " << e.name.toStdString();
        EXPECT_EQ(e.scale, a.scale) << what << " " << e.name.toStdString();
        EXPECT_EQ(e.size, a.size) << what << " " << e.name.toStdString();
    }
    ASSERT_EQ(expected.records.size(), actual.records.size()) << what;
    for (size_t row = 0; row < expected.records.size(); ++row)
        for (size_t column = 0; column < expected.fieldDefs.size(); ++column) {
            const QVariant& e = expected.records[row][column];
            const QVariant& a = actual.records[row][column];
            EXPECT_EQ(e.typeId(), a.typeId()) << what << " row " << row << " " << expected.fieldDefs[column].name.toStdString();
            EXPECT_EQ(e.isNull(), a.isNull()) << what << " row " << row << " " << expected.fieldDefs[column].name.toStdString();
            // NaN equals nothing, itself included: compared as text.
            EXPECT_EQ(e.toString(), a.toString()) << what << " row " << row << " " << expected.fieldDefs[column].name.toStdString();
            if (e.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(e.toDateTime(), a.toDateTime()) << what << " row " << row;
            }
        }
}

} // namespace

TEST_F(SentAheadTest, RowsSentAheadReadAsTheSameRowsReadThroughQt)
{
    // Three computed columns are added to the table's own: a window count, a text constant and a
    // numeric literal. Their definitions must match as well.
    const QString sql = QStringLiteral(
        "select t.*, count(1) over () as total, 'constante' as rotulo, 1.50 as literal"
        "  from zelmo_pec.tipos t order by id");
    const RowSet expected = readThroughQt(sql);
    // Both reading modes are checked against the same reference result.
    for (const bool rowByRow : {true, false}) {
        const auto stream = send(sql, rowByRow);
        expectSameRows(expected, stream->rest(), rowByRow ? "row by row" : "all at once");
    }
    const auto empty = send(QStringLiteral("select t.* from zelmo_pec.tipos t where id < 0"));
    // The table has 16 columns. The expected result has 19, with the 3 computed columns absent
    // here, so an empty result must still report 16.
    EXPECT_EQ(empty->fieldDefs().size(), expected.fieldDefs.size() - 3) << "an empty result still has its columns";
    // peek() returning null is how the stream reports that no row is waiting.
    EXPECT_EQ(empty->peek(), nullptr);
}

TEST_F(SentAheadTest, WhatElseRunsOnTheSessionMeanwhileLeavesTheRowsToTheirReader)
{
    // 50000 rows are far more than the ten read below, so most of them are still pending when
    // another query runs.
    const auto numbers = send(QStringLiteral("select n from (select generate_series(1, 50000) as n) g order by n"));
    Record row;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(numbers->next(row));
        EXPECT_EQ(row[0].toInt(), i);
    }
    // The other query runs while numbers is mid-way. It must get only its own row.
    EXPECT_EQ(readThroughQt(QStringLiteral("select 'entre' as x")).records.at(0).at(0).toString(), "entre");
    int expected = 11;
    while (numbers->next(row))
        ASSERT_EQ(row[0].toInt(), expected++);
    // expected reaches 50001 only if every row from 11 to 50000 came back in order, with none lost
    // to the query that ran between.
    EXPECT_EQ(expected, 50001);
}

// Pumping takes in what has arrived without waiting: a query the server is
// done with shows it, and statements sent without waiting are done when
// their stream ends.
TEST_F(SentAheadTest, PumpingShowsWhatTheServerIsDoneWithWithoutWaiting)
{
    TFDQuery insert(nullptr, &connection_);
    insert.sql().setText(QStringLiteral("insert into zelmo_pec.lotes values (:id, :texto)"));
    std::vector<TFDParams> sets;
    for (int id = 1; id <= 3; ++id) {
        TFDParams values;
        values.rebuild({QStringLiteral("id"), QStringLiteral("texto")});
        values.paramByName(QStringLiteral("id")).setAsInteger(id);
        values.paramByName(QStringLiteral("texto")).setAsString(QStringLiteral("x"));
        sets.push_back(std::move(values));
    }
    // The three inserts are sent without waiting. The stream returned is how the test later learns
    // they are done.
    const auto inserted = insert.sendForEach(sets);
    // Sent after the inserts on the same session, so the server runs it only once they are
    // finished.
    const auto counted = send(QStringLiteral("select count(*) as n from zelmo_pec.lotes"), false);
    // No time limit is checked: the loop only waits for the server.
    for (int turn = 0; turn < 6000 && !counted->ended(); ++turn) {
        connection_.session().pump();
        if (!counted->ended())
            QThread::msleep(5);
    }
    ASSERT_TRUE(counted->ended());
    EXPECT_TRUE(inserted->ended()) << "what was sent before is done before it";
    EXPECT_EQ(counted->rest().records.at(0).at(0).toInt(), 3) << "the runs sent before it are in";
    EXPECT_TRUE(inserted->atEnd());
    // The rows are removed so ManyRunsOfOneStatementTakeEffectTogetherOrNotAtAll can count its own
    // rows exactly.
    insert.sql().setText(QStringLiteral("delete from zelmo_pec.lotes"));
    insert.execSQL();
}

TEST_F(SentAheadTest, AnErrorEndsItsQueryAndSkipsThoseSentAfterIt)
{
    // The division fails at n = 3, after n = 1 and 2 may already have produced rows. rest() must
    // still end in the error.
    const auto failing = send(QStringLiteral("select 1/(n - 3) as x from (select generate_series(1, 5) as n) g"));
    // This query is sent behind the failing one, so it is skipped and its stream throws. The
    // expected type is only the base Error.
    const auto after = send(QStringLiteral("select 1 as y"));
    try {
        failing->rest();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22012");
        EXPECT_TRUE(e.message().contains("division by zero")) << e.message().toStdString();
    }
    EXPECT_THROW(after->rest(), Error);
    EXPECT_EQ(readThroughQt(QStringLiteral("select 'still usable' as z")).records.at(0).at(0).toString(),
              "still usable");
}

// Once a query's error is read, its reader may go on sending: libpq then
// moves past the end of the failed query by itself. The queries sent after
// it still get their own rows and errors, and the session its idle state.
TEST_F(SentAheadTest, QueriesSentAfterAnErrorWasReadGetTheirOwnResults)
{
    // Ordered by the failing column, no row can come before the error.
    const QString failingSql = QStringLiteral("select 1/(n - 3) as x from (select generate_series(1, 5) as n) g order by 1");
    for (const bool rowByRow : {true, false}) {
        const std::string how = rowByRow ? "row by row" : "all at once";
        // A failing query alone shows that reading its error leaves the session ready for the next
        // send.
        EXPECT_THROW(send(failingSql, rowByRow)->rest(), DatabaseError) << how;
        const auto failing = send(failingSql, rowByRow);
        // This is sent before the failure is read, so it falls in the failed query's group and is
        // skipped.
        const auto counted = send(QStringLiteral("select count(*) as n from zelmo_pec.tipos"), false);
        try {
            failing->rest();
            ADD_FAILURE() << how << ": a failed query read as if it had ended";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), "22012") << how << ": " << e.message().toStdString();
        }
        EXPECT_THROW(counted->rest(), Error) << how << ": sent in the failed query's group";
        // This is sent after the error was read, so it gets its own rows.
        const auto after = send(QStringLiteral("select 7 as sete"), false);
        const RowSet rows = after->rest();
        ASSERT_EQ(rows.records.size(), 1u) << how;
        EXPECT_EQ(rows.records.at(0).at(0).toInt(), 7) << how;
    }
    EXPECT_EQ(readThroughQt(QStringLiteral("select 'usable' as z")).records.at(0).at(0).toString(), "usable");
}

TEST_F(SentAheadTest, AnAbandonedQueryStopsOnTheServer)
{
    // Were it not stopped, abandoning would wait for the whole sleep.
    const auto sleeping = send(QStringLiteral("select pg_sleep(600) as z"));
    // The query queued behind the sleeping one is ended by abandonSent() as well.
    const auto after = send(QStringLiteral("select 2 as w"));
    connection_.session().abandonSent();
    EXPECT_THROW(sleeping->rest(), Error);
    EXPECT_THROW(after->rest(), Error);
    EXPECT_EQ(readThroughQt(QStringLiteral("select 'usable' as z")).records.at(0).at(0).toString(), "usable");
}

TEST_F(SentAheadTest, ALostSessionEndsTheRowsWithTheClearError)
{
    // The pid is read before the slow query is sent, since reading it runs a query on the same
    // session.
    const int pid = backendPid();
    // The server hands rows over a buffer at a time: the first ones come
    // long before the one that waits.
    const auto slow = send(QStringLiteral("select n, pg_sleep(case when n = 20000 then 600 else 0 end) as z"
                                          "  from (select generate_series(1, 20001) as n) g"));
    Record row;
    // A first row in hand shows rows were flowing before the session is killed.
    ASSERT_TRUE(slow->next(row));
    // The admin session ends this session's server process.
    db_->execAsAdmin(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    try {
        // Reading must end in ConnectionLostError, not in a normal end of rows.
        while (slow->next(row)) {
        }
        ADD_FAILURE() << "no error";
    } catch (const ConnectionLostError&) {
    }
    // The lost session is not replaced silently: later queries fail with the same error.
    EXPECT_FALSE(connection_.sessionAlive());
    EXPECT_THROW(readThroughQt(QStringLiteral("select 1 as z")), ConnectionLostError);
}

TEST_F(SentAheadTest, ManyRunsOfOneStatementTakeEffectTogetherOrNotAtAll)
{
    TFDQuery insert(nullptr, &connection_);
    insert.sql().setText(QStringLiteral("insert into zelmo_pec.lotes values (:id, :texto)"));
    // valueSets builds one parameter set per row, each with both names, in the order given.
    const auto valueSets = [](const std::vector<std::pair<int, QString>>& rows) {
        std::vector<TFDParams> sets;
        for (const auto& [id, texto] : rows) {
            TFDParams values;
            values.rebuild({QStringLiteral("id"), QStringLiteral("texto")});
            values.paramByName(QStringLiteral("id")).setAsInteger(id);
            values.paramByName(QStringLiteral("texto")).setAsString(texto);
            sets.push_back(std::move(values));
        }
        return sets;
    };
    std::vector<std::pair<int, QString>> many;
    // 3000 runs of the statement are sent in one call.
    for (int id = 1; id <= 3000; ++id)
        many.emplace_back(id, QString::number(id));
    insert.execSQLForEach(valueSets(many));
    const QString countSql = QStringLiteral("select count(*) as n, sum(id) as s from zelmo_pec.lotes");
    EXPECT_EQ(readThroughQt(countSql).records.at(0).at(0).toInt(), 3000);

    try {
        // The third set repeats id 1, which is already stored, so the batch fails with unique
        // violation 23505. The rows 5001 and 5002, ahead of it in the batch, must be undone with
        // it.
        insert.execSQLForEach(valueSets({{5001, "a"}, {5002, "b"}, {1, "repetido"}, {5003, "c"}}));
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "23505") << e.message().toStdString();
    }
    EXPECT_EQ(readThroughQt(countSql).records.at(0).at(0).toInt(), 3000) << "none of the failed batch stays";
    // The rows are removed so the table is empty for the other tests.
    insert.sql().setText(QStringLiteral("delete from zelmo_pec.lotes"));
    insert.execSQL();
}

// Settings sent with a group are the group's own: the queries sent before
// it do not see them, and the session has its own value back once the group
// is over, however it ends.
TEST_F(SentAheadTest, SettingsSentWithAGroupHoldForItAloneHoweverItEnds)
{
    const QString setting = QStringLiteral("select current_setting('join_collapse_limit') as v");
    const QString sessionValue = readThroughQt(setting).records.at(0).at(0).toString();
    // The group sets 3, so the check means something only if the session's own value differs.
    ASSERT_NE(sessionValue, "3");
    enum class End { Read, Failed, Abandoned };
    const struct {
        const char* name;
        End end;
        QString lastQuery;
    } cases[] = {
        {"read to its end", End::Read, setting},
        {"failed", End::Failed, QStringLiteral("select 1/(n - 2) as x from (select generate_series(1, 3) as n) g")},
        {"abandoned", End::Abandoned, QStringLiteral("select pg_sleep(600) as z")},
    };
    for (const auto& c : cases) {
        // This query is sent ahead of the group and must read the session's value, not the
        // group's.
        const auto before = send(setting, false);
        TFDQuery first(nullptr, &connection_), last(nullptr, &connection_);
        first.sql().setText(setting);
        last.sql().setText(c.lastQuery);
        const auto group = TFDQuery::openStreamsWith({{QStringLiteral("join_collapse_limit"), QStringLiteral("3")}},
                                                     {{&first, false}, {&last, true}});
        ASSERT_EQ(group.size(), 2u) << c.name;
        EXPECT_EQ(before->rest().records.at(0).at(0).toString(), sessionValue) << c.name << ": sent before";
        // The sleeping last query is stopped by abandonSent(). group[0] is not read in this case.
        if (c.end == End::Abandoned) {
            connection_.session().abandonSent();
            EXPECT_THROW(group[1]->rest(), Error) << c.name;
        } else {
            EXPECT_EQ(group[0]->rest().records.at(0).at(0).toString(), "3") << c.name << ": within the group";
            if (c.end == End::Failed)
                EXPECT_THROW(group[1]->rest(), DatabaseError) << c.name;
            else
                EXPECT_EQ(group[1]->rest().records.at(0).at(0).toString(), "3") << c.name;
        }
        // Whichever way the group ended, the session reads its own value again.
        EXPECT_EQ(readThroughQt(setting).records.at(0).at(0).toString(), sessionValue) << c.name << ": after";
    }
}
