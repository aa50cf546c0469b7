#include "Connection.h"
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace r08;

TEST(Query, RunsWithParameters)
{
    test::TestDatabase db("query");
    TFDConnection connection;
    db.configure(connection);
    connection.open();
    TFDQuery q(nullptr, &connection);
    q.sql().setText("select :a + 1 as x, :b as y");
    q.paramByName("A").setAsFloat(2.5);
    q.paramByName("b").setAsString("z");
    q.open();
    EXPECT_EQ(q.fieldByName("X").asString(), "3.5");
    EXPECT_EQ(q.fieldByName("y").asString(), "z");
}
