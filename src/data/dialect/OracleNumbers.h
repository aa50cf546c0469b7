#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace r08::dialect {

// A number literal as Oracle writes the number as text (TO_CHAR without a
// format): no leading or trailing zeros beyond what the value needs, no
// decimal point for a whole number, and no zero before the point of a value
// below one (".5", "-.5"). Empty for literals with an exponent, which are
// left to the server.
std::optional<QString> oracleNumberText(QStringView literal, bool negative = false);

} // namespace r08::dialect
