/*
 * Checks the main connection's column mapping rules on a plain TFDConnection, with no session
 * set-up. For each expression the test checks the type the rules pick and the text the value reads
 * as.
 */
#include "Connection.h"
#include "GlobalLibrary.h"
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace r08;

// The main connection's rules: fractional decimals become doubles, whole
// decimals of up to 8 digits the narrowest integer, wider ones stay decimal,
// date-times become time stamps.
TEST(MappingRules, DecideEachColumnByItsPrecisionAndScale)
{
    test::TestDatabase db("mapping");
    TFDConnection connection;
    db.configure(connection);
    // The rules must be set before open for the queries below to use them.
    connection.setMapRules(TGlobal_Library::designedMapRules());
    connection.open();

    struct Case { const char* expression; DataType type; const char* text; };
    // numeric(10,2) and numeric(38,38) have a scale, so they map to Double. numeric(2,0), (4,0)
    // and (8,0) map to SByte, Int16 and Int32. numeric(9,0) and wider stay BCD. An unconstrained
    // numeric maps to FmtBCD, and count(*) maps to Int64.
    const Case cases[] = {
        {"12345678.90::numeric(10,2)", DataType::Double, "12345678.9"},
        {"1234567890::numeric(10,0)", DataType::BCD, "1234567890"},
        {"99::numeric(2,0)", DataType::SByte, "99"},
        {"9999::numeric(4,0)", DataType::Int16, "9999"},
        {"99999999::numeric(8,0)", DataType::Int32, "99999999"},
        {"999999999::numeric(9,0)", DataType::BCD, "999999999"},
        {"123456789012345678901234567890123456::numeric(38,0)", DataType::BCD,
         "123456789012345678901234567890123456"},
        {"0.5::numeric(38,38)", DataType::Double, "0.5"},
        {"1.5::numeric", DataType::FmtBCD, "1.5"},
        {"count(*)", DataType::Int64, "1"},
        {"'2026-12-15 10:20:30'::timestamp(0)", DataType::DateTimeStamp, "15/12/2026 10:20:30"},
        {"'texto'::varchar(10)", DataType::String, "texto"},
    };
    for (const Case& c : cases) {
        TFDQuery q(nullptr, &connection);
        q.sql().setText(QStringLiteral("select %1 as v").arg(c.expression));
        q.open();
        // Comparing type names rather than enum values makes a failure print readable types.
        EXPECT_EQ(dataTypeName(q.fieldByName("V").dataType()), dataTypeName(c.type)) << c.expression;
        EXPECT_EQ(q.fieldByName("V").asString(), c.text) << c.expression;
    }
}
