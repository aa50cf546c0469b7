#include "NumberText.h"

#include <gtest/gtest.h>

using namespace r08::numbertext;

namespace {

struct FormatCase {
    double value;
    int decimals;
    bool grouped;
    const char* expected;  // comma decimals, full-stop thousands
};

class FormatFixed : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixed, RoundsHalfAwayFromZeroOnTheTypedDigits)
{
    const FormatCase& c = GetParam();
    const QString text = formatFixed(c.value, c.decimals, u',', c.grouped ? QChar(u'.') : QChar());
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.value << " with " << c.decimals << " places";
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatFixed, testing::Values(
    FormatCase{12345.678, 2, true, "12.345,68"},
    FormatCase{12345.678, 2, false, "12345,68"},
    FormatCase{2.675, 2, false, "2,68"},        // binary 2.67499999...
    FormatCase{-2.675, 2, false, "-2,68"},
    FormatCase{0.5, 0, false, "1"},
    FormatCase{-0.5, 0, false, "-1"},
    FormatCase{1.5, 0, false, "2"},
    FormatCase{999.995, 2, true, "1.000,00"},   // carry into a new digit
    FormatCase{-0.004, 2, false, "0,00"},       // no minus on a zero
    FormatCase{0, 3, false, "0,000"},
    FormatCase{150, 2, false, "150,00"},
    FormatCase{-1234567, 0, true, "-1.234.567"},
    FormatCase{123, 0, true, "123"},
    FormatCase{1e20, 0, true, "100.000.000.000.000.000.000"},
    FormatCase{0.001, 5, false, "0,00100"}));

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
