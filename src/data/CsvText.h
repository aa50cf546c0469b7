#pragma once

#include "DataType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace r08 {

class TDataSet;

// Comma-separated text as tools and scripts read it.

// One cell: quoted, with inner quotes doubled, when it holds a comma, a
// quote or a line break.
QString csvCell(const QString& text);
// Cells joined by commas (each through csvCell).
QString csvLine(const QStringList& cells);
// A value of a column of this type: empty for null, date-times as
// "yyyy-MM-dd HH:mm:ss", anything else as the field reads it as text.
QString csvValue(const QVariant& value, DataType type);
// Every record of an open dataset under a header line of its field names,
// each line ended by '\n'. The dataset's cursor does not move.
QString csvText(const TDataSet& dataSet);

} // namespace r08
