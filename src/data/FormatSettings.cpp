/*
 * Keeps the process-wide short date pattern and reads the separators from the locale. Dates are
 * written through formatDateTime's own pattern notation. parseDate reads dates back by the order
 * of d, m and y in that same pattern, so setShortDateFormat changes both writing and reading.
 * Dates and times also convert to and from day counts from day zero.
 */
#include "FormatSettings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace r08 {

namespace {

// Function-local static, created on first use with "dd/mm/yyyy" and shared by every caller.
QString& shortDatePattern()
{
    static QString pattern = QStringLiteral("dd/mm/yyyy");
    return pattern;
}

const QDate& dayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// Counts a run of one letter, case-insensitively; c must already be lowercase. At position 0 of
// "DDmm" with 'd' the count is 2.
int countRepeats(const QString& pattern, qsizetype at, QChar c)
{
    int n = 0;
    while (at + n < pattern.size() && pattern.at(at + n).toLower() == c)
        ++n;
    return n;
}

// Pads with zeros to the width but never truncates: padded(123, 2) gives "123".
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString FormatSettings::shortDateFormat() { return shortDatePattern(); }

void FormatSettings::setShortDateFormat(const QString& pattern) { shortDatePattern() = pattern; }

// Only the first character of the locale's decimal point is kept.
QChar FormatSettings::decimalSeparator() { return QLocale().decimalPoint().at(0); }

QChar FormatSettings::thousandSeparator() { return QLocale().groupSeparator().at(0); }

// Date and time separators are fixed characters, not taken from the locale.
QChar FormatSettings::dateSeparator() { return QLatin1Char('/'); }

QChar FormatSettings::timeSeparator() { return QLatin1Char(':'); }

QString FormatSettings::formatDate(const QDate& date)
{
    return formatDateTime(shortDateFormat(), QDateTime(date, QTime(0, 0)));
}

// A local time that the clock skipped (the hour a zone moves forward at
// midnight, as Brazil's did) makes a QDateTime that Qt calls invalid but that
// keeps its date and time: a database value in that hour, a slaughter date at
// midnight among them, is written all the same. Only a missing date is blank.
QString FormatSettings::formatDateTimeDefault(const QDateTime& value)
{
    if (!value.date().isValid())
        return {};
    QString text = formatDate(value.date());
    if (value.time() != QTime(0, 0))
        text += formatDateTime(QStringLiteral(" hh:nn:ss"), value);
    return text;
}

// Any non-digit separates the numbers, so "5-3-24" reads the same as "5/3/24". The appended blank
// flushes the last run of digits. Exactly three numbers are required. An impossible day or month
// yields an invalid QDate from its constructor.
QDate FormatSettings::parseDate(const QString& text)
{
    // Read day, month and year in the order the short format names them.
    QList<int> numbers;
    QString digits;
    for (const QChar c : text.trimmed() + QLatin1Char(' ')) {
        if (c.isDigit()) {
            digits += c;
        } else if (!digits.isEmpty()) {
            numbers.append(digits.toInt());
            digits.clear();
        }
    }
    if (numbers.size() != 3)
        return {};
    const QString order = shortDateFormat().toLower();
    const qsizetype d = order.indexOf(u'd'), m = order.indexOf(u'm'), y = order.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0)
        return {};
    QList<std::pair<qsizetype, int*>> positions;
    int day = 0, month = 0, year = 0;
    positions = {{d, &day}, {m, &month}, {y, &year}};
    // Sorting by first position maps the numbers to the pattern order. With "dd/mm/yyyy" and
    // "5/3/24" this gives day 5, month 3, year 24, which becomes 2024.
    std::sort(positions.begin(), positions.end(), [](auto a, auto b) { return a.first < b.first; });
    for (int i = 0; i < 3; ++i)
        *positions[i].second = numbers[i];
    // Years below 50 fall in the 2000s and years 50 to 99 in the 1900s. Years of three or more
    // digits are kept as written.
    if (year < 100)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, month, day);
}

// Walks the pattern one run of a letter at a time. afterHour records that an hour run came just
// before, with only spaces or ':' in between, so "mm" then means minutes. Any other token clears
// it.
QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale locale;
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            // A quote with no closing partner copies the rest of the pattern literally.
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = countRepeats(pattern, i, lower);
        if (lower == u'd') {
            out += n == 1 ? QString::number(date.day()) : padded(date.day(), 2);
        } else if (lower == u'm') {
            // After an hour only "m" and "mm" mean minutes; three or more m's are still month
            // names.
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
            else if (n >= 4)
                out += locale.monthName(date.month(), QLocale::LongFormat);
            else if (n == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += n == 1 ? QString::number(date.month()) : padded(date.month(), 2);
            afterHour = false;
        } else if (lower == u'y') {
            // One or two y's give the year modulo 100, padded to 2. Three or more give four
            // digits.
            out += n <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (lower == u'h') {
            out += n == 1 ? QString::number(time.hour()) : padded(time.hour(), 2);
            afterHour = true;
            i += n;
            continue;
        } else if (lower == u'n') {
            out += n == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
        } else if (lower == u's') {
            out += n == 1 ? QString::number(time.second()) : padded(time.second(), 2);
        } else if (lower == u'z') {
            // "z" and "zz" print the milliseconds unpadded; "zzz" pads them to three digits.
            out += n >= 3 ? padded(time.msec(), 3) : QString::number(time.msec());
        } else if (c == u'/') {
            out += FormatSettings::dateSeparator();
        } else if (c == u':') {
            out += FormatSettings::timeSeparator();
            i += 1;
            continue;  // "hh:mm" still reads the minutes
        } else {
            out += c;
            i += 1;
            if (c != u' ')
                afterHour = false;
            continue;
        }
        // The 'm' branch handled afterHour itself; every other run clears it here.
        if (lower != u'm')
            afterHour = false;
        i += n;
    }
    return out;
}

// Whole days from day zero plus the elapsed part of the day, so day 2 at 18:00 is 2.75.
double dateTimeToDays(const QDateTime& value)
{
    const qint64 days = dayZero().daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day 0 the fraction still counts forward from midnight, as in the
    // suite's representation (-1.25 is 29/12/1899 06:00).
    return days >= 0 ? days + fraction : days - fraction;
}

// Truncates toward zero and takes the fraction's absolute value, which mirrors dateTimeToDays:
// -1.25 gives day -1 plus 6 hours. The time is rounded to the millisecond, so a fraction just
// short of 1 rolls into the next day through addMSecs.
QDateTime daysToDateTime(double days)
{
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const QDate date = dayZero().addDays(static_cast<qint64>(whole));
    const int msecs = static_cast<int>(std::llround(fraction * 86400000.0));
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

} // namespace r08
