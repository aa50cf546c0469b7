#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include "DataSource.h"

namespace r08 {

class TDataSet;
class TField;

// A report's access to one dataset, through its data source. Fields are
// looked up by name each time they are read: a band handler may close and
// reopen the dataset, which rebuilds its fields.
class TppBDEPipeline : public QObject {
    Q_OBJECT
public:
    explicit TppBDEPipeline(QObject* parent = nullptr);

    TDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TDataSource* source) { dataSource_ = source; }
    // The data source's dataset; nullptr when there is none.
    TDataSet* dataSet() const;

    // An open dataset with at least one record.
    bool hasRecords() const;
    void first();
    void next();
    bool eof() const;
    // Zero-based current record; -1 when closed or empty.
    int recNo() const;
    void gotoRecNo(int recNo);

    // Value of a field at the current record; an invalid QVariant when the
    // dataset is closed or empty. Throws when the field does not exist.
    QVariant fieldValue(const QString& fieldName) const;
    // Same, at the record after the current one; an invalid QVariant past
    // the end.
    QVariant nextFieldValue(const QString& fieldName) const;
    // The field at the current record, nullptr when closed; throws when missing.
    TField* field(const QString& fieldName) const;

    // A field its reader found once and keeps while the dataset keeps its
    // fields: a band printed for every record reads its fields without a
    // look-up by name each time.
    struct FieldLookup {
        const TDataSet* dataSet = nullptr;
        quint64 generation = 0;
        TField* field = nullptr;
    };
    // field(fieldName), through and into `remembered`.
    TField* field(const QString& fieldName, FieldLookup& remembered) const;
    // A readable name for messages.
    QString displayName() const;

private:
    QPointer<TDataSource> dataSource_;
};

} // namespace r08
