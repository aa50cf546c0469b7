#pragma once

#include <QChar>
#include <QString>

namespace r08 {

// Numbers as the numeric edit control writes and reads them.
namespace numbertext {

// The value in fixed-point form with exactly `decimals` places, rounded half
// away from zero on the value's shortest decimal form (so 2.675 gives 2.68,
// as typed, not 2.67 as its binary form would). A minus sign for negatives
// that do not round to zero; digits grouped by thousandSeparator unless it is
// the null character.
QString formatFixed(double value, int decimals, QChar decimalSeparator,
                    QChar thousandSeparator = QChar());

// The number a text holds: its digits and its first decimal separator, in
// order, with everything else skipped; negative when the text begins with a
// minus sign and holds some digit or separator. Any text reads as a number
// (an empty text as 0).
double readNumber(const QString& text, QChar decimalSeparator);

} // namespace numbertext
} // namespace r08
