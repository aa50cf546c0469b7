/*
 * Turns the pipeline's current field into printable text. Numbers go through the display format
 * and the blank-when-zero rule, dates through the display format when one is set, and all other
 * values through the field's own display text.
 */
#include "TppDBText.h"

#include "DataSet.h"
#include "Error.h"
#include "Field.h"
#include "FormatSettings.h"
#include "NumberFormat.h"
#include "TppBDEPipeline.h"

namespace r08 {

QString TppDBText::text() const
{
    if (!dataPipeline_)
        throw Error(QStringLiteral("'%1': nenhum pipeline de dados definido.").arg(objectName()));
    const TField* f = currentField();
    // A closed dataset, a dataset with no records, or a null value prints as nothing.
    if (!f || f->dataSet().recordCount() == 0 || f->isNull())
        return {};
    if (isNumericType(f->dataType()))
        return formatValue(f->asFloat(), true);
    if (isDateTimeType(f->dataType()) && !displayFormat_.isEmpty())
        return formatDateTime(displayFormat_, f->asDateTime());
    return f->displayText();
}

const TField* TppDBText::currentField() const { return dataPipeline_->field(dataField_, dataFieldLookup_); }

QString TppDBText::formatValue(const QVariant& value, bool numeric) const
{
    if (!numeric)
        return value.toString();
    const double number = value.toDouble();
    if (blankWhenZero_ && number == 0.0)
        return {};
    return number_format::formatNumber(displayFormat_, number);
}

} // namespace r08
