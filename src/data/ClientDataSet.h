#pragma once

#include "DataSet.h"
#include "DataSetProvider.h"

#include <QPointer>

#include <optional>

namespace r08 {

// In-memory dataset. Opening it asks its provider for every row of the
// provider's dataset; without a provider it holds the rows it was given
// (createDataSet / appendRecord / loadRows).
class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* parent = nullptr);

    void setProvider(TDataSetProvider* provider) { provider_ = provider; }
    TDataSetProvider* provider() const { return provider_; }
    void setProviderName(const QString& name) { providerName_ = name; }
    const QString& providerName() const { return providerName_; }

    // Opens an empty dataset with these columns, without a provider.
    void createDataSet(std::vector<FieldDef> defs);
    // Adds a record at the end (values in column order, converted to the
    // columns' held forms) and makes it current.
    void appendRecord(const Record& values);
    // Opens the dataset with these rows, without a provider.
    void loadRows(RowSet rows);
    // Opens the dataset with rows read for it elsewhere (one query for many
    // datasets' rows), as if its provider had handed them over; the provider
    // serves the next opening again.
    void openWith(RowSet rows);

protected:
    RowSet fetchRows() override;

private:
    QPointer<TDataSetProvider> provider_;
    QString providerName_;
    RowSet ownRows_;
    std::optional<RowSet> handed_;
};

} // namespace r08
