// Numbers as text: display formats, the numeric edit's fixed text and the
// shortest text all round the same way, on the value's decimal digits, half
// away from zero.
#include "NumberFormat.h"
#include "PrintQString.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace r08::number_format;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Sets the process locale for one test and puts the C locale back.
class WithLocale {
public:
    explicit WithLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~WithLocale() { QLocale::setDefault(QLocale::c()); }
};

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

// ---------------------------------------------------------------------------
// Fixed text (the numeric edit), and the same rounding by a display format
// ---------------------------------------------------------------------------

struct FixedCase {
    double value;
    int decimals;
    bool grouped;
    const char* expected;  // comma decimals, full-stop thousands
};

// The display format that asks for the same number as a fixed-text case.
QString equivalentFormat(const FixedCase& c)
{
    QString format = c.grouped ? QStringLiteral("#,0") : QStringLiteral("0");
    if (c.decimals > 0)
        format += u'.' + QString(c.decimals, u'0');
    return format;
}

class FixedText : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, RoundsHalfAwayFromZeroOnTheDecimalDigits)
{
    const FixedCase& c = GetParam();
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(fixedText(c.value, c.decimals, u',', c.grouped ? QChar(u'.') : QChar()), expected)
        << c.value << " with " << c.decimals << " places";
    if (std::isfinite(c.value) && c.decimals >= 0) {
        const WithLocale brazil(kBrazil);
        EXPECT_EQ(formatNumber(equivalentFormat(c), c.value), expected)
            << "a display format rounds as the edit does: " << equivalentFormat(c).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedText, testing::Values(
    // halves, on the digits the value was written with
    FixedCase{0.5, 0, false, "1"},
    FixedCase{1.5, 0, false, "2"},
    FixedCase{2.5, 0, false, "3"},
    FixedCase{1.005, 2, false, "1,01"},         // binary 1.00499999...
    FixedCase{2.675, 2, false, "2,68"},         // binary 2.67499999...
    FixedCase{1.0049, 2, false, "1,00"},
    FixedCase{999.995, 2, true, "1.000,00"},    // carry into a new digit
    // negatives
    FixedCase{-0.5, 0, false, "-1"},
    FixedCase{-2.675, 2, false, "-2,68"},
    FixedCase{-1234567, 0, true, "-1.234.567"},
    FixedCase{-0.004, 2, false, "0,00"},        // no minus on a zero
    FixedCase{-0.0, 2, false, "0,00"},
    // thousands
    FixedCase{12345.678, 2, true, "12.345,68"},
    FixedCase{12345.678, 2, false, "12345,68"},
    FixedCase{123, 0, true, "123"},
    FixedCase{1234, 0, true, "1.234"},
    // sums that are no exact binary
    FixedCase{0.1 + 0.2, 2, false, "0,30"},
    FixedCase{0.1 + 0.2, 17, false, "0,30000000000000004"},
    // sizes
    FixedCase{0, 3, false, "0,000"},
    FixedCase{150, 2, false, "150,00"},
    FixedCase{0.001, 5, false, "0,00100"},
    FixedCase{1e20, 0, true, "100.000.000.000.000.000.000"},
    FixedCase{5e-324, 2, false, "0,00"},
    // what the edit never shows
    FixedCase{kNaN, 2, false, "0,00"},
    FixedCase{kInf, 1, false, "0,0"},
    FixedCase{-kInf, 0, false, "0"},
    FixedCase{2.5, -1, false, "3"}));

// ---------------------------------------------------------------------------
// Display formats
// ---------------------------------------------------------------------------

struct FormatCase {
    const char* format;
    double value;
    const char* brazil;   // with pt_BR separators
    const char* english;  // with en_US separators
};

class DisplayFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormat, FormatsWithTheProcessLocaleSeparators)
{
    const FormatCase& c = GetParam();
    {
        const WithLocale brazil(kBrazil);
        EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.brazil));
    }
    const WithLocale english(kUnitedStates);
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.english));
}

INSTANTIATE_TEST_SUITE_P(Formats, DisplayFormat, testing::Values(
    FormatCase{"#,0;-#,0", 1234567, "1.234.567", "1,234,567"},
    FormatCase{"#,0;-#,0", -1234, "-1.234", "-1,234"},
    FormatCase{"#,0;-#,0", 0, "0", "0"},
    FormatCase{"#,0;-#,0", 999.5, "1.000", "1,000"},       // half away from zero
    FormatCase{"#,0;-#,0", -999.5, "-1.000", "-1,000"},
    FormatCase{"#,0;-#,0", -0.4, "0", "0"},                // negative rounding to zero
    FormatCase{"0.0;(0.0);zero", -0.04, "zero", "zero"},
    FormatCase{"0.00", 2.5, "2,50", "2.50"},
    FormatCase{"0.00", -2.345, "-2,35", "-2.35"},
    FormatCase{"0.00", 1.005, "1,01", "1.01"},             // the server's decimal, not its binary form
    FormatCase{"0.00", -0.005, "-0,01", "-0.01"},
    FormatCase{"0.00", -0.0, "0,00", "0.00"},
    FormatCase{"0.##", 0.1 + 0.2, "0,3", "0.3"},
    FormatCase{"#,##0.0#", 1234.5, "1.234,5", "1,234.5"},
    FormatCase{"#.##", 0.25, ",25", ".25"},
    FormatCase{"000", 7, "007", "007"},
    FormatCase{"\"R$ \"#,0.00", 1500, "R$ 1.500,00", "R$ 1,500.00"},
    FormatCase{"0;(0);zero", -3, "(3)", "(3)"},
    FormatCase{"0;(0);zero", 0, "zero", "zero"},
    FormatCase{"0 kg", 12, "12 kg", "12 kg"},
    FormatCase{"#,0", 1e20, "100.000.000.000.000.000.000", "100,000,000,000,000,000,000"},
    // an empty format: the shortest text, with the locale's separator
    FormatCase{"", 12.5, "12,5", "12.5"},
    FormatCase{"", 3, "3", "3"},
    FormatCase{"", 0.1 + 0.2, "0,30000000000000004", "0.30000000000000004"},
    FormatCase{"", -0.0, "0", "0"},
    FormatCase{"", 1e20, "100000000000000000000", "100000000000000000000"},
    // what is no finite number is written as such, whatever the format
    FormatCase{"#,0.00", kNaN, "nan", "nan"},
    FormatCase{"0;(0)", -kInf, "-inf", "-inf"}));

// ---------------------------------------------------------------------------
// Shortest text (fields, parameters, numbers written into SQL)
// ---------------------------------------------------------------------------

TEST(ShortestText, ReadsBackAsTheSameNumber)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {12.5, "12.5"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012345680"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, "nan"},
        {kInf, "inf"},
        {-kInf, "-inf"},
    };
    const WithLocale brazil(kBrazil);  // never the locale's separator
    for (const Case& c : cases) {
        EXPECT_EQ(shortestText(c.value), QString::fromUtf8(c.text)) << c.text;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(shortestText(c.value).toDouble(), c.value) << c.text;
        }
    }
}

} // namespace
