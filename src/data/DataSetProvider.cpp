#include "DataSetProvider.h"

#include "Error.h"

namespace r08 {

TDataSetProvider::TDataSetProvider(QObject* parent) : QObject(parent) {}

RowSet TDataSetProvider::getRows()
{
    if (!dataSet_)
        throw Error(QStringLiteral("%1: nenhum conjunto de dados definido")
                        .arg(objectName().isEmpty() ? QStringLiteral("TDataSetProvider") : objectName()));
    if (dataSet_->active())
        return dataSet_->snapshot();
    // A dataset opened only for this hands its rows over instead of copying.
    dataSet_->open();
    return dataSet_->takeRows();
}

} // namespace r08
