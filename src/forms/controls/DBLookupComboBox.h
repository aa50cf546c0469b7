#pragma once

#include "DataSet.h"
#include "DataSource.h"
#include "Events.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace r08 {

// A drop-down list of the records of a dataset: it shows one field of each
// record (the list field) and stands for another (the key field). The record
// chosen in the box is the dataset's current record, whichever way it was
// chosen (from the opened list, with the arrow keys, or by setKeyValue).
//
// OnCloseUp fires when the opened list closes, once the choice made in it
// has been applied; choosing with the arrow keys without opening the list
// does not fire it.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    void setListSource(TDataSource* source);
    TDataSource* listSource() const { return source_; }
    void setKeyField(const QString& name) { keyField_ = name; }
    void setListField(const QString& name) { listField_ = name; }

    // The key field of the chosen record; null when nothing is chosen.
    QVariant keyValue() const;
    // Chooses the record whose key equals value (compared as numbers when
    // both are numbers); a value of no record chooses nothing.
    void setKeyValue(const QVariant& value);

    // What a user does with the mouse: opens the list, picks the row-th
    // entry and lets the list close.
    void pickFromList(int row);

    TNotifyEvent OnCloseUp;

    void showPopup() override;
    void hidePopup() override;

private:
    void reloadItems();
    void followChoice(int index);
    void fireCloseUp();
    TDataSet* dataSet() const;

    QPointer<TDataSource> source_;
    QPointer<TDataSet> watched_;
    QString keyField_;
    QString listField_;
    bool reloading_ = false;
    bool popupOpen_ = false;
};

} // namespace r08
