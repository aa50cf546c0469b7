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

    // The dataset's rows. An open dataset keeps its rows and hands on a copy;
    // a closed one is opened with its current parameters, hands its rows over
    // (no copy) and is left closed.
    RowSet getRows();

private:
    QPointer<TDataSet> dataSet_;
};

} // namespace r08
