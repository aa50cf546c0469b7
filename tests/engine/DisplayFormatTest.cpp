/*
 * Runs formatNumber over a table of format strings and values, and checks each case twice: once
 * with the process-wide default QLocale set to Brazilian Portuguese and once set to US English.
 * Grouping and decimal separators are expected to follow that default locale. Quoted literals,
 * trailing text, sign sections and rounding are expected to come out the same under both. TearDown
 * puts the C locale back, so later tests do not inherit either locale.
 */
#include "DisplayFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace r08 {
namespace {

// One case is a format and a value, with the text expected under each of the two locales.
struct NumberCase {
    const char* format;
    double value;
    const char* brazil;   // with pt_BR separators
    const char* english;  // with en_US separators
};

class DisplayFormatTest : public ::testing::TestWithParam<NumberCase> {
protected:
    // QLocale::setDefault changes the whole process, so it is reset even when an expectation
    // fails.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(DisplayFormatTest, formatsWithTheProcessLocaleSeparators)
{
    const NumberCase& c = GetParam();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.brazil));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.english));
}

// Cases worth tracing: 999.5 rounds half away from zero to 1.000 / 1,000. -0.4 rounds to 0 and
// prints with no sign. -0.04 at one decimal rounds to zero, so the third section "zero" is used.
// An empty format prints the value unformatted apart from the decimal separator, e.g. 12.5 gives
// 12,5 / 12.5.
INSTANTIATE_TEST_SUITE_P(
    Formats, DisplayFormatTest,
    ::testing::Values(NumberCase{"#,0;-#,0", 1234567, "1.234.567", "1,234,567"},
                      NumberCase{"#,0;-#,0", -1234, "-1.234", "-1,234"},
                      NumberCase{"#,0;-#,0", 0, "0", "0"},
                      NumberCase{"#,0;-#,0", 999.5, "1.000", "1,000"},       // half away from zero
                      NumberCase{"#,0;-#,0", -0.4, "0", "0"},                // negative rounding to zero
                      NumberCase{"0.0;(0.0);zero", -0.04, "zero", "zero"},
                      NumberCase{"0.00", 2.5, "2,50", "2.50"},
                      NumberCase{"0.00", -2.345, "-2,35", "-2.35"},
                      NumberCase{"#,##0.0#", 1234.5, "1.234,5", "1,234.5"},
                      NumberCase{"#.##", 0.25, ",25", ".25"},
                      NumberCase{"000", 7, "007", "007"},
                      NumberCase{"\"R$ \"#,0.00", 1500, "R$ 1.500,00", "R$ 1,500.00"},
                      NumberCase{"0;(0);zero", -3, "(3)", "(3)"},
                      NumberCase{"0;(0);zero", 0, "zero", "zero"},
                      NumberCase{"0 kg", 12, "12 kg", "12 kg"},
                      NumberCase{"", 12.5, "12,5", "12.5"},
                      NumberCase{"", 3, "3", "3"}));

} // namespace
} // namespace r08
