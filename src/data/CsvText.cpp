/*
 * Builds comma-separated text from a dataset. csvText writes the field names as a header, then
 * reads each cell by row and column with valueAt, formats it by its field's type in csvValue, and
 * quotes it through csvCell only when it holds a comma, quote or line break.
 */
#include "CsvText.h"

#include "DataSet.h"
#include "Field.h"

namespace r08 {

QString csvCell(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the text is wrapped, so a"b becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& cells)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString& cell : cells)
        quoted << csvCell(cell);
    return quoted.join(u',');
}

QString csvValue(const QVariant& value, DataType type)
{
    // An invalid or null variant gives an empty cell, whatever the column's type.
    if (!value.isValid() || value.isNull())
        return {};
    if (isDateTimeType(type))
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value::toText(value, type);
}

QString csvText(const TDataSet& dataSet)
{
    QString text = csvLine(dataSet.fieldNames()) + u'\n';
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < dataSet.fieldCount(); ++column)
            cells << csvValue(dataSet.valueAt(row, column), dataSet.fields().at(size_t(column))->dataType());
        text += csvLine(cells) + u'\n';
    }
    return text;
}

} // namespace r08
