#pragma once

#include "Field.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace r08 {

using Record = std::vector<QVariant>;

// The rows a dataset holds once open: column descriptions and records.
struct RowSet {
    std::vector<FieldDef> fieldDefs;
    std::vector<Record> records;
};

// Base of every dataset: an in-memory table of records with a cursor.
// Subclasses supply the rows when the dataset opens (fetchRows).
//
// The cursor: after open() it stands on the first record (eof() when empty);
// next() past the last record sets eof() and stays on the last record.
class TDataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit };

    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    State state() const { return state_; }

    // Navigation.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    // Zero-based position of the current record; -1 when closed or empty.
    int recNo() const { return active() && !records_.empty() ? current_ : -1; }
    void setRecNo(int index);

    // Bookmarks mark a record; they stay valid until the dataset closes.
    using Bookmark = int;
    Bookmark getBookmark() const { return recNo(); }
    void gotoBookmark(Bookmark bookmark);
    bool bookmarkValid(Bookmark bookmark) const;
    void freeBookmark(Bookmark) {}

    // Fields of the open dataset. A read-only dataset hands out read-only
    // fields; writing a value needs the dataset itself.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const TField& field(int index) const;
    TField& field(int index);
    const TField& fieldByName(const QString& name) const;  // throws when missing
    TField& fieldByName(const QString& name);
    const TField* findField(const QString& name) const;    // nullptr when missing
    TField* findField(const QString& name);
    QStringList fieldNames() const;
    // Changes whenever the fields are built again or dropped (open, close),
    // and is never the same for two sets of fields of any dataset: a reader
    // that remembers a field by it needs no look-up by name per record.
    quint64 fieldsGeneration() const { return fieldsGeneration_; }
    const std::vector<std::unique_ptr<TField>>& fields() const { return fields_; }

    // Editing the in-memory copy of the current record.
    void edit();
    void post();
    void cancel();

    // Reading and writing values directly, for views over the dataset.
    const QVariant& valueAt(int row, int column) const;
    void setValueAt(int row, int column, const QVariant& value);

    // The current rows as a copy (what a provider hands on).
    RowSet snapshot() const;
    // The current rows, moved out; the dataset is closed afterwards.
    RowSet takeRows();

Q_SIGNALS:
    void afterOpen();
    void afterClose();
    // The current record moved (also sent after open).
    void cursorMoved();
    // A record changed by post() or setValueAt().
    void recordChanged(int row);

protected:
    // Supplies the rows when the dataset opens; throws on failure.
    virtual RowSet fetchRows() = 0;
    // Installs rows (used by fetchRows callers and in-memory datasets).
    void setRows(RowSet rows);
    // Adds a record, already in its columns' held forms, and makes it current.
    void addRecord(Record record);

private:
    friend class TField;
    const QVariant& currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    void buildFields(const std::vector<FieldDef>& defs);
    void checkActive() const;

    State state_ = State::Inactive;
    std::vector<std::unique_ptr<TField>> fields_;
    QHash<QString, int> fieldIndex_;  // upper-case name -> index
    quint64 fieldsGeneration_ = 0;
    std::vector<Record> records_;
    Record editBuffer_;
    int current_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace r08
