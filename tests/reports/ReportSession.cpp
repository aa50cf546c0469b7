/*
 * A gtest global environment makes one test database per program, loads the report fixture SQL
 * into it and lets the login user see companies 1 and 2. Tests reach that database only through
 * FixtureDatabase::get, which throws outside the environment's SetUp and TearDown. Each
 * ReportSession test points Global_Library at its own library and opens its connection there as
 * company 1; openSession reopens it as another company. stage and staged write and read
 * CLAUSULA_IN rows under a key, and rows flattens a dataset; cellText renders every cell for both.
 */
#include "ReportSession.h"

#include "DataSet.h"
#include "Error.h"
#include "Field.h"
#include "Query.h"
#include "StagingTable.h"
#include "TestDatabase.h"

#include <QFile>

#include <memory>

namespace r08::test {

namespace {

// The fixture database, made before the first test and dropped after the
// last (while the application still runs).
class FixtureDatabase : public ::testing::Environment {
public:
    static TestDatabase& get()
    {
        // Throws rather than hand back a dangling reference when a test runs before SetUp or after
        // TearDown.
        if (!database_)
            throw Error(QStringLiteral("O banco de teste do relatório não foi criado"));
        return *database_;
    }

    void SetUp() override
    {
        database_ = std::make_unique<TestDatabase>(QStringLiteral("reports"));
        QFile fixture(QStringLiteral(R08_SOURCE_DIR "/tests/reports/report_fixture.sql"));
        if (!fixture.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Fixture ilegível: %1").arg(fixture.fileName()));
        database_->execAsAdmin(QString::fromUtf8(fixture.readAll()));
        // The test user may see companies 1 and 2, not 3.
        QString user = TestDatabase::loginUser().toUpper();
        // Doubles single quotes so the name fits inside the SQL literal; O'NEIL becomes O''NEIL.
        user.replace(u'\'', QStringLiteral("''"));
        database_->execAsAdmin(QStringLiteral("INSERT INTO zelmo.usuario_empresa VALUES ('%1', 1), ('%1', 2);")
                                   .arg(user));
    }

    void TearDown() override { database_.reset(); }

private:
    static inline std::unique_ptr<TestDatabase> database_;
};

// Registered during static initialisation, so gtest owns the object and runs SetUp before the
// first test.
[[maybe_unused]] ::testing::Environment* const kFixture =
    ::testing::AddGlobalTestEnvironment(new FixtureDatabase);

} // namespace

TestDatabase& fixtureDatabase() { return FixtureDatabase::get(); }

namespace {

QString cellText(const TField& field)
{
    if (field.isNull())
        return QStringLiteral("-");
    // Seconds are dropped, giving texts such as 2024-05-10 14:30.
    if (isDateTimeType(field.dataType()))
        return field.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return field.asString();
}

} // namespace

void ReportSession::SetUp()
{
    Global_Library = &library_;
    openSession(1);
}

void ReportSession::TearDown() { Global_Library = nullptr; }

void ReportSession::openSession(int company)
{
    TFDConnection& connection = *library_.DBXConnection;
    // Closing first makes the new company setting take effect on an already open connection.
    connection.close();
    FixtureDatabase::get().configure(connection);
    connection.params().setValue(QStringLiteral("DEFAULT COMPANY"), QString::number(company));
    connection.open();
}

void ReportSession::stage(int chave, const QVariantList& values)
{
    // Clearing the key first makes the values replace what it held instead of adding to it.
    LimpaClausulaIn(library_.DBXConnection, chave);
    for (const QVariant& value : values)
        InsereClausulaIn(library_.DBXConnection, chave, value);
}

QStringList ReportSession::staged(int chave)
{
    TFDQuery q(nullptr, library_.DBXConnection);
    q.sql().setText(QStringLiteral("SELECT NUMERO, CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = :c"));
    q.paramByName(QStringLiteral("c")).setAsInteger(chave);
    q.open();
    QStringList values;
    for (; !q.eof(); q.next())
        values << (q.field(0).isNull() ? cellText(q.field(1)) : cellText(q.field(0)));
    values.sort();
    return values;
}

QStringList rows(TDataSet& dataSet, const QStringList& columns)
{
    QStringList result;
    // Always starts at the first row and leaves the cursor at eof.
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList cells;
        for (const QString& column : columns)
            cells << cellText(dataSet.fieldByName(column));
        result << cells.join(u'|');
    }
    return result;
}

} // namespace r08::test
