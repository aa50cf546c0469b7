#pragma once

#include <QChar>
#include <QString>

namespace r08 {

// Numbers as the numeric edit control reads them from what was typed (it
// writes them with number_format::fixedText).
namespace numbertext {

// The number a text holds: its digits and its first decimal separator, in
// order, with everything else skipped; negative when the text begins with a
// minus sign and holds some digit or separator. Any text reads as a number
// (an empty text as 0).
double readNumber(const QString& text, QChar decimalSeparator);

} // namespace numbertext
} // namespace r08
