#include "Connection.h"
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace r08;

TEST(MappingRules, AConnectionWithoutRulesKeepsTheDriversTypes)
{
    test::TestDatabase db("mapping_none");
    TFDConnection connection;
    db.configure(connection);
    connection.open();
    TFDQuery q(nullptr, &connection);
    q.sql().setText("select 1.25::numeric(10,2) as a, 7::numeric(2,0) as b, localtimestamp(0) as c");
    q.open();
    EXPECT_EQ(q.fieldByName("A").dataType(), DataType::FmtBCD);
    EXPECT_EQ(q.fieldByName("A").asString(), "1.25");
    EXPECT_EQ(q.fieldByName("B").dataType(), DataType::BCD);
    EXPECT_EQ(q.fieldByName("C").dataType(), DataType::DateTime);
}
