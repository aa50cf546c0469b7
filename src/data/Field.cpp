/*
 * Converts held column values between data types and gives TField its typed readers and writers. A
 * TField caches no value: every read and write goes through its dataset's current record at the
 * field's index. Readers pass the raw QVariant and the field's declared type to the value::
 * functions. setValue runs the incoming value through coerce first. coerce infers a source type
 * from the QVariant's own type, then reuses the same value:: functions to reach the held form, so
 * reading and writing share one set of conversion rules.
 */
#include "Field.h"

#include "DataSet.h"
#include "Error.h"
#include "FormatSettings.h"
#include "NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace r08 {

namespace value {

// The scan checks the shape first, then toLongLong converts from the sign onward, which also
// clears ok when the digits overflow qint64. "  -42" gives -42; "4 2" stops at the inner blank
// before the end and throws; "+" alone has no digits and throws.
qint64 parseInteger(const QString& text)
{
    // Leading blanks and a sign pass; anything else, a trailing blank or a tab
    // included, makes the text no integer.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    const qsizetype signAt = i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const qsizetype digitsAt = i;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9')
        ++i;
    // Valid only when the scan consumed the whole text and saw at least one digit.
    bool ok = i == text.size() && i > digitsAt;
    const qint64 n = ok ? QStringView(text).mid(signAt).toLongLong(&ok) : 0;
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return n;
}

// Parses in 64 bits and then range-checks, so "3000000000" reads as a valid integer but throws
// here.
int parseInt32(const QString& text)
{
    const qint64 n = parseInteger(text);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return static_cast<int>(n);
}

// Text with an exponent goes through a double and shortestText, so "1e3" becomes "1000". Trailing
// fraction zeros are removed only when the text has a '.'.
QString normalizeDecimal(const QString& text)
{
    QString t = text.trimmed();
    if (t.contains(u'e') || t.contains(u'E'))
        return number_format::shortestText(t.toDouble());
    const qsizetype dot = t.indexOf(u'.');
    // Without this guard "100" would lose its zeros, since they would be stripped as if
    // fractional.
    if (dot >= 0) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // Catches what the stripping leaves of zero-valued and empty input: "-0.00" becomes "-0." and
    // then "-0", and "-.0" becomes "-"; each returns "0".
    if (t.isEmpty() || t == u"-" || t == u"-0")
        return QStringLiteral("0");
    return t;
}

// Null and invalid values read as 0. Dates become day counts through dateTimeToDays. A String
// column tries the process locale first, then the C locale, so "1,5" under a comma locale and
// "1.5" both read. Blob always throws.
double toFloat(const QVariant& v, DataType type)
{
    if (!v.isValid() || v.isNull())
        return 0;
    switch (type) {
    case DataType::Date:
        return dateTimeToDays(QDateTime(v.toDate(), QTime(0, 0)));
    case DataType::DateTime:
    case DataType::DateTimeStamp:
        return dateTimeToDays(v.toDateTime());
    case DataType::String: {
        bool ok = false;
        const QString text = v.toString().trimmed();
        double d = QLocale().toDouble(text, &ok);
        if (!ok)
            d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
        return d;
    }
    case DataType::Blob:
        throw ConversionError(QStringLiteral("Um campo binário não pode ser lido como número"));
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

// Integer and Boolean columns read directly. A String column goes through parseInteger, so "1.5"
// throws instead of being rounded. Every other type goes through toFloat and llround, which rounds
// halves away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 toLargeInt(const QVariant& v, DataType type)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (isIntegerType(type) || type == DataType::Boolean)
        return v.toLongLong();
    if (type == DataType::String)
        return parseInteger(v.toString());
    const double d = toFloat(v, type);
    // The bound keeps llround inside qint64, whose limit is about 9.22e18. Infinity and NaN also
    // throw here.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        throw ConversionError(QStringLiteral("Valor fora do intervalo de um inteiro"));
    return std::llround(d);
}

// Null gives an empty string. Booleans give "True" and "False", which coerce reads back. Double
// and Currency use shortestText, with '.' and no grouping whatever the locale. Blob bytes map one
// character per byte as Latin-1.
QString toText(const QVariant& v, DataType type)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case DataType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DataType::Double:
    case DataType::Currency:
        return number_format::shortestText(v.toDouble());
    case DataType::BCD:
    case DataType::FmtBCD:
        return normalizeDecimal(v.toString());
    case DataType::Date:
        return FormatSettings::formatDate(v.toDate());
    case DataType::DateTime:
    case DataType::DateTimeStamp:
        return FormatSettings::formatDateTimeDefault(v.toDateTime());
    case DataType::Blob:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

// A String value is read as a date in the short date format, taken from the text up to the first
// space. An optional H:mm:ss follows the space; a missing or unreadable time gives midnight.
// Numeric types are read as day counts, so 1.5 is day 1 at noon.
QDateTime toDateTime(const QVariant& v, DataType type)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case DataType::Date:
        return QDateTime(v.toDate(), QTime(0, 0));
    case DataType::DateTime:
    case DataType::DateTimeStamp:
        return v.toDateTime();
    case DataType::String: {
        const QString text = v.toString().trimmed();
        const QDate date = FormatSettings::parseDate(text.section(u' ', 0, 0));
        if (!date.isValid())
            throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
        const QTime time = QTime::fromString(text.section(u' ', 1, 1), QStringLiteral("H:mm:ss"));
        return QDateTime(date, time.isValid() ? time : QTime(0, 0));
    }
    default:
        if (isNumericType(type))
            return daysToDateTime(toFloat(v, type));
        throw ConversionError(QStringLiteral("Valor do tipo %1 não pode ser lido como data")
                                  .arg(dataTypeName(type)));
    }
}

} // namespace value

TField::TField(TDataSet& dataSet, int index, FieldDef def)
    : dataSet_(dataSet), index_(index), def_(std::move(def))
{
}

// Reads the dataset's current record on every call, so the result follows any record movement.
QVariant TField::value() const
{
    return dataSet_.currentValue(index_);
}

bool TField::isNull() const
{
    const QVariant& v = dataSet_.currentValue(index_);
    return !v.isValid() || v.isNull();
}

double TField::asFloat() const { return value::toFloat(value(), def_.dataType); }

// Reads through the 64-bit path, then range-checks, so the error names the field instead of the
// text.
int TField::asInteger() const
{
    const qint64 n = asLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw ConversionError(QStringLiteral("Valor de '%1' fora do intervalo de um inteiro")
                                  .arg(def_.name));
    return static_cast<int>(n);
}

qint64 TField::asLargeInt() const { return value::toLargeInt(value(), def_.dataType); }

QString TField::asString() const { return value::toText(value(), def_.dataType); }

QDateTime TField::asDateTime() const { return value::toDateTime(value(), def_.dataType); }

QByteArray TField::asBytes() const
{
    const QVariant v = value();
    if (def_.dataType == DataType::Blob)
        return v.toByteArray();
    return asString().toUtf8();
}

// String columns accept TRUE, T, 1 and S after trimming, in any case. Any other text is false
// rather than an error. Non-boolean, non-text columns are true when their number is nonzero; a
// Blob throws through asFloat.
bool TField::asBoolean() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return false;
    if (def_.dataType == DataType::String) {
        const QString t = v.toString().trimmed().toUpper();
        return t == u"TRUE" || t == u"T" || t == u"1" || t == u"S";
    }
    return def_.dataType == DataType::Boolean ? v.toBool() : asFloat() != 0;
}

// shortestText and normalizeDecimal never group digits, so the only '.' in these texts is the
// decimal point. Replacing it turns 1234.5 into "1234,5" under a comma locale. Dates already come
// formatted.
QString TField::displayText() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return {};
    if (def_.dataType == DataType::Double || def_.dataType == DataType::Currency
        || isDecimalType(def_.dataType))
        return asString().replace(u'.', FormatSettings::decimalSeparator());
    return asString();
}

// coerce runs before the dataset is touched, so a ConversionError leaves the record's value
// unchanged.
void TField::setValue(const QVariant& v)
{
    dataSet_.setCurrentValue(index_, coerce(v, def_.dataType));
}

// The source type is inferred from the QVariant's own metatype. Every integer width maps to Int64,
// so toLargeInt reads it directly. Unlisted metatypes, QString included, count as String and are
// parsed as text.
QVariant TField::coerce(const QVariant& v, DataType type)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    // Reads the value by the type it carries, then stores it in the held form.
    const DataType from = [&] {
        switch (v.typeId()) {
        case QMetaType::Bool: return DataType::Boolean;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: return DataType::Int64;
        case QMetaType::Double:
        case QMetaType::Float: return DataType::Double;
        case QMetaType::QDate: return DataType::Date;
        case QMetaType::QDateTime: return DataType::DateTime;
        case QMetaType::QByteArray: return DataType::Blob;
        default: return DataType::String;
        }
    }();
    // The target type picks the held form. String-to-Boolean accepts only the exact texts "True"
    // and "1", which is narrower than asBoolean.
    switch (type) {
    case DataType::Boolean:
        return from == DataType::String ? QVariant(v.toString() == u"True" || v.toString() == u"1")
                                        : QVariant(v.toBool());
    case DataType::SByte:
    case DataType::Int16:
    case DataType::Int32:
    case DataType::Int64:
        return QVariant(value::toLargeInt(v, from));
    case DataType::Double:
    case DataType::Currency:
        return QVariant(value::toFloat(v, from));
    case DataType::BCD:
    case DataType::FmtBCD:
        // Text is checked with the C-locale reader before being kept as exact text, so "5.80" is
        // stored as "5.8" and "abc" throws.
        if (from == DataType::String) {
            bool ok = false;
            v.toString().trimmed().toDouble(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
            return QVariant(value::normalizeDecimal(v.toString()));
        }
        // Integers are written with all their digits, without passing through a double.
        if (from == DataType::Int64)
            return QVariant(QString::number(v.toLongLong()));
        return QVariant(number_format::shortestText(value::toFloat(v, from)));
    case DataType::Date:
        // The time of day is dropped; only the date is kept.
        return QVariant(value::toDateTime(v, from).date());
    case DataType::DateTime:
    case DataType::DateTimeStamp:
        return QVariant(value::toDateTime(v, from));
    case DataType::String:
        // The text follows the source type's rules, so a double 0.1 becomes "0.1".
        return QVariant(value::toText(v, from));
    case DataType::Blob:
        return QVariant(v.toByteArray());
    case DataType::Unknown:
        return v;
    }
    // Reached only for a DataType value outside the listed enumerators; the value is returned
    // unchanged.
    return v;
}

} // namespace r08
