#pragma once

#include <QChar>
#include <QString>

// Numbers written as text, for the report's display formats, the numeric
// edit control and the fields' texts alike: one shortest form and one
// rounding rule.
//
// Rounding works on the decimal digits of a value's shortest text, half away
// from zero. The server sends exact decimals, and the shortest text of a
// double is the decimal it was read from: 1.005 with two places gives 1.01,
// as the server's number says, not 1.00 as its binary form (1.00499...)
// would.
namespace r08::number_format {

// The shortest text that reads back as the same double: digits, '.' as the
// separator, no exponent, no grouping ("0.30000000000000004", "1e20" as
// "100000000000000000000"); "0" for both zeros; "nan", "inf" and "-inf" for
// what is no finite number.
QString shortestText(double value);

// The value with exactly `decimals` places (none when negative), rounded as
// above; a minus sign for negatives that do not round to zero; digits grouped
// by `thousandSeparator` unless it is the null character. What is no finite
// number is written as 0: the numeric edit shows only numbers it can read
// back.
QString fixedText(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator = QChar());

// The value by a display format of this notation:
//   0   a digit, always shown          #   a digit, shown when significant
//   .   the decimal separator          ,   thousands separators in the
//                                          integer part (anywhere before '.')
//   "..." '...'  literal text; other characters stand for themselves
// Up to three sections separated by ';': positive, negative and zero. The
// negative section prints the absolute value (its own sign, if any, is a
// literal); without one, negatives take the positive section and a minus
// sign. A value that rounds to zero prints by the zero section, or as zero by
// the positive one, without a sign. Separators are the process locale's
// (FormatSettings). An empty format, or a value that is no finite number,
// gives shortestText with the locale's decimal separator.
QString formatNumber(const QString& format, double value);

} // namespace r08::number_format
