/*
 * Presents a fixed number of column slots over a DataSetModel, each showing whichever dataset
 * field is bound to it by name. The view's columns therefore never follow the dataset's columns. A
 * cell's field index is looked up again on every access, so a closed dataset, an empty binding or
 * an unknown field gives empty cells. The slot at tickSlot_ acts as a checkbox over a field that
 * reads "1" when ticked and is written back as 1 or 0. Source resets pass straight through, and a
 * source dataChanged is widened to whole rows.
 */
#include "GridSlotModel.h"

#include "DataSet.h"
#include "DataSetModel.h"

namespace r08 {

// Forwarding both reset signals keeps the view's begin/end pairing around the source's reset;
// bindings start empty, one per slot.
GridSlotModel::GridSlotModel(DataSetModel* source, int slotCount, QObject* parent)
    : QAbstractTableModel(parent), source_(source), bindings_(size_t(slotCount))
{
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(source_, &QAbstractItemModel::dataChanged, this, &GridSlotModel::sourceRowsChanged);
}

void GridSlotModel::bind(int slot, const QString& fieldName)
{
    // A slot out of range is ignored without any signal.
    if (slot < 0 || slot >= slotCount())
        return;
    bindings_[size_t(slot)] = fieldName;
    // The slot now reads another field, so its header and every one of its cells are announced as
    // changed.
    Q_EMIT headerDataChanged(Qt::Horizontal, slot, slot);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, slot), index(rowCount() - 1, slot));
}

void GridSlotModel::unbindAll()
{
    for (int slot = 0; slot < slotCount(); ++slot)
        bind(slot, QString());
}

QString GridSlotModel::binding(int slot) const
{
    return slot >= 0 && slot < slotCount() ? bindings_[size_t(slot)] : QString();
}

// -1 stands for "no source cell"; the field's index is used directly as the source model's column.
int GridSlotModel::fieldColumn(int slot) const
{
    const TDataSet* ds = source_ ? source_->dataSet() : nullptr;
    const QString name = binding(slot);
    if (!ds || !ds->active() || name.isEmpty())
        return -1;
    const TField* field = ds->findField(name);
    return field ? field->index() : -1;
}

void GridSlotModel::setTickHeading(const QString& heading)
{
    tickHeading_ = heading;
    // Only the tick slot shows this heading, so no other header needs a signal.
    if (tickSlot_ >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, tickSlot_, tickSlot_);
}

QModelIndex GridSlotModel::sourceIndex(int row, int slot) const
{
    const int column = fieldColumn(slot);
    return source_ && column >= 0 ? source_->index(row, column) : QModelIndex();
}

// Any text other than exactly "1", including an unbound field, reads as unticked and gives "0".
QString GridSlotModel::cellText(int row, int slot) const
{
    if (slot == tickSlot_)
        return isTicked(row) ? QStringLiteral("1") : QStringLiteral("0");
    const QModelIndex source = sourceIndex(row, slot);
    return source.isValid() ? source.data(Qt::DisplayRole).toString() : QString();
}

bool GridSlotModel::isTicked(int row) const
{
    const QModelIndex source = sourceIndex(row, tickSlot_);
    return source.isValid() && source.data(Qt::DisplayRole).toString() == u"1";
}

// Does nothing when the tick slot has no resolvable field.
void GridSlotModel::setTicked(int row, bool ticked)
{
    const QModelIndex source = sourceIndex(row, tickSlot_);
    if (source.isValid())
        source_->setData(source, ticked ? 1 : 0, Qt::EditRole);
}

int GridSlotModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->rowCount();
}

// The slots stay whatever the dataset holds, so that the view keeps each
// slot's width and visibility while the dataset closes and reopens.
int GridSlotModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : slotCount();
}

QVariant GridSlotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The tick slot answers only check state and centring, never its text, so the view draws a box
    // alone.
    if (index.column() == tickSlot_) {
        if (role == Qt::CheckStateRole)
            return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    const QModelIndex source = sourceIndex(index.row(), index.column());
    return source.isValid() ? source.data(role) : QVariant();
}

bool GridSlotModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != tickSlot_ || role != Qt::CheckStateRole)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant GridSlotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Other slots are headed by their bound field name, which is empty when unbound.
    return section == tickSlot_ ? tickHeading_ : binding(section);
}

Qt::ItemFlags GridSlotModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The box is checkable only while the tick field resolves, so an unbound tick slot cannot be
    // toggled.
    if (index.column() == tickSlot_ && fieldColumn(tickSlot_) >= 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// A record changed: every slot of its rows may show it.
void GridSlotModel::sourceRowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Source columns do not map one to one onto slots, so the full width is re-announced: a change
    // in source rows 4 to 6 becomes slots 0 to slotCount()-1 of rows 4 to 6.
    if (slotCount() > 0)
        Q_EMIT dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), slotCount() - 1));
}

} // namespace r08
