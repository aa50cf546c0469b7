/*
 * Turns the columns a driver describes into the module's fields, and the values it reads into the
 * values those fields hold. postgresColumnType works from PostgreSQL type OIDs and
 * genericColumnType from the value type a QSqlField reports; both yield a ColumnType. fieldFor
 * then folds the name and applies the TypeMapping to that ColumnType. heldValue converts each raw
 * value according to the column's source type and the field's mapped target type.
 */
#include "ResultColumns.h"

#include "Field.h"
#include "NumberFormat.h"

#include <QSqlField>

namespace r08 {

namespace {

// Example: "customer_id" is reported as "CUSTOMER_ID", while "CustomerId" stays as it is because
// it already has an upper-case letter; names from other servers are never changed.
QString reportedName(const QString& name, bool postgres)
{
    // PostgreSQL folds unquoted names to lower case where Oracle folds them to
    // upper case; a name without upper-case letters is reported upper-cased.
    if (!postgres)
        return name;
    for (const QChar c : name)
        if (c.isUpper())
            return name;
    return name.toUpper();
}

} // namespace

ColumnType postgresColumnType(int typeOid, int length, int precision)
{
    switch (typeOid) {
    case pg_oid::kBool: return {DataType::Boolean, 0, 0};
    case pg_oid::kBytea: return {DataType::Blob, 0, 0};
    case pg_oid::kInt2: return {DataType::Int16, 0, 0};
    case pg_oid::kInt4: return {DataType::Int32, 0, 0};
    case pg_oid::kInt8: return {DataType::Int64, 0, 0};
    case pg_oid::kFloat4:
    case pg_oid::kFloat8: return {DataType::Double, 0, 0};
    case pg_oid::kDate: return {DataType::Date, 0, 0};
    case pg_oid::kTimestamp:
    case pg_oid::kTimestampTz: return {DataType::DateTime, 0, 0};
    case pg_oid::kNumeric: {
        // Example: numeric(10,2), reported as length 10 and precision 2, gives FmtBCD with 10 and
        // 2; numeric(10) gives BCD with 10 and 0. Only the length is clamped: an unconstrained
        // numeric (-1, -1) gives FmtBCD with 0 digits and a scale of -1.
        const int digits = length < 0 ? 0 : length;
        return {precision == 0 ? DataType::BCD : DataType::FmtBCD, digits, precision};
    }
    // Any OID not listed above reads as String.
    default: return {DataType::String, 0, 0};
    }
}

ColumnType genericColumnType(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Bool: return {DataType::Boolean, 0, 0};
    case QMetaType::QByteArray: return {DataType::Blob, 0, 0};
    case QMetaType::Short:
    case QMetaType::UShort: return {DataType::Int16, 0, 0};
    case QMetaType::Int:
    case QMetaType::UInt: return {DataType::Int32, 0, 0};
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return {DataType::Int64, 0, 0};
    // Double columns that carry a precision become decimal fields, and those without one stay
    // Double.
    case QMetaType::Double: {
        // Decimal columns: precision and scale as the driver reports them
        // (ODBC reports a scale of 0 as -1).
        const int precision = f.length() < 0 ? 0 : f.length();
        const int scale = f.precision() < 0 ? 0 : f.precision();
        // Example: length 12 with precision 2 gives FmtBCD (12, 2); length 12 with precision -1
        // gives BCD (12, 0); length -1 gives plain Double.
        if (precision == 0)
            return {DataType::Double, 0, 0};
        return {scale == 0 ? DataType::BCD : DataType::FmtBCD, precision, scale};
    }
    case QMetaType::QDate: return {DataType::Date, 0, 0};
    case QMetaType::QDateTime: return {DataType::DateTime, 0, 0};
    default: return {DataType::String, 0, 0};
    }
}

FieldDef fieldFor(const QString& name, const ColumnType& column, int length, bool postgres,
                  const TypeMapping& mapping)
{
    FieldDef def;
    def.name = reportedName(name, postgres);
    def.precision = column.precision;
    def.scale = column.scale;
    // Only text fields get a size, and a negative driver length becomes 0.
    def.size = column.type == DataType::String ? qMax(0, length) : 0;
    // The mapping rules see the server's type together with its precision and scale.
    def.dataType = mapping.map(column.type, column.precision, column.scale);
    return def;
}

QVariant heldValue(const QVariant& raw, DataType source, DataType target)
{
    // For date-time targets the date and time fields are kept and reinterpreted as local time,
    // whatever time spec the driver attached.
    if (target == DataType::DateTimeStamp || target == DataType::DateTime) {
        QDateTime dt = raw.toDateTime();
        dt.setTimeSpec(Qt::LocalTime);
        return dt;
    }
    if (isDecimalType(source)) {
        // Decimal sources go through text: a string is used as it is, and a double is first turned
        // into text by number_format::shortestText; each kind of target then parses that text.
        const QString text = raw.typeId() == QMetaType::QString ? raw.toString()
                                                                 : number_format::shortestText(raw.toDouble());
        if (isDecimalType(target))
            return value::normalizeDecimal(text);
        if (isIntegerType(target))
            return QVariant(text.toLongLong());
        return QVariant(text.toDouble());
    }
    // Integer targets from non-decimal sources go through toLongLong.
    if (isIntegerType(target))
        return QVariant(raw.toLongLong());
    // A String target gets text even when the driver handed another type.
    if (target == DataType::String && raw.typeId() != QMetaType::QString)
        return QVariant(raw.toString());
    // Every other combination keeps the driver's value unchanged.
    return raw;
}

} // namespace r08
