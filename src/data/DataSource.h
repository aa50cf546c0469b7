#pragma once

#include "DataSet.h"

#include <QObject>
#include <QPointer>

namespace r08 {

// Links a dataset to the controls and report pipelines that show it.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr, TDataSet* dataSet = nullptr);

    TDataSet* dataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);

Q_SIGNALS:
    void dataSetChanged();

private:
    QPointer<TDataSet> dataSet_;
};

} // namespace r08
