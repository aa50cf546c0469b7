#pragma once

#include "GlobalLibrary.h"
#include "PrintQString.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

namespace r08 {
class TDataSet;
}

namespace r08::test {

class TestDatabase;

// The report fixture's database (tests/reports/report_fixture.sql), made
// once per test program.
TestDatabase& fixtureDatabase();

// The slaughter day the fixture's lots, closings and carcasses are dated.
inline const QDate kFixtureDay(2024, 5, 10);

// A test that runs as the module runs: the shared data module, its main
// connection opened on the report fixture's database (role, language
// settings and company set up on open), and the staging rows of its own
// session. The fixture database is made once per test program.
class ReportSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main connection with this "DEFAULT COMPANY" (closed first).
    void openSession(int company);

    // Stages values under a key, replacing what the key held.
    void stage(int chave, const QVariantList& values);
    // The staged values of a key as text, sorted (null as "-").
    QStringList staged(int chave);

    TGlobal_Library library_;
};

// Every row of an open dataset, each the named columns' texts joined by '|'
// (null as "-").
QStringList rows(TDataSet& dataSet, const QStringList& columns);

} // namespace r08::test
