#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace r08 {

class TDataSet;
class TDataSource;

// Table model over the dataset of a data source, for grids and lookup lists.
// Columns are the dataset's fields; cells show the fields' display texts;
// edits change the in-memory copy. The model follows the dataset as it opens,
// closes and changes.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(TDataSource* source, QObject* parent = nullptr);

    TDataSet* dataSet() const;
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void attach();
    void reset();

    QPointer<TDataSource> source_;
    QPointer<TDataSet> attached_;
    bool readOnly_ = false;
};

} // namespace r08
