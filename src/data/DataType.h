#pragma once

#include <QFlags>
#include <QString>

namespace r08 {

// Kinds of field values, after the connection's mapping rules.
enum class DataType {
    Unknown,
    Boolean,
    SByte,         // signed 8-bit integer
    Int16,
    Int32,
    Int64,
    Double,        // 64-bit floating point
    Currency,
    BCD,           // whole decimal number, kept exactly (held as text)
    FmtBCD,        // decimal number with a fractional part, kept exactly (held as text)
    Date,
    DateTime,
    DateTimeStamp,
    String,
    Blob,
};

QString dataTypeName(DataType type);
bool isIntegerType(DataType type);
bool isDecimalType(DataType type);   // BCD, FmtBCD
bool isNumericType(DataType type);   // integers, Double, Currency, decimals
bool isDateTimeType(DataType type);  // Date, DateTime, DateTimeStamp

// How a field takes part in the update statements a provider would generate.
enum class ProviderFlag {
    pfInUpdate = 0x1,
    pfInWhere = 0x2,
    pfInKey = 0x4,
    pfHidden = 0x8,
};
Q_DECLARE_FLAGS(TProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TProviderFlags)

} // namespace r08
