#include "DBGrid.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "ErrorBox.h"

#include <QHeaderView>

namespace r08 {

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

TDataSource* TDBGrid::dataSource() const { return source_; }

void TDBGrid::setDataSource(TDataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    if (model_)
        model_->deleteLater();
    source_ = source;
    model_ = new DataSetModel(source, this);
    model_->setErrorHandler([this](const std::exception_ptr& error) { showErrorBox(window(), error); });
    setModel(model_);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { followCurrentCell(current); });
    connect(model_, &QAbstractItemModel::modelReset, this, &TDBGrid::restoreSelectedColumn);
    if (source_)
        connect(source_, &TDataSource::dataSetChanged, this, &TDBGrid::watchCursor);
    watchCursor();
    restoreSelectedColumn();
}

void TDBGrid::watchCursor()
{
    if (watched_)
        disconnect(watched_, &TDataSet::cursorMoved, this, nullptr);
    watched_ = model_->dataSet();
    if (watched_)
        connect(watched_, &TDataSet::cursorMoved, this, &TDBGrid::followCursor);
}

int TDBGrid::fieldCount() const { return model_ ? model_->columnCount() : 0; }

void TDBGrid::setSelectedIndex(int index)
{
    if (index < 0 || (fieldCount() > 0 && index >= fieldCount()))
        return;
    selectedIndex_ = index;
    restoreSelectedColumn();
}

// The grid's current row is the dataset's current record, both ways.
void TDBGrid::followCurrentCell(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    selectedIndex_ = current.column();
    TDataSet* ds = model_->dataSet();
    if (!ds || !ds->active() || ds->recNo() == current.row())
        return;
    // Leaving a record posts its edits, which may be refused (a required
    // field left empty): the dataset then stays where it was, and so must
    // the grid, once the selection model is done with this move.
    if (!runEventHandler(window(), [&] { ds->setRecNo(current.row()); }))
        QMetaObject::invokeMethod(this, &TDBGrid::followCursor, Qt::QueuedConnection);
}

void TDBGrid::followCursor()
{
    const TDataSet* ds = model_ ? model_->dataSet() : nullptr;
    if (!ds || ds->recNo() < 0 || fieldCount() == 0 || currentIndex().row() == ds->recNo())
        return;
    setCurrentIndex(model_->index(ds->recNo(), std::min(selectedIndex_, fieldCount() - 1)));
}

// The current cell sits in the selected column of the current row (the first
// row when none is current yet); without rows the column is only remembered.
void TDBGrid::restoreSelectedColumn()
{
    if (!model_ || model_->rowCount() == 0 || fieldCount() == 0)
        return;
    selectedIndex_ = std::min(selectedIndex_, fieldCount() - 1);
    const TDataSet* ds = model_->dataSet();
    const int row = ds && ds->recNo() >= 0 ? ds->recNo() : 0;
    setCurrentIndex(model_->index(row, selectedIndex_));
}

} // namespace r08
