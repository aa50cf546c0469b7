#pragma once

#include "DataSet.h"
#include "DataType.h"
#include "TypeMapping.h"

#include <QString>
#include <QVariant>

class QSqlField;

namespace r08 {

// How a column of a result becomes a field of the module, and how a value
// the driver read becomes the value that field holds. Every way of reading
// rows goes through here (a statement run through Qt's driver, rows that
// stream in through libpq), so that a column reads alike whichever way it
// came.

// A column's type as the server describes it, before the mapping rules.
struct ColumnType {
    DataType type;
    int precision;
    int scale;
};

// PostgreSQL type OIDs that decide a column's type.
namespace pg_oid {
inline constexpr int kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700,
                     kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;
}

// A PostgreSQL column by its type OID; `length` and `precision` as Qt's
// driver reports them (for numeric: the precision as length, the scale as
// precision, both -1 when unconstrained).
ColumnType postgresColumnType(int typeOid, int length, int precision);
// A column of any other driver, by the value type it reports.
ColumnType genericColumnType(const QSqlField& field);

// The field a column gives: its name as the module reads it, its type after
// the mapping rules, its size (texts only; `length` as the driver reports it).
FieldDef fieldFor(const QString& name, const ColumnType& column, int length, bool postgres,
                  const TypeMapping& mapping);

// Converts a value as the driver hands it to the held form of the field's
// mapped type.
QVariant heldValue(const QVariant& raw, DataType source, DataType target);

} // namespace r08
