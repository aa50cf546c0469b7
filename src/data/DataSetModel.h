#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <exception>
#include <functional>

namespace r08 {

class TDataSet;
class TDataSource;

// Table model over the dataset of a data source, for grids and lookup lists.
// Columns are the dataset's fields; cells show the fields' display texts;
// edits change the in-memory copy. The model follows the dataset as it opens,
// closes and changes.
//
// Views call the model from inside Qt's event loop, which an exception must
// not cross: an error raised while a cell is read or written stops there
// (the read gives no value, the write is refused) and goes to the error
// handler from the event loop once the view's call is over. A window
// installs a handler that shows it; without one the error is written to
// Qt's warning log. A read that fails is reported once until the model
// resets, since a view asks for the same cell again with every repaint.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(TDataSource* source, QObject* parent = nullptr);

    TDataSet* dataSet() const;
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    using ErrorHandler = std::function<void(const std::exception_ptr& error)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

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
    QVariant cellData(const QModelIndex& index, int role) const;
    QVariant headerText(int section, Qt::Orientation orientation) const;
    void reportReadError(const std::exception_ptr& error) const;
    void report(const std::exception_ptr& error) const;

    QPointer<TDataSource> source_;
    QPointer<TDataSet> attached_;
    bool readOnly_ = false;
    ErrorHandler errorHandler_;
    mutable bool readErrorReported_ = false;
};

} // namespace r08
