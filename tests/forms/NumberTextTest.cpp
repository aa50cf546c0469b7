/*
 * Checks readNumber with a comma separator: digits count wherever they stand, only the first comma
 * counts, and a minus counts only in front; text without digits reads 0.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

using namespace r08::numbertext;

namespace {

struct ReadCase {
    const char* text;
    double expected;
};

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, TakesDigitsAndTheFirstSeparatorOnly)
{
    const ReadCase& c = GetParam();
    EXPECT_DOUBLE_EQ(readNumber(QString::fromUtf8(c.text), u','), c.expected) << c.text;
}

// "1,2,3" keeps 1, 2, 3 and the first comma: 1.23.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber, testing::Values(
    ReadCase{"-0,5", -0.5},
    ReadCase{"", 0},
    ReadCase{"-", 0},
    ReadCase{"1.234,56", 1234.56},
    ReadCase{"abc", 0},
    ReadCase{"1,2,3", 1.23},
    ReadCase{"--5", -5},
    ReadCase{" -5", 5},          // the minus counts only in front
    ReadCase{"12a3", 123},
    ReadCase{",5", 0.5}));

} // namespace
