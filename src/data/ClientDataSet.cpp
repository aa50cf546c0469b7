/*
 * Supplies an in-memory dataset's rows from one of three sources, which fetchRows checks in order:
 * rows handed over by openWith, then the provider, then the rows kept by createDataSet, loadRows
 * or appendRecord. Each loading method closes the dataset before it replaces rows and opens it
 * again after.
 */
#include "ClientDataSet.h"

#include "DataSetProvider.h"
#include "Error.h"

namespace r08 {

TClientDataSet::TClientDataSet(QObject* parent) : TDataSet(parent) {}

RowSet TClientDataSet::fetchRows()
{
    // Handed rows are moved out and cleared, so one fetch alone uses them and the next falls back
    // to the provider.
    if (handed_) {
        RowSet rows = std::move(*handed_);
        handed_.reset();
        return rows;
    }
    if (provider_)
        return provider_->getRows();
    // Own rows count only once they have columns, so a dataset without columns and without a
    // provider is refused.
    if (!ownRows_.fieldDefs.empty())
        return ownRows_;
    throw Error(QStringLiteral("%1: nenhum provedor de dados definido")
                    .arg(objectName().isEmpty() ? QStringLiteral("TClientDataSet") : objectName()));
}

void TClientDataSet::createDataSet(std::vector<FieldDef> defs)
{
    close();
    ownRows_ = RowSet{std::move(defs), {}};
    open();
}

void TClientDataSet::loadRows(RowSet rows)
{
    close();
    for (auto& record : rows.records) {
        // Records are padded or cut to the column count before conversion, so a record of 2 values
        // under 3 columns gains one value.
        record.resize(rows.fieldDefs.size());
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = TField::coerce(record[i], rows.fieldDefs[i].dataType);
    }
    ownRows_ = std::move(rows);
    open();
}

void TClientDataSet::openWith(RowSet rows)
{
    close();
    handed_ = std::move(rows);
    try {
        open();
    } catch (...) {
        // Cleared on failure, so the rows can't serve a later opening.
        handed_.reset();
        throw;
    }
}

void TClientDataSet::appendRecord(const Record& values)
{
    if (!active())
        throw Error(QStringLiteral("Operação não permitida: o conjunto de dados está fechado"));
    Record record(fieldCount());
    for (int i = 0; i < fieldCount() && i < static_cast<int>(values.size()); ++i)
        record[i] = TField::coerce(values[i], field(i).dataType());
    // Kept in ownRows_ only without a provider, because with one the provider's rows replace them.
    if (!provider_)
        ownRows_.records.push_back(record);
    addRecord(std::move(record));
}

} // namespace r08
