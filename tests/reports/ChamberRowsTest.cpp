// The rows of many chambers handed out one chamber at a time, whatever the
// order the report asks for them in.
#include "ChamberRows.h"
#include "Error.h"
#include "RowStream.h"

#include <gtest/gtest.h>

using namespace r08;

namespace {

// Rows of (ID_CAMARA, SEQ) in the query's order.
std::shared_ptr<RowStream> streamOf(const std::vector<std::pair<int, int>>& rows)
{
    // The chamber column comes first and SEQ second, the layout ChamberRows expects; the stream is
    // shared with it.
    RowSet set;
    set.fieldDefs = {FieldDef{QStringLiteral("ID_CAMARA"), DataType::Int32},
                     FieldDef{QStringLiteral("SEQ"), DataType::Int32}};
    for (const auto& [chamber, seq] : rows)
        set.records.push_back({chamber, seq});
    return std::make_shared<RowStream>(std::move(set));
}

// value() throws std::bad_optional_access when nothing was taken, so callers use this only where
// rows are expected.
std::vector<int> seqs(const std::optional<RowSet>& rows)
{
    std::vector<int> values;
    for (const Record& record : rows.value().records)
        values.push_back(record.at(0).toInt());
    return values;
}

} // namespace

TEST(ChamberRowsTest, HandsEachChamberItsOwnRowsWithoutTheChamberColumn)
{
    // Rows arrive grouped by chamber in query order: 10, 10, 20, 30, 30.
    ChamberRows rows(streamOf({{10, 1}, {10, 2}, {20, 3}, {30, 4}, {30, 5}}));
    const std::optional<RowSet> first = rows.take(10);
    ASSERT_TRUE(first);
    // With the chamber column dropped, SEQ sits at index 0, where seqs reads.
    ASSERT_EQ(first->fieldDefs.size(), 1u);
    EXPECT_EQ(first->fieldDefs.front().name, "SEQ");
    EXPECT_EQ(seqs(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(seqs(rows.take(20)), (std::vector<int>{3}));
    EXPECT_EQ(seqs(rows.take(30)), (std::vector<int>{4, 5}));
}

TEST(ChamberRowsTest, ChambersAskedForOutOfOrderOrMissingOrTwice)
{
    struct Case {
        const char* name;
        std::vector<int> asked;                      // chambers, in the order the report asks
        // {-1} expects no RowSet at all, unlike {}, which expects an empty one.
        std::vector<std::vector<int>> expected;      // seqs; {-1}: nothing (read it some other way)
    };
    // Asking for 30 first yields 4, 5 while the rows of 10 and 20 are kept for later; 15 has no
    // rows in the stream and gives an empty set; 10 asked a second time gives no set.
    const Case cases[] = {
        {"a later chamber first: the ones passed wait", {30, 10, 20}, {{4, 5}, {1, 2}, {3}}},
        {"a chamber the query does not hold has no rows", {10, 15, 20}, {{1, 2}, {}, {3}}},
        {"a chamber asked again is not in the query any more", {10, 20, 10}, {{1, 2}, {3}, {-1}}},
    };
    for (const Case& c : cases) {
        ChamberRows rows(streamOf({{10, 1}, {10, 2}, {20, 3}, {30, 4}, {30, 5}}));
        for (size_t i = 0; i < c.asked.size(); ++i) {
            const std::optional<RowSet> taken = rows.take(c.asked[i]);
            if (c.expected[i] == std::vector<int>{-1})
                EXPECT_FALSE(taken) << c.name;
            else
                EXPECT_EQ(seqs(taken), c.expected[i]) << c.name << ", chamber " << c.asked[i];
        }
    }
}

TEST(ChamberRowsTest, ASkippedChamberIsPassedOver)
{
    ChamberRows rows(streamOf({{10, 1}, {10, 2}, {20, 3}}));
    // skip(10) discards chamber 10's rows; chamber 20's rows are still handed out afterwards.
    rows.skip(10);
    EXPECT_FALSE(rows.take(10));
    EXPECT_EQ(seqs(rows.take(20)), (std::vector<int>{3}));
}

TEST(ChamberRowsTest, AQueryThatDoesNotLeadWithTheChamberIsRefused)
{
    RowSet set;
    set.fieldDefs = {FieldDef{QStringLiteral("SEQ"), DataType::Int32}};
    // SEQ is the only column, so the leading column is not the chamber and take throws Error.
    ChamberRows rows(std::make_shared<RowStream>(std::move(set)));
    EXPECT_THROW(rows.take(10), Error);
}
