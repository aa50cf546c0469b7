#include "ClientDataSet.h"

#include <gtest/gtest.h>

using namespace r08;

TEST(ClientDataSet, InMemoryRowsNavigate)
{
    TClientDataSet cds;
    cds.createDataSet({{"ID", DataType::Int32}, {"NOME", DataType::String}});
    cds.appendRecord({1, "um"});
    cds.appendRecord({2, "dois"});
    cds.first();
    QStringList seen;
    while (!cds.eof()) {
        seen << cds.fieldByName("nome").asString();
        cds.next();
    }
    EXPECT_EQ(seen, QStringList({"um", "dois"}));
}
