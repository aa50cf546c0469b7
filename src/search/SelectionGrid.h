#pragma once

#include <QColor>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace r08 {

class DataSetModel;
class GridSlotModel;
class TDataSet;
class TDataSource;

// The colours of one cell, which the grid's owner may change before the
// cell is drawn.
struct CellColours {
    QColor text;
    QColor background;
};

// A grid of fixed column slots over the dataset of a data source (see
// GridSlotModel): slots are bound to fields by name and shown or hidden one
// by one, and one may be a tick column. The grid's current row is the
// dataset's current record, both ways. Space ticks or unticks the current
// row wherever the cursor stands.
//
// Before each cell is drawn the grid asks OnCustomDrawCell for its colours
// (by default: black on white, the current row white on the selection
// colour); the check box and the text are then drawn in them.
class SelectionGrid : public QTableView {
    Q_OBJECT
public:
    SelectionGrid(TDataSource* source, int slotCount, QWidget* parent = nullptr);

    GridSlotModel* slotModel() const { return slots_; }
    TDataSet* dataSet() const;

    // The row the grid's cursor stands on, or -1.
    int currentRow() const;

    // Shown slots share the grid's width (auto width), or each keeps the
    // width of its content.
    void setAutoWidth(bool on);
    void fitColumnsToContent();

    // The texts of the shown columns of a row, left to right; the tick
    // column's text is "1" or "0".
    QStringList shownTexts(int row) const;
    QStringList shownHeadings() const;
    // The slots shown, left to right.
    QList<int> shownSlots() const;

    // Asked for the colours of every cell drawn: row, slot, whether the row
    // is the current one.
    std::function<void(int row, int slot, bool current, CellColours& colours)> OnCustomDrawCell;
    CellColours cellColours(int row, int slot) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followCursor();
    void watchDataSet();

    QPointer<TDataSource> source_;
    QPointer<TDataSet> watched_;
    DataSetModel* items_;
    GridSlotModel* slots_;
};

} // namespace r08
