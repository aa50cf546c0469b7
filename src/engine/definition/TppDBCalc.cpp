/*
 * Adds the current record to a running sum or count. Without a pipeline or field, each call counts
 * one for a count and adds nothing for a sum. Null fields and empty datasets are skipped.
 */
#include "TppDBCalc.h"

#include "Error.h"
#include "Field.h"
#include "TppBDEPipeline.h"

namespace r08 {

void TppDBCalc::accumulate()
{
    TppBDEPipeline* pipeline = dataPipeline();
    if (!pipeline || dataField().isEmpty()) {
        if (dbCalcType_ == dcCount)
            value_ += 1;
        return;
    }
    const TField* f = currentField();
    if (!f || f->dataSet().recordCount() == 0 || f->isNull())
        return;
    value_ += dbCalcType_ == dcCount ? 1.0 : f->asFloat();
}

QString TppDBCalc::text() const { return formatValue(value_, true); }

} // namespace r08
