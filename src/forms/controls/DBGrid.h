#pragma once

#include <QPointer>
#include <QTableView>

namespace r08 {

class DataSetModel;
class TDataSet;
class TDataSource;

// The plain database grid: one column per field of the dataset behind a data
// source, one row per record, and a selected column that stays where it is
// when the rows change.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    TDataSource* dataSource() const;
    void setDataSource(TDataSource* source);

    // Number of fields shown (columns).
    int fieldCount() const;
    // Zero-based index of the selected column.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

private:
    void followCurrentCell(const QModelIndex& current);
    void restoreSelectedColumn();
    void watchCursor();
    void followCursor();

    QPointer<TDataSource> source_;
    QPointer<TDataSet> watched_;
    DataSetModel* model_ = nullptr;
    int selectedIndex_ = 0;
};

} // namespace r08
