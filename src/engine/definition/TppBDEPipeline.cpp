/*
 * Gives the report engine one dataset, reached through a data source that may be absent. Each
 * navigation and read first checks that the dataset exists, is open and has records. A closed or
 * empty dataset therefore reads as eof, with recNo -1 and invalid values, rather than failing. A
 * name that is missing from an open dataset throws Error, and a FieldLookup skips the name lookup
 * while the dataset and its fields generation stay the same.
 */
#include "TppBDEPipeline.h"

#include "DataSet.h"
#include "DataSource.h"
#include "Error.h"

namespace r08 {

TppBDEPipeline::TppBDEPipeline(QObject* parent) : QObject(parent) {}

TDataSet* TppBDEPipeline::dataSet() const
{
    return dataSource_ ? dataSource_->dataSet() : nullptr;
}

bool TppBDEPipeline::hasRecords() const
{
    const TDataSet* ds = dataSet();
    return ds && ds->active() && ds->recordCount() > 0;
}

void TppBDEPipeline::first()
{
    if (hasRecords())
        dataSet()->first();
}

void TppBDEPipeline::next()
{
    if (hasRecords())
        dataSet()->next();
}

// With no records, eof is true, so a loop of first()/next() until eof() does not run.
bool TppBDEPipeline::eof() const { return !hasRecords() || dataSet()->eof(); }

int TppBDEPipeline::recNo() const { return hasRecords() ? dataSet()->recNo() : -1; }

void TppBDEPipeline::gotoRecNo(int recNo)
{
    // Negative record numbers are ignored, as is any call on a closed or empty dataset.
    if (hasRecords() && recNo >= 0)
        dataSet()->setRecNo(recNo);
}

// The pipeline's own name comes first, then its dataset's name, then the class name.
QString TppBDEPipeline::displayName() const
{
    if (!objectName().isEmpty())
        return objectName();
    if (const TDataSet* ds = dataSet(); ds && !ds->objectName().isEmpty())
        return ds->objectName();
    return QStringLiteral("TppBDEPipeline");
}

TField* TppBDEPipeline::field(const QString& fieldName) const
{
    TDataSet* ds = dataSet();
    // A closed or absent dataset gives nullptr; only an open dataset without the field throws.
    if (!ds || !ds->active())
        return nullptr;
    if (TField* f = ds->findField(fieldName))
        return f;
    throw Error(QStringLiteral("Campo '%1' não encontrado no pipeline '%2'.")
                    .arg(fieldName, displayName()));
}

TField* TppBDEPipeline::field(const QString& fieldName, FieldLookup& remembered) const
{
    const TDataSet* ds = dataSet();
    // The remembered field is used only while it belongs to the same dataset and the same fields
    // generation; otherwise the name is looked up again.
    if (ds && ds->active() && remembered.dataSet == ds && remembered.generation == ds->fieldsGeneration())
        return remembered.field;
    TField* found = field(fieldName);
    // A nullptr (closed dataset) is not remembered, so the next call looks the field up again.
    if (found)
        remembered = {ds, ds->fieldsGeneration(), found};
    return found;
}

QVariant TppBDEPipeline::fieldValue(const QString& fieldName) const
{
    const TField* f = field(fieldName);
    // A non-null field means the dataset exists and is open, so dataSet() is safe to use here.
    if (!f || dataSet()->recordCount() == 0)
        return {};
    return f->value();
}

QVariant TppBDEPipeline::nextFieldValue(const QString& fieldName) const
{
    const TField* f = field(fieldName);
    const TDataSet* ds = dataSet();
    if (!f || ds->recordCount() == 0)
        return {};
    // Reads the next row by index without moving the cursor; with 3 records and recNo 2, next is
    // 3, which gives an invalid value.
    const int next = ds->recNo() + 1;
    if (ds->eof() || next >= ds->recordCount())
        return {};
    return ds->valueAt(next, f->index());
}

} // namespace r08
