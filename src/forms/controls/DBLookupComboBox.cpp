/*
 * Mirrors a dataset's records in a combo box, with entry n standing for record n. The entries are
 * rebuilt when the watched dataset opens or closes, choosing an entry moves the dataset's current
 * record, and keys are read and matched straight from the dataset's rows.
 */
#include "DBLookupComboBox.h"

#include "DataSet.h"
#include "DataSource.h"
#include "ErrorBox.h"

#include <QAbstractItemView>

namespace r08 {

namespace {

// Numbers compare by value whatever their variant type, so an integer 7, a double 7.0 and the text
// "7" all match; anything else compares as variants.
bool sameKey(const QVariant& a, const QVariant& b)
{
    bool numberA = false;
    bool numberB = false;
    const double x = a.toDouble(&numberA);
    const double y = b.toDouble(&numberB);
    if (numberA && numberB)
        return x == y;
    return a == b;
}

} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { followChoice(index); });
}

TDataSet* TDBLookupComboBox::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

void TDBLookupComboBox::setListSource(TDataSource* source)
{
    source_ = source;
    // All connections from the previous dataset to this box are dropped, so that dataset opening
    // or closing no longer rebuilds the list.
    if (watched_)
        disconnect(watched_, nullptr, this, nullptr);
    watched_ = dataSet();
    if (watched_) {
        connect(watched_, &TDataSet::afterOpen, this, [this] { reloadItems(); });
        connect(watched_, &TDataSet::afterClose, this, [this] { reloadItems(); });
    }
    reloadItems();
}

// One entry per record, in the dataset's order; nothing chosen until a key
// value is set.
void TDBLookupComboBox::reloadItems()
{
    // Clearing and adding entries change the current index; the flag keeps followChoice from
    // moving the dataset's record to row 0 while the list is rebuilt.
    reloading_ = true;
    clear();
    TDataSet* data = dataSet();
    if (data && data->active()) {
        const int column = data->fieldByName(listField_).index();
        for (int row = 0; row < data->recordCount(); ++row)
            addItem(data->valueAt(row, column).toString());
    }
    setCurrentIndex(-1);
    reloading_ = false;
}

void TDBLookupComboBox::followChoice(int index)
{
    TDataSet* data = dataSet();
    if (reloading_ || index < 0 || !data || !data->active())
        return;
    data->setRecNo(index);
}

QVariant TDBLookupComboBox::keyValue() const
{
    TDataSet* data = dataSet();
    if (currentIndex() < 0 || !data || !data->active())
        return {};
    return data->valueAt(currentIndex(), data->fieldByName(keyField_).index());
}

void TDBLookupComboBox::setKeyValue(const QVariant& value)
{
    TDataSet* data = dataSet();
    if (!data || !data->active()) {
        setCurrentIndex(-1);
        return;
    }
    const int column = data->fieldByName(keyField_).index();
    for (int row = 0; row < data->recordCount(); ++row) {
        if (sameKey(data->valueAt(row, column), value)) {
            setCurrentIndex(row);
            // The record is moved here too because, when the row was already current,
            // setCurrentIndex emits nothing and followChoice does not run.
            data->setRecNo(row);
            return;
        }
    }
    setCurrentIndex(-1);
}

void TDBLookupComboBox::pickFromList(int row)
{
    // Opening and hiding through the overrides sets popupOpen_, so OnCloseUp fires as it does
    // after a mouse pick.
    showPopup();
    if (row >= 0 && row < count())
        setCurrentIndex(row);
    hidePopup();
}

void TDBLookupComboBox::showPopup()
{
    popupOpen_ = true;
    QComboBox::showPopup();
}

// The list applies the entry picked in it after it has hidden itself, so
// the close-up handler runs once the current event is done.
void TDBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Only a list opened through showPopup fires OnCloseUp, and only once per opening.
    if (!popupOpen_)
        return;
    popupOpen_ = false;
    QMetaObject::invokeMethod(this, [this] { fireCloseUp(); }, Qt::QueuedConnection);
}

void TDBLookupComboBox::fireCloseUp()
{
    if (OnCloseUp)
        runEventHandler(window(), [this] { OnCloseUp(this); });
}

} // namespace r08
