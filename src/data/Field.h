#pragma once

#include "DataType.h"

#include <QDateTime>
#include <QVariant>

namespace r08 {

class TDataSet;

// Description of one column of a dataset.
struct FieldDef {
    QString name;
    DataType dataType = DataType::Unknown;
    int size = 0;       // characters of a text column, when known
    int precision = 0;  // digits of a decimal column, when known
    int scale = 0;      // fractional digits of a decimal column, when known
    bool required = false;
};

// One column of a dataset, read and written at the dataset's current record.
//
// Values are held in these forms: integers as qint64, Double and Currency as
// double, BCD and FmtBCD as exact decimal text ("-12.5"), Date as QDate,
// DateTime and DateTimeStamp as QDateTime in local time, String as QString,
// Blob as QByteArray, Boolean as bool; null as an invalid QVariant.
//
// Field objects live while their dataset is open; look them up again after
// the dataset reopens.
class TField {
public:
    TField(TDataSet& dataSet, int index, FieldDef def);

    const QString& fieldName() const { return def_.name; }
    DataType dataType() const { return def_.dataType; }
    int index() const { return index_; }
    int size() const { return def_.size; }
    int precision() const { return def_.precision; }
    int scale() const { return def_.scale; }
    const FieldDef& def() const { return def_; }
    TDataSet& dataSet() const { return dataSet_; }

    bool isNull() const;
    QVariant value() const;   // the held form described above
    double asFloat() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    QString asString() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    bool asBoolean() const;
    QVariant asVariant() const { return value(); }
    // Text for a grid: numbers and dates with the locale's separators.
    QString displayText() const;

    // Writing requires the dataset to be in edit state (edit() ... post()).
    void setValue(const QVariant& value);
    void setAsFloat(double value) { setValue(value); }
    void setAsInteger(int value) { setValue(qint64(value)); }
    void setAsString(const QString& value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    TProviderFlags providerFlags() const { return providerFlags_; }
    void setProviderFlags(TProviderFlags flags) { providerFlags_ = flags; }
    bool required() const { return def_.required; }
    void setRequired(bool required) { def_.required = required; }

    // Converts a value to the held form of a data type; throws ConversionError.
    static QVariant coerce(const QVariant& value, DataType type);

private:
    TDataSet& dataSet_;
    int index_;
    FieldDef def_;
    TProviderFlags providerFlags_ = ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere;
};

// Conversions of held values, shared by fields and parameters.
namespace value {
// The platform's reading of an integer: leading blanks and a sign, then
// digits only; throws ConversionError naming the text otherwise.
qint64 parseInteger(const QString& text);
// The same within the 32-bit integers.
int parseInt32(const QString& text);
double toFloat(const QVariant& v, DataType type);
qint64 toLargeInt(const QVariant& v, DataType type);
QString toText(const QVariant& v, DataType type);
QDateTime toDateTime(const QVariant& v, DataType type);
// Exact decimal text without trailing fractional zeros, as the server writes
// numbers ("5.80" -> "5.8", "-0.50" -> "-0.5", "12.000" -> "12").
QString normalizeDecimal(const QString& text);
} // namespace value

} // namespace r08
