#include "Connection.h"
#include "Error.h"
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace r08;

namespace {

class QueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase("query");
        // The data layer knows no suite role: the login user gets the
        // sample table itself.
        db_->execAsAdmin(
            QStringLiteral("CREATE TABLE zelmo_pec.amostra (id numeric(9,0) PRIMARY KEY, texto varchar(40),"
                           " valor numeric(30,10), quando timestamp(0));"
                           "GRANT USAGE ON SCHEMA zelmo_pec TO \"%1\";"
                           "GRANT SELECT, INSERT, DELETE ON zelmo_pec.amostra TO \"%1\";"
                           "INSERT INTO zelmo_pec.amostra VALUES (1, 'um', 12345678901234567890.1234567891,"
                           " '2026-12-15 10:20:30'), (2, NULL, NULL, NULL);")
                .arg(test::TestDatabase::loginUser()));
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        db_->configure(connection_);
        connection_.open();
    }

    QStringList row(const QString& sql, const std::function<void(TFDQuery&)>& bind = {})
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        if (bind)
            bind(q);
        q.open();
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
        return values;
    }

    static test::TestDatabase* db_;
    TFDConnection connection_;
};

test::TestDatabase* QueryTest::db_ = nullptr;

} // namespace

TEST_F(QueryTest, ParametersReachTheServerExactly)
{
    const auto values = row("select :f as f, :i as i, :s as s, :d as d, :t as t, :e as e", [](TFDQuery& q) {
        q.paramByName("F").setAsFloat(0.1);
        q.paramByName("i").setAsInteger(-7);
        q.paramByName("S").setAsString("it's ? ; -- not a comment");
        q.paramByName("D").setAsDate(QDate(2026, 12, 15));
        q.paramByName("T").setAsDateTime(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58)));
        q.paramByName("E").setAsString("");
    });
    EXPECT_EQ(values, QStringList({"0.1", "-7", "it's ? ; -- not a comment", "15/12/2026",
                                   "28/02/2026 23:59:58", "<null>"}))
        << "numbers without binary rounding, dates without a time-zone shift, '' as null";
}

// The suite's numbers are Oracle's NUMBER, which holds no NaN and no
// infinity; PostgreSQL's numeric would take them and compare them as it
// likes, so a value that is no finite number is refused before it is sent.
TEST_F(QueryTest, AFloatThatIsNoFiniteNumberIsRefusedNamingTheParameter)
{
    const double values[] = {qQNaN(), qInf(), -qInf()};
    for (const bool currency : {false, true}) {
        for (const double value : values) {
            TFDQuery q(nullptr, &connection_);
            q.sql().setText("select :codigo as c");
            currency ? q.paramByName("codigo").setAsCurrency(value) : q.paramByName("codigo").setAsFloat(value);
            try {
                q.open();
                ADD_FAILURE() << "accepted " << value << (currency ? " as currency" : "");
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().contains("'codigo'")) << e.message().toStdString();
            }
            EXPECT_FALSE(q.active());
        }
    }
    EXPECT_EQ(row("select :f as f", [](TFDQuery& q) { q.paramByName("f").setAsFloat(-0.5); }), QStringList({"-0.5"}));
}

TEST_F(QueryTest, ANameUsedTwiceIsOneParameter)
{
    TFDQuery q(nullptr, &connection_);
    q.sql().setText("select :x + :X as y where :x > 0");
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName("x").setAsInteger(21);
    q.open();
    EXPECT_EQ(q.fieldByName("Y").asInteger(), 42);
}

TEST_F(QueryTest, ChangingTheTextKeepsTheValuesOfNamesThatStay)
{
    TFDQuery q(nullptr, &connection_);
    q.sql().add("select :a as a");
    q.paramByName("a").setAsInteger(5);
    q.sql().add("     , :b as b");
    q.paramByName("b").setAsString("x");
    q.open();
    EXPECT_TRUE(q.active());
    q.sql().replace(1, "     , :c as c");
    EXPECT_FALSE(q.active()) << "a new text closes the query";
    EXPECT_EQ(q.params().count(), 2);
    EXPECT_EQ(q.paramByName("A").value().toInt(), 5);
    EXPECT_THROW(q.paramByName("b"), Error);
    EXPECT_THROW(q.open(), Error) << "c has no value yet";
    q.paramByName("c").setAsFloat(1.5);
    q.open();
    EXPECT_EQ(q.fieldByName("C").asString(), "1.5");
}

TEST_F(QueryTest, ReadsFieldsInEveryForm)
{
    TFDQuery q(nullptr, &connection_);
    q.sql().setText("select id, texto, valor, quando from zelmo_pec.amostra order by id");
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("TEXTO").asString(), "um");
    EXPECT_EQ(q.fieldByName("VALOR").asString(), "12345678901234567890.1234567891")
        << "a query without mapping rules keeps every digit";
    EXPECT_EQ(q.fieldByName("QUANDO").asDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    EXPECT_EQ(q.fieldByName("QUANDO").value().typeId(), QMetaType::QDateTime);
    q.next();
    for (const char* name : {"TEXTO", "VALOR", "QUANDO"})
        EXPECT_TRUE(q.fieldByName(name).isNull()) << name;
    EXPECT_EQ(q.fieldByName("VALOR").asFloat(), 0);
}

// The tests run where the clock skipped the hour after midnight on
// 04/11/2018 (America/Sao_Paulo, CMakeLists.txt): a timestamp of the database
// in that hour is no local time Qt can hold, and still reads as it was stored.
TEST_F(QueryTest, TimesInAnHourTheLocalClockSkippedReadAsStored)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const Case& c : {Case{"2018-11-04 00:00:00", "04/11/2018"}, Case{"2018-11-04 00:30:15", "04/11/2018 00:30:15"},
                          Case{"2018-11-04 01:00:00", "04/11/2018 01:00:00"}}) {
        const QStringList read = row(QStringLiteral("select cast('%1' as timestamp(0)) quando from dual").arg(c.stored));
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read.front().toStdString(), c.shown) << c.stored;
    }
}

TEST_F(QueryTest, ResultNamesReadAsTheSuiteWritesThem)
{
    TFDQuery q(nullptr, &connection_);
    q.sql().setText("select 1 as codigo, 2 as \"Descrição\", 3 as \"Data\"");
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({"CODIGO", "Descrição", "Data"}));
}

TEST_F(QueryTest, ExecutesStatementsWithoutResult)
{
    TFDQuery q(nullptr, &connection_);
    q.sql().setText("insert into zelmo_pec.amostra (id, texto) values (:id, :texto)");
    q.paramByName("id").setAsInteger(10);
    q.paramByName("texto").setAsString("dez");
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
    q.sql().setText("delete from zelmo_pec.amostra where id >= :id");
    q.paramByName("id").setAsInteger(10);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 0) << "deleting nothing is no error";
    EXPECT_THROW(q.open(), Error) << "a statement without rows cannot be opened";
}

TEST_F(QueryTest, ServerErrorsCarryTheServersMessageAndState)
{
    struct Case { const char* sql; const char* state; const char* words; };
    const Case cases[] = {
        {"select 1/0", "22012", "division by zero"},
        {"select * from zelmo_pec.nao_existe", "42P01", "nao_existe"},
        {"insert into zelmo_pec.amostra (id) values (1)", "23505", "duplicate key"},
    };
    for (const Case& c : cases) {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(c.sql);
        try {
            q.sql().text().startsWith("select") ? q.open() : q.execSQL();
            ADD_FAILURE() << c.sql;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), c.state) << c.sql;
            EXPECT_TRUE(e.message().contains(c.words)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("CONTEXT")) << e.message().toStdString();
        }
        EXPECT_FALSE(q.active());
    }
    EXPECT_EQ(row("select 'still usable'"), QStringList({"still usable"}))
        << "autocommit: a failed statement leaves no aborted transaction behind";
}

TEST_F(QueryTest, AQueryWithoutConnectionOrOpenConnectionFailsClearly)
{
    TFDQuery orphan;
    orphan.sql().setText("select 1");
    EXPECT_THROW(orphan.open(), Error);
    TFDConnection closed;
    TFDQuery q(nullptr, &closed);
    q.sql().setText("select 1");
    EXPECT_THROW(q.open(), Error);
}
