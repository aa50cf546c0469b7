#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace r08 {

class DataSetModel;
class TDataSet;

// The columns of a grid with a fixed number of column slots, each bound by
// name to a field of the dataset behind an item model (or to none: an empty
// column). One slot may be a tick column: a check box that shows the bound
// field's 1 as ticked, and writes 1 or 0 back when the user ticks or
// unticks it; every other cell is read-only. The rows are the dataset's
// records, in its order.
class GridSlotModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridSlotModel(DataSetModel* source, int slotCount, QObject* parent = nullptr);

    int slotCount() const { return static_cast<int>(bindings_.size()); }
    void bind(int slot, const QString& fieldName);
    void unbindAll();
    QString binding(int slot) const;
    // The dataset column a slot shows now, or -1 (unbound, or no such field).
    int fieldColumn(int slot) const;

    // The tick column (-1: none) and its heading.
    void setTickSlot(int slot) { tickSlot_ = slot; }
    int tickSlot() const { return tickSlot_; }
    void setTickHeading(const QString& heading);

    // A cell's text as the grid shows it; the tick column's is "1" or "0".
    QString cellText(int row, int slot) const;
    bool isTicked(int row) const;
    // Ticks or unticks a row in the in-memory copy.
    void setTicked(int row, bool ticked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QModelIndex sourceIndex(int row, int slot) const;
    void sourceRowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QPointer<DataSetModel> source_;
    std::vector<QString> bindings_;
    int tickSlot_ = -1;
    QString tickHeading_;
};

} // namespace r08
