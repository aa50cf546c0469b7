/*
 * Converts between doubles and the digit strings the numeric edit shows, rounding on decimal text
 * rather than on the binary value. formatFixed splits the shortest text into whole and fraction
 * digits, rounds them with incrementDigits and groups them with groupThousands; readNumber
 * rebuilds a dotted number from the digits it finds.
 */
#include "NumberText.h"

#include "Field.h"

#include <cmath>

namespace r08::numbertext {

namespace {

// Adds one unit in the last place of a string of decimal digits; returns
// true when the carry runs out of the front ("99" -> "00", carry).
bool incrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = u'0';
    }
    return true;
}

QString groupThousands(const QString& digits, QChar separator)
{
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: for
        // "1234567" (n 7) it lands before i 1 and i 4, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

bool allZeros(const QString& digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

QString formatFixed(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator)
{
    if (!std::isfinite(value))
        value = 0;
    decimals = std::max(decimals, 0);
    const QString plain = value::doubleToText(std::fabs(value));
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = dot < 0 ? plain : plain.left(dot);
    QString fraction = dot < 0 ? QString() : plain.mid(dot + 1);

    // Example: 2.675 to 2 places has fraction "675"; the digit at index 2 is '5', so "67" becomes
    // "68". 0.996 carries: "99" becomes "00", then whole "0" becomes "1", giving 1.00. With 0
    // decimals the empty fraction always carries, so the rounding lands on the whole part.
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= u'5';
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    if (roundUp && incrementDigits(fraction) && incrementDigits(whole))
        whole.prepend(u'1');

    // The sign is dropped when the rounded digits are all zeros, so -0.001 to 2 places gives 0.00,
    // not -0.00.
    const bool negative = value < 0 && !(allZeros(whole) && allZeros(fraction));
    QString text = negative ? QStringLiteral("-") : QString();
    text += thousandSeparator.isNull() ? whole : groupThousands(whole, thousandSeparator);
    if (decimals > 0)
        text += decimalSeparator + fraction;
    return text;
}

double readNumber(const QString& text, QChar decimalSeparator)
{
    // Starting from "0" makes a leading separator readable (",5" becomes "0.5") and an empty text
    // read 0.
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            number += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            number += u'.';
            separatorSeen = true;
        }
    }
    const double magnitude = number.toDouble();
    // number stays "0" only when no digit or separator was seen, so a lone "-" reads 0.
    const bool negative = number != u"0" && text.startsWith(u'-');
    return negative ? -magnitude : magnitude;
}

} // namespace r08::numbertext
