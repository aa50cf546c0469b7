/*
 * Holds a guarded pointer to one dataset and emits dataSetChanged only when setDataSet names a
 * different one.
 */
#include "DataSource.h"

namespace r08 {

TDataSource::TDataSource(QObject* parent, TDataSet* dataSet) : QObject(parent), dataSet_(dataSet) {}

void TDataSource::setDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    dataSet_ = dataSet;
    Q_EMIT dataSetChanged();
}

} // namespace r08
