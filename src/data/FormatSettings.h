#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

namespace r08 {

// Process-wide formats with which the module turns dates and numbers into
// text and back when no format of their own is given. Separators follow the
// process-wide locale (QLocale()); the short date format is the module's own
// and is set when the module loads.
class FormatSettings {
public:
    // Pattern in the date-format notation of formatDateTime (e.g. "dd/mm/yyyy").
    static QString shortDateFormat();
    static void setShortDateFormat(const QString& pattern);

    static QChar decimalSeparator();
    static QChar thousandSeparator();
    static QChar dateSeparator();
    static QChar timeSeparator();

    // A date in the short date format.
    static QString formatDate(const QDate& date);
    // A date and time: the short date, then " hh:nn:ss" unless the time is 0.
    static QString formatDateTimeDefault(const QDateTime& value);
    // Reads a date written in the short date format (invalid QDate on failure).
    static QDate parseDate(const QString& text);
};

// Formats a date and time by a pattern of this notation:
//   d dd       day without / with leading zero
//   m mm       month (minutes when it follows an hour: "hh:mm")
//   mmm mmmm   short / long month name
//   yy yyyy    two- / four-digit year
//   h hh       hour; n nn minutes; s ss seconds; z zzz milliseconds
//   /          the date separator; :  the time separator
//   "..." '...' literal text; any other character stands for itself.
QString formatDateTime(const QString& pattern, const QDateTime& value);

// Day counts with the time of day as the fraction, counted from
// 30 December 1899 (day 0), the representation the suite compares clocks in.
double dateTimeToDays(const QDateTime& value);
QDateTime daysToDateTime(double days);

} // namespace r08
