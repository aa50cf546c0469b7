/*
 * Formats a number by a display format. splitSections cuts the format at unquoted ';', and
 * parseSection turns one section into a NumberPattern of literal prefix, literal suffix and digit
 * rules. applyPattern rounds a non-negative magnitude and lays it out. formatNumber picks the
 * section by sign and by whether the value rounds to zero, so the negative and zero sections both
 * receive a value of zero or more. Separators come from the default QLocale at each call.
 */
#include "DisplayFormat.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace r08 {

namespace {

// The sections of a format, split at ';' outside quotes.
QStringList splitSections(const QString& format)
{
    // Starts with one empty section, so a format without ';' yields one; quote characters stay in
    // the text for parseSection to read.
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
        // ',' belongs to the number only before the point; after it, like any character once the
        // number has ended, it is literal text. Example: "R$ #,##0.00" gives prefix "R$ ",
        // thousands, one minimum integer digit and two decimals at least and at most.
        const bool numberChar = isPlaceholder(c) || c == u'.' || (c == u',' && !afterPoint);
        if (numberChar && !afterNumber) {
            inNumber = true;
            if (c == u'.')
                afterPoint = true;
            else if (c == u',')
                p.thousands = true;
            else if (afterPoint) {
                ++p.maxDecimals;
                // The minimum reaches the last '0' after the point, so "0.0#" shows one or two
                // decimals.
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
            continue;
        }
        if (inNumber)
            afterNumber = true;
        (afterNumber ? p.suffix : p.prefix).append(c);
    }
    return p;
}

QString groupThousands(const QString& digits)
{
    const QString separator = QLocale().groupSeparator();
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each group of three counted from the right: "1234567" becomes
        // 1,234,567 with the locale's separator.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

QString applyPattern(const NumberPattern& p, double magnitude)
{
    const double scale = std::pow(10.0, p.maxDecimals);
    const double rounded = std::round(magnitude * scale) / scale;  // half away from zero
    // QString::number is not localized, so the text is always split at '.' below.
    QString fixed = QString::number(rounded, 'f', p.maxDecimals);
    QString integer = fixed.section(u'.', 0, 0);
    QString fraction = p.maxDecimals > 0 ? fixed.section(u'.', 1, 1) : QString();
    // Example: "#,##0.0#" with 1234.5 gives "1234.50", the fraction drops to "5", and the result
    // reads 1,234.5.
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a '0' before the point, a zero integer part vanishes: "#.##" shows 0.5 as .5.
    if (integer == u"0" && p.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < p.minIntegerDigits)
        integer.prepend(u'0');
    if (p.thousands)
        integer = groupThousands(integer);
    QString number = integer;
    if (!fraction.isEmpty())
        number += QLocale().decimalPoint() + fraction;
    return p.prefix + number + p.suffix;
}

bool roundsToZero(double value, const NumberPattern& p)
{
    const double scale = std::pow(10.0, p.maxDecimals);
    return std::round(std::abs(value) * scale) == 0.0;
}

QString shortestText(double value)
{
    QString text = QString::number(value, 'g', 15);
    return text.replace(u'.', QLocale().decimalPoint());
}

} // namespace

QString formatNumber(const QString& format, double value)
{
    if (format.isEmpty())
        return shortestText(value);
    const QStringList sections = splitSections(format);
    const NumberPattern positive = parseSection(sections.at(0));
    // An empty second section, as in "0;;", counts as none, and negatives then take the positive
    // section with a minus.
    const bool hasNegative = sections.size() > 1 && !sections.at(1).isEmpty();
    const NumberPattern shown = value < 0 && hasNegative ? parseSection(sections.at(1)) : positive;
    // A value that rounds to zero prints as zero, without a sign.
    if (roundsToZero(value, shown)) {
        // Example: with 0.00;(0.00);"none", -0.004 gives none and -2.5 gives (2.50).
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            return applyPattern(parseSection(sections.at(2)), 0.0);
        return applyPattern(positive, 0.0);
    }
    if (value < 0)
        return hasNegative ? applyPattern(shown, -value) : QStringLiteral("-") + applyPattern(positive, -value);
    return applyPattern(positive, value);
}

} // namespace r08
