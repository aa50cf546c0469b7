/*
 * Number-to-text conversion with a single rounding rule: every rounded output works on the decimal
 * digits of shortestText, handled as strings. fixedText and formatNumber both use roundedDigits.
 * formatNumber splits the format into sections and parses each into a NumberPattern. It picks a
 * section by sign and by whether the value rounds to zero, and applyPattern then lays the digits
 * out with the locale's separators.
 */
#include "NumberFormat.h"

#include "FormatSettings.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace r08::number_format {

namespace {

// ---------------------------------------------------------------------------
// The rounding rule
// ---------------------------------------------------------------------------

// Adds one unit in the last place of a string of decimal digits; returns
// true when the carry runs out of the front ("99" -> "00", carry).
bool incrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            // Any digit other than 9 increments in place, which ends the carry. An empty string
            // returns true at once, passing the carry to the caller.
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = u'0';
    }
    return true;
}

// An empty string counts as all zeros.
bool allZeros(const QString& digits)
{
    for (const QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

// A finite magnitude's digits rounded to `decimals` places: the whole part
// and exactly `decimals` fractional digits.
struct RoundedDigits {
    QString whole;
    QString fraction;

    bool isZero() const { return allZeros(whole) && allZeros(fraction); }
};

// Expects a finite, non-negative magnitude; every caller passes fabs of a finite value. 1.005 with
// 2 places splits into "1" and "005"; the digit at index 2 is '5', so "00" becomes "01", giving
// 1.01. 9.96 with 1 place carries through "9" into the whole part, giving "10" and "0".
RoundedDigits roundedDigits(double magnitude, int decimals)
{
    const QString plain = shortestText(magnitude);
    const qsizetype dot = plain.indexOf(u'.');
    RoundedDigits digits{dot < 0 ? plain : plain.left(dot), dot < 0 ? QString() : plain.mid(dot + 1)};
    // The shortest text holds no digit beyond the value's own, so a 5 here
    // with nothing after it is an exact half.
    const bool roundUp = digits.fraction.size() > decimals && digits.fraction[decimals] >= u'5';
    // Truncates to the requested places, or pads short fractions: 0.5 with 3 places becomes "500".
    digits.fraction = digits.fraction.left(decimals).leftJustified(decimals, u'0');
    // With 0 places the fraction is empty, so the carry goes straight into the whole part: 2.5
    // becomes 3.
    if (roundUp && incrementDigits(digits.fraction) && incrementDigits(digits.whole))
        digits.whole.prepend(u'1');
    return digits;
}

// Places a separator before each digit whose remaining count is a multiple of three: "1234567"
// becomes "1.234.567" with '.'.
QString groupThousands(const QString& digits, QChar separator)
{
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// ---------------------------------------------------------------------------
// Display formats
// ---------------------------------------------------------------------------

// The sections of a format, split at ';' outside quotes.
QStringList splitSections(const QString& format)
{
    // Starts with one empty section, so an empty format still has a first section and a trailing
    // ';' adds an empty one. Quote characters stay in the text for parseSection to read again.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// One section taken apart: literal text around the number and the digit
// placeholders' rules.
struct NumberPattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// Text before the first number character becomes the prefix, and text after the number becomes the
// suffix. Once the number ends, later placeholders are literal suffix text. A ',' after '.' is not
// a number character, so it ends the number. "#,##0.00 kg" gives thousands grouping, 1 minimum
// integer digit, exactly 2 decimals and " kg" as the suffix.
NumberPattern parseSection(const QString& section)
{
    NumberPattern p;
    bool inNumber = false;
    bool afterNumber = false;
    bool afterPoint = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (afterNumber || inNumber ? p.suffix : p.prefix).append(c);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        const bool numberChar = isPlaceholder(c) || c == u'.' || (c == u',' && !afterPoint);
        if (numberChar && !afterNumber) {
            inNumber = true;
            if (c == u'.')
                afterPoint = true;
            else if (c == u',')
                p.thousands = true;
            else if (afterPoint) {
                ++p.maxDecimals;
                // The minimum tracks the last '0', so "0.#0" requires 2 decimals, not 1.
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
            continue;
        }
        // The first non-number character after the number closes it for good.
        if (inNumber)
            afterNumber = true;
        (afterNumber ? p.suffix : p.prefix).append(c);
    }
    return p;
}

// Rounds to the maximum decimals, then trims trailing zeros down to the minimum. A lone "0" whole
// part is dropped when the integer part has no '0' placeholder, so "#.##" prints 0.5 as ".5", with
// the locale separator. An empty fraction prints no separator, so "#.##" prints 3 as "3".
QString applyPattern(const NumberPattern& p, double magnitude)
{
    RoundedDigits digits = roundedDigits(magnitude, p.maxDecimals);
    while (digits.fraction.size() > p.minDecimals && digits.fraction.endsWith(u'0'))
        digits.fraction.chop(1);
    if (digits.whole == u"0" && p.minIntegerDigits == 0)
        digits.whole.clear();
    // Pads up to the '0' placeholders: "000" prints 7 as "007".
    while (digits.whole.size() < p.minIntegerDigits)
        digits.whole.prepend(u'0');
    QString number =
        p.thousands ? groupThousands(digits.whole, FormatSettings::thousandSeparator()) : digits.whole;
    if (!digits.fraction.isEmpty())
        number += FormatSettings::decimalSeparator() + digits.fraction;
    return p.prefix + number + p.suffix;
}

// Zero is judged at the decimals of the section that would be shown, so -0.004 under "0.00" counts
// as zero.
bool roundsToZero(double value, const NumberPattern& p)
{
    return roundedDigits(std::fabs(value), p.maxDecimals).isZero();
}

} // namespace

QString shortestText(double value)
{
    // The comparison is true for -0.0 as well, so negative zero prints as "0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString fixedText(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator)
{
    if (!std::isfinite(value))
        value = 0;
    decimals = std::max(decimals, 0);
    const RoundedDigits digits = roundedDigits(std::fabs(value), decimals);
    // The sign is decided after rounding, so -0.004 with 2 decimals gives "0.00" without a minus.
    QString text = value < 0 && !digits.isZero() ? QStringLiteral("-") : QString();
    text += thousandSeparator.isNull() ? digits.whole : groupThousands(digits.whole, thousandSeparator);
    if (decimals > 0)
        text += decimalSeparator + digits.fraction;
    return text;
}

QString formatNumber(const QString& format, double value)
{
    if (format.isEmpty() || !std::isfinite(value))
        return shortestText(value).replace(u'.', FormatSettings::decimalSeparator());
    const QStringList sections = splitSections(format);
    const NumberPattern positive = parseSection(sections.at(0));
    // An empty second section counts as none, so "0.00;" gives negatives the positive section and
    // a minus sign.
    const bool hasNegative = sections.size() > 1 && !sections.at(1).isEmpty();
    const NumberPattern shown = value < 0 && hasNegative ? parseSection(sections.at(1)) : positive;
    // A value that rounds to zero never prints a sign. With "0.00;(0.00)", -1.234 gives "(1.23)",
    // but -0.001 gives "0.00".
    if (roundsToZero(value, shown)) {
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            return applyPattern(parseSection(sections.at(2)), 0.0);
        return applyPattern(positive, 0.0);
    }
    if (value < 0)
        return hasNegative ? applyPattern(shown, -value) : QStringLiteral("-") + applyPattern(positive, -value);
    return applyPattern(positive, value);
}

} // namespace r08::number_format
