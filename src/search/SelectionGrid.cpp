/*
 * Shows a data source's dataset as a table view whose model chain is DataSetModel under
 * GridSlotModel, and keeps the view's current row and the dataset's current record in step in both
 * directions. A private delegate paints each cell in the colours from cellColours, which the
 * OnCustomDrawCell hook may change, and draws a tick cell as a centred check box that toggles on a
 * left-button release. Space toggles the current row's tick through the slot model. The helpers
 * report the shown slots in on-screen order, with their texts and headings.
 */
#include "SelectionGrid.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "GridSlotModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace r08 {

namespace {

// Draws each cell in the colours the grid hands out for it; the grid's own
// selection look is left out, the colours say which row is current. A tick
// cell is a check box in the middle of the cell, which a click anywhere in
// the cell ticks or unticks.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(SelectionGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The colours come from the grid, so the owner's OnCustomDrawCell hook decides each cell's
        // look.
        const CellColours colours = grid_->cellColours(index.row(), index.column());
        painter->fillRect(option.rect, colours.background);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // Clearing these states keeps the style from painting its own selection highlight over the
        // colours just chosen.
        cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        if (isTickCell(index)) {
            paintTickBox(painter, cell, index, style);
            return;
        }
        cell.backgroundBrush = colours.background;
        cell.palette.setColor(QPalette::Text, colours.text);
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Returning false for other cells, or for cells that are not user-checkable, lets the view
        // handle the event as usual.
        if (!isTickCell(index) || !(model->flags(index) & Qt::ItemIsUserCheckable))
            return false;
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;  // the click before it has ticked already
        // Ticking happens only on a left-button release inside the cell's rectangle, so a press
        // followed by a drag out of the cell does nothing.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The tick is flipped by writing the opposite check state back to the model; the model's
        // result tells the view whether the event was used.
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    static bool isTickCell(const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); }

    static void paintTickBox(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index,
                             QStyle* style)
    {
        QStyleOptionViewItem box = cell;
        const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, cell.widget);
        const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, cell.widget);
        box.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, QSize(width, height), cell.rect);
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The old On/Off bits are replaced by the cell's current state, and the box is always
        // drawn enabled.
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off)) | QStyle::State_Enabled
                    | (ticked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
    }

    SelectionGrid* grid_;
};

} // namespace

SelectionGrid::SelectionGrid(TDataSource* source, int slotCount, QWidget* parent)
    : QTableView(parent), source_(source)
{
    // The grid is the parent of both models and of the delegate, so they live exactly as long as
    // the grid.
    items_ = new DataSetModel(source, this);
    slots_ = new GridSlotModel(items_, slotCount, this);
    setModel(slots_);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is edited in place; ticks change only through the delegate's editorEvent and the
    // Space key.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    // When the source is given another dataset, the cursor signal is rewired; the direct call
    // wires up the dataset the source holds now.
    if (source_)
        connect(source_, &TDataSource::dataSetChanged, this, &SelectionGrid::watchDataSet);
    watchDataSet();
}

TDataSet* SelectionGrid::dataSet() const { return items_->dataSet(); }

void SelectionGrid::watchDataSet()
{
    // The old dataset is disconnected first, so its cursor moves no longer move this grid.
    if (watched_)
        disconnect(watched_, &TDataSet::cursorMoved, this, nullptr);
    watched_ = items_->dataSet();
    if (watched_)
        connect(watched_, &TDataSet::cursorMoved, this, &SelectionGrid::followCursor);
}

int SelectionGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The dataset moved: the grid's cursor goes to its record, in the column it
// stood in (the first shown one after a reopening).
void SelectionGrid::followCursor()
{
    const TDataSet* ds = dataSet();
    // This equality check, together with the one in currentChanged, stops the two-way sync from
    // looping: setCurrentIndex leads to currentChanged, which finds recNo already equal and does
    // not set it again.
    if (!ds || ds->recNo() < 0 || ds->recNo() == currentRow())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // If there is no usable column, the first shown slot that is not the tick slot is used. For
    // example, shown slots 2, 0, 5 with tick slot 2 give column 0. If only the tick slot is shown,
    // that slot is used; if nothing is shown, slot 0 is used.
    if (column < 0 || isColumnHidden(column)) {
        const QList<int> shown = shownSlots();
        column = shown.isEmpty() ? 0 : shown.constFirst();
        for (int slot : shown) {
            if (slot != slots_->tickSlot()) {
                column = slot;
                break;
            }
        }
    }
    setCurrentIndex(slots_->index(ds->recNo(), column));
}

// The user moved the cursor: the dataset's current record follows, and the
// whole rows are redrawn, since their colours depend on which is current.
void SelectionGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    TDataSet* ds = dataSet();
    // The record moves only on an active dataset, and only when it differs, which keeps
    // followCursor from firing back.
    if (current.isValid() && ds && ds->active() && ds->recNo() != current.row())
        ds->setRecNo(current.row());
    // A full viewport repaint is needed because cellColours gives the old and the new current rows
    // different colours.
    if (current.row() != previous.row())
        viewport()->update();
}

void SelectionGrid::keyPressEvent(QKeyEvent* event)
{
    const bool tickKey = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
    // Space only ticks when there is a current row and the tick slot is bound to a field;
    // otherwise the key goes to the table view's default handling.
    if (tickKey && currentRow() >= 0 && slots_->fieldColumn(slots_->tickSlot()) >= 0) {
        slots_->setTicked(currentRow(), !slots_->isTicked(currentRow()));
        return;
    }
    QTableView::keyPressEvent(event);
}

void SelectionGrid::setAutoWidth(bool on)
{
    for (int slot = 0; slot < slots_->slotCount(); ++slot) {
        // The tick slot keeps a fixed width whether or not auto width is on.
        const bool fixed = slot == slots_->tickSlot();
        horizontalHeader()->setSectionResizeMode(
            slot, fixed ? QHeaderView::Fixed : (on ? QHeaderView::Stretch : QHeaderView::Interactive));
    }
}

void SelectionGrid::fitColumnsToContent()
{
    for (int slot = 0; slot < slots_->slotCount(); ++slot)
        if (slot != slots_->tickSlot() && !isColumnHidden(slot))
            resizeColumnToContents(slot);
}

QList<int> SelectionGrid::shownSlots() const
{
    QList<int> shown;
    const QHeaderView* header = horizontalHeader();
    // The header is walked in visual order, so columns the user has dragged are reported in the
    // order shown on screen.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int slot = header->logicalIndex(visual);
        if (!isColumnHidden(slot))
            shown << slot;
    }
    return shown;
}

QStringList SelectionGrid::shownTexts(int row) const
{
    QStringList texts;
    for (int slot : shownSlots())
        texts << slots_->cellText(row, slot);
    return texts;
}

QStringList SelectionGrid::shownHeadings() const
{
    QStringList headings;
    for (int slot : shownSlots())
        headings << slots_->headerData(slot, Qt::Horizontal).toString();
    return headings;
}

CellColours SelectionGrid::cellColours(int row, int slot) const
{
    const bool current = row == currentRow();
    // The defaults come from the palette: highlighted text on the highlight colour for the current
    // row, and text on base for all others.
    CellColours colours{current ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text),
                        current ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base)};
    // The hook gets the colours by reference and may change both before the delegate paints with
    // them.
    if (OnCustomDrawCell)
        OnCustomDrawCell(row, slot, current, colours);
    return colours;
}

} // namespace r08
