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
    dataSet_->open();
    RowSet rows = dataSet_->snapshot();
    dataSet_->close();
    return rows;
}

} // namespace r08
