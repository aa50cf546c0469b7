#pragma once

#include <QString>

namespace r08 {

// Formats a number by a display format of this notation:
//   0   a digit, always shown          #   a digit, shown when significant
//   .   the decimal separator          ,   thousands separators in the
//                                          integer part (anywhere before '.')
//   "..." '...'  literal text; other characters stand for themselves
// Up to three sections separated by ';': positive, negative and zero. The
// negative section prints the absolute value (its own sign, if any, is a
// literal); without one, negatives take the positive section and a minus
// sign. Separators are the process locale's. Rounds half away from zero.
// An empty format gives the shortest text that reads back as the value.
QString formatNumber(const QString& format, double value);

} // namespace r08
