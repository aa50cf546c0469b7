/*
 * Presents the dataset behind a data source as a flat table model. attach() follows the source's
 * dataset, turning its open and close into a full model reset and each recordChanged into
 * dataChanged for that row. Reads go through cellData and headerText inside try blocks. Errors go
 * to report(), which queues the handler call on the event loop.
 */
#include "DataSetModel.h"

#include "DataSet.h"
#include "DataSource.h"

#include <QLocale>

namespace r08 {

DataSetModel::DataSetModel(TDataSource* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source)
{
    if (source_)
        connect(source_, &TDataSource::dataSetChanged, this, &DataSetModel::attach);
    // Attaching here gives the model its first dataset without waiting for a dataSetChanged
    // signal.
    attach();
}

TDataSet* DataSetModel::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

void DataSetModel::attach()
{
    // Dropping every link from the old dataset keeps its later signals from resetting or
    // repainting this model.
    if (attached_)
        disconnect(attached_, nullptr, this, nullptr);
    attached_ = dataSet();
    if (attached_) {
        connect(attached_, &TDataSet::afterOpen, this, &DataSetModel::reset);
        connect(attached_, &TDataSet::afterClose, this, &DataSetModel::reset);
        connect(attached_, &TDataSet::recordChanged, this, [this](int row) {
            // Dataset record positions are model rows, so the signal's row is used as it comes,
            // spanning all columns.
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    reset();
}

void DataSetModel::reset()
{
    beginResetModel();
    // Resetting re-arms the one-time read report, so the first failure after a reopen is shown
    // again.
    readErrorReported_ = false;
    endResetModel();
}

void DataSetModel::reportReadError(const std::exception_ptr& error) const
{
    if (readErrorReported_)
        return;
    readErrorReported_ = true;
    report(error);
}

void DataSetModel::report(const std::exception_ptr& error) const
{
    // const_cast lets the const read paths queue the call. The lambda holds the exception_ptr by
    // value, keeping the error alive until the queued call runs.
    auto* self = const_cast<DataSetModel*>(this);
    QMetaObject::invokeMethod(
        self,
        [self, error] {
            if (self->errorHandler_) {
                self->errorHandler_(error);
                return;
            }
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                qWarning("%s", e.what());
            } catch (...) {
                qWarning("DataSetModel: erro desconhecido");
            }
        },
        Qt::QueuedConnection);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    const TDataSet* ds = dataSet();
    // A table model has no children, so any valid parent gives 0 rows. A closed dataset's
    // recordCount is 0 as well.
    return parent.isValid() || !ds ? 0 : ds->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    const TDataSet* ds = dataSet();
    return parent.isValid() || !ds || !ds->active() ? 0 : ds->fieldCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    try {
        return cellData(index, role);
    } catch (...) {
        reportReadError(std::current_exception());
        return {};
    }
}

QVariant DataSetModel::cellData(const QModelIndex& index, int role) const
{
    const TDataSet* ds = dataSet();
    if (!ds || !index.isValid())
        return {};
    const QVariant& v = ds->valueAt(index.row(), index.column());
    const TField& f = ds->field(index.column());
    if (role == Qt::DisplayRole) {
        QString text = value::toText(v, f.dataType());
        // Double and decimal texts carry a dot, which is replaced by the locale's decimal point
        // for display only; EditRole still gives the raw value.
        if (f.dataType() == DataType::Double || isDecimalType(f.dataType()))
            text.replace(u'.', QLocale().decimalPoint());
        return text;
    }
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole && isNumericType(f.dataType()))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    try {
        return headerText(section, orientation);
    } catch (...) {
        reportReadError(std::current_exception());
        return {};
    }
}

QVariant DataSetModel::headerText(int section, Qt::Orientation orientation) const
{
    const TDataSet* ds = dataSet();
    if (!ds || !ds->active())
        return {};
    if (orientation == Qt::Horizontal)
        return section < ds->fieldCount() ? ds->field(section).fieldName() : QVariant();
    // Vertical headers number rows from 1.
    return section + 1;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TDataSet* ds = dataSet();
    // readOnly_ refuses edits here as well as in flags(), since setData can be called without
    // consulting flags.
    if (!ds || !index.isValid() || role != Qt::EditRole || readOnly_)
        return false;
    try {
        ds->setValueAt(index.row(), index.column(), value);
        return true;
    } catch (...) {
        // Write errors go straight to report(), so every failed write is reported, unlike repeated
        // reads.
        report(std::current_exception());
        return false;
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!readOnly_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace r08
