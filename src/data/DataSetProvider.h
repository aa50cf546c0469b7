#pragma once

#include "DataSet.h"

#include <QObject>
#include <QPointer>

namespace r08 {

// Hands every row of a dataset (usually a query) to client datasets.
class TDataSetProvider : public QObject {
    Q_OBJECT
public:
    explicit TDataSetProvider(QObject* parent = nullptr);

    void setDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
    TDataSet* dataSet() const { return dataSet_; }

    // Opens the dataset with its current parameters if it is closed, copies
    // every row, and closes it again if it was closed before.
    RowSet getRows();

private:
    QPointer<TDataSet> dataSet_;
};

} // namespace r08
