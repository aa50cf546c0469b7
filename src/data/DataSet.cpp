/*
 * Implements the in-memory dataset. open() takes rows from the subclass's fetchRows and installs
 * them with setRows, which builds the fields and puts the cursor on the first record. Navigation
 * moves current_ and the eof/bof flags, posting any pending edit first. edit() copies the current
 * record into editBuffer_, which readers see in its place until post() writes it back after
 * checking required fields, or cancel() drops it. close() and takeRows() drop records and fields
 * and draw a new field generation.
 */
#include "DataSet.h"

#include "Error.h"

#include <atomic>
#include <utility>

namespace r08 {

namespace {

// Generations of fields, unique across every dataset of the process (a
// dataset freed and another made at its address must not look unchanged).
quint64 nextFieldsGeneration()
{
    // Atomic, so concurrent calls still get distinct values. The first value handed out is 1,
    // which leaves the initial 0 for a dataset never opened.
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

void TDataSet::open()
{
    if (active())
        return;
    // fetchRows runs before any state changes; if it throws, the dataset stays inactive and no
    // signal is sent.
    setRows(fetchRows());
    Q_EMIT afterOpen();
    Q_EMIT cursorMoved();
}

void TDataSet::setRows(RowSet rows)
{
    buildFields(rows.fieldDefs);
    records_ = std::move(rows.records);
    editBuffer_.clear();
    state_ = State::Browse;
    current_ = 0;
    // bof_ is set even when there are records, while eof_ is set only when there are none, so an
    // empty dataset is both bof and eof.
    bof_ = true;
    eof_ = records_.empty();
}

void TDataSet::close()
{
    if (!active())
        return;
    state_ = State::Inactive;
    records_.clear();
    editBuffer_.clear();
    fieldIndex_.clear();
    fields_.clear();
    // A fresh generation here lets a reader that remembered a field under the old one see the
    // change even though no fields are left.
    fieldsGeneration_ = nextFieldsGeneration();
    current_ = 0;
    eof_ = bof_ = true;
    Q_EMIT afterClose();
}

void TDataSet::buildFields(const std::vector<FieldDef>& defs)
{
    fields_.clear();
    fieldIndex_.clear();
    fieldsGeneration_ = nextFieldsGeneration();
    for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
        fields_.push_back(std::make_unique<TField>(*this, i, defs[i]));
        // Names are keyed upper-case for case-insensitive look-up. With a duplicate name the first
        // field keeps the key: fields ID, Name, id leave ID mapped to 0.
        const QString key = defs[i].name.toUpper();
        if (!fieldIndex_.contains(key))
            fieldIndex_.insert(key, i);
    }
}

void TDataSet::checkActive() const
{
    if (!active())
        throw Error(QStringLiteral("Operação não permitida: o conjunto de dados está fechado"));
}

int TDataSet::recordCount() const
{
    return active() ? static_cast<int>(records_.size()) : 0;
}

void TDataSet::first()
{
    checkActive();
    // The edit is posted before moving. If post throws on a required field, the cursor stays where
    // it was.
    if (state_ == State::Edit)
        post();
    current_ = 0;
    bof_ = true;
    eof_ = records_.empty();
    Q_EMIT cursorMoved();
}

void TDataSet::next()
{
    checkActive();
    if (state_ == State::Edit)
        post();
    bof_ = false;
    // At the last record next() keeps current_ and only sets eof_. With 3 records, from index 2 it
    // stays at 2 with eof true.
    if (current_ + 1 < static_cast<int>(records_.size()))
        ++current_;
    else
        eof_ = true;
    Q_EMIT cursorMoved();
}

void TDataSet::prior()
{
    checkActive();
    if (state_ == State::Edit)
        post();
    eof_ = records_.empty();
    if (current_ > 0)
        --current_;
    else
        bof_ = true;
    Q_EMIT cursorMoved();
}

void TDataSet::last()
{
    checkActive();
    if (state_ == State::Edit)
        post();
    current_ = records_.empty() ? 0 : static_cast<int>(records_.size()) - 1;
    eof_ = true;
    bof_ = records_.empty();
    Q_EMIT cursorMoved();
}

void TDataSet::setRecNo(int index)
{
    checkActive();
    // The index is checked before a pending edit is posted, so a bad index leaves the edit in
    // place.
    if (index < 0 || index >= static_cast<int>(records_.size()))
        throw Error(QStringLiteral("Registro %1 inexistente").arg(index));
    if (state_ == State::Edit)
        post();
    current_ = index;
    eof_ = bof_ = false;
    Q_EMIT cursorMoved();
}

void TDataSet::gotoBookmark(Bookmark bookmark)
{
    if (!bookmarkValid(bookmark))
        throw Error(QStringLiteral("Marcador de registro inválido"));
    setRecNo(bookmark);
}

bool TDataSet::bookmarkValid(Bookmark bookmark) const
{
    return active() && bookmark >= 0 && bookmark < static_cast<int>(records_.size());
}

const TField& TDataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo de índice %1 inexistente").arg(index));
    return *fields_[index];
}

TField& TDataSet::field(int index)
{
    return const_cast<TField&>(std::as_const(*this).field(index));
}

const TField* TDataSet::findField(const QString& name) const
{
    const auto it = fieldIndex_.constFind(name.toUpper());
    return it == fieldIndex_.constEnd() ? nullptr : fields_[*it].get();
}

TField* TDataSet::findField(const QString& name)
{
    return const_cast<TField*>(std::as_const(*this).findField(name));
}

const TField& TDataSet::fieldByName(const QString& name) const
{
    if (const TField* f = findField(name))
        return *f;
    throw Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

TField& TDataSet::fieldByName(const QString& name)
{
    return const_cast<TField&>(std::as_const(*this).fieldByName(name));
}

QStringList TDataSet::fieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names.append(f->fieldName());
    return names;
}

void TDataSet::edit()
{
    checkActive();
    if (state_ == State::Edit)
        return;
    if (records_.empty())
        throw Error(QStringLiteral("Não há registro para editar"));
    editBuffer_ = records_[current_];
    state_ = State::Edit;
}

void TDataSet::post()
{
    if (state_ != State::Edit)
        return;
    // Every required field is checked before anything is written, so a failure leaves the record
    // unchanged and the dataset still in Edit.
    for (const auto& f : fields_) {
        const QVariant& v = editBuffer_[f->index()];
        if (f->required() && (!v.isValid() || v.isNull()))
            throw Error(QStringLiteral("O campo '%1' deve ter um valor").arg(f->fieldName()));
    }
    records_[current_] = std::move(editBuffer_);
    editBuffer_.clear();
    state_ = State::Browse;
    Q_EMIT recordChanged(current_);
}

void TDataSet::cancel()
{
    if (state_ != State::Edit)
        return;
    editBuffer_.clear();
    state_ = State::Browse;
}

const QVariant& TDataSet::valueAt(int row, int column) const
{
    static const QVariant none;
    // A cell out of range returns a shared static empty variant instead of throwing, because the
    // result is a reference that must outlive the call.
    if (!active() || row < 0 || row >= static_cast<int>(records_.size()) || column < 0
        || column >= fieldCount())
        return none;
    if (state_ == State::Edit && row == current_)
        return editBuffer_[column];
    return records_[row][column];
}

void TDataSet::setValueAt(int row, int column, const QVariant& value)
{
    checkActive();
    if (row < 0 || row >= static_cast<int>(records_.size()))
        throw Error(QStringLiteral("Registro %1 inexistente").arg(row));
    // field(column) throws on a bad column, and coerce turns the value into the column's held
    // form. A write to the current record during an edit goes to the buffer, so cancel() discards
    // it.
    const QVariant held = TField::coerce(value, field(column).dataType());
    if (state_ == State::Edit && row == current_)
        editBuffer_[column] = held;
    else
        records_[row][column] = held;
    Q_EMIT recordChanged(row);
}

const QVariant& TDataSet::currentValue(int column) const
{
    static const QVariant none;
    if (!active() || records_.empty())
        return none;
    if (state_ == State::Edit)
        return editBuffer_[column];
    return records_[current_][column];
}

void TDataSet::setCurrentValue(int column, const QVariant& value)
{
    if (state_ != State::Edit)
        throw Error(QStringLiteral("O conjunto de dados não está em edição"));
    // The value is stored as given, without the coercion setValueAt applies, and no recordChanged
    // is sent until post().
    editBuffer_[column] = value;
}

RowSet TDataSet::takeRows()
{
    // The pending edit is posted first so the moved-out rows include it; if post throws, nothing
    // is moved.
    if (state_ == State::Edit)
        post();
    RowSet rows;
    for (const auto& f : fields_)
        rows.fieldDefs.push_back(f->def());
    rows.records = std::move(records_);
    close();
    return rows;
}

void TDataSet::addRecord(Record record)
{
    checkActive();
    if (state_ == State::Edit)
        post();
    records_.push_back(std::move(record));
    current_ = static_cast<int>(records_.size()) - 1;
    eof_ = bof_ = false;
    Q_EMIT cursorMoved();
}

RowSet TDataSet::snapshot() const
{
    RowSet rows;
    for (const auto& f : fields_)
        rows.fieldDefs.push_back(f->def());
    rows.records = records_;
    // The copy shows an unposted edit in place of the current record without posting it, so the
    // dataset stays in Edit.
    if (state_ == State::Edit && !records_.empty())
        rows.records[current_] = editBuffer_;
    return rows;
}

} // namespace r08
