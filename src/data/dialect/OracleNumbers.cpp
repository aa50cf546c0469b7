/*
 * Rewrites a plain decimal literal as Oracle prints the number. The text is split at the point,
 * anything that is not a digit rejects it, and then leading zeros of the whole part and trailing
 * zeros of the fraction are stripped.
 */
#include "OracleNumbers.h"

namespace r08::dialect {

std::optional<QString> oracleNumberText(QStringView literal, bool negative)
{
    const qsizetype point = literal.indexOf(u'.');
    QStringView whole = point < 0 ? literal : literal.left(point);
    QStringView fraction = point < 0 ? QStringView() : literal.mid(point + 1);
    for (const QChar c : whole)
        if (!c.isDigit())
            return std::nullopt;
    for (const QChar c : fraction)
        if (!c.isDigit())
            return std::nullopt;
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    // "000" and "0.00" give "0", even when negative is set, so no "-0" appears.
    if (whole.isEmpty() && fraction.isEmpty())
        return QStringLiteral("0");
    QString text = negative ? QStringLiteral("-") : QString();
    text += whole;
    // "0.50" gives ".5" and "120.00" gives "120"; zeros at the end of the whole part are kept.
    if (!fraction.isEmpty())
        text += u'.' + fraction.toString();
    return text;
}

} // namespace r08::dialect
