/*
 * Maps each DataType to its enumerator's name and groups the types into integer, decimal, numeric
 * and date-time sets, which formatting and alignment code consult.
 */
#include "DataType.h"

namespace r08 {

QString dataTypeName(DataType type)
{
    switch (type) {
    case DataType::Unknown: return QStringLiteral("Unknown");
    case DataType::Boolean: return QStringLiteral("Boolean");
    case DataType::SByte: return QStringLiteral("SByte");
    case DataType::Int16: return QStringLiteral("Int16");
    case DataType::Int32: return QStringLiteral("Int32");
    case DataType::Int64: return QStringLiteral("Int64");
    case DataType::Double: return QStringLiteral("Double");
    case DataType::Currency: return QStringLiteral("Currency");
    case DataType::BCD: return QStringLiteral("BCD");
    case DataType::FmtBCD: return QStringLiteral("FmtBCD");
    case DataType::Date: return QStringLiteral("Date");
    case DataType::DateTime: return QStringLiteral("DateTime");
    case DataType::DateTimeStamp: return QStringLiteral("DateTimeStamp");
    case DataType::String: return QStringLiteral("String");
    case DataType::Blob: return QStringLiteral("Blob");
    }
    // Reached only for a value outside the named enumerators, such as one cast from an integer;
    // such a value falls back to Unknown.
    return QStringLiteral("Unknown");
}

bool isIntegerType(DataType type)
{
    return type == DataType::SByte || type == DataType::Int16 || type == DataType::Int32
        || type == DataType::Int64;
}

bool isDecimalType(DataType type)
{
    return type == DataType::BCD || type == DataType::FmtBCD;
}

bool isNumericType(DataType type)
{
    // Numeric covers the four integer types, Double, Currency, BCD and FmtBCD; Boolean is not
    // numeric.
    return isIntegerType(type) || isDecimalType(type) || type == DataType::Double
        || type == DataType::Currency;
}

bool isDateTimeType(DataType type)
{
    // Date counts as a date-time type, so CSV output writes a Date column with a time part as
    // well.
    return type == DataType::Date || type == DataType::DateTime || type == DataType::DateTimeStamp;
}

} // namespace r08
