#pragma once

#include "Connection.h"
#include "DataSet.h"
#include "Params.h"
#include "StringList.h"

#include <QPointer>

namespace r08 {

// A query on a connection. Its SQL text is held as lines in the dialect the
// suite writes (Oracle); bind parameters are written ":name". Changing the
// text closes the query and rebuilds its parameters, keeping the values of
// names that remain.
//
// open() runs the text and fetches every row; execSQL() runs statements and
// anonymous blocks that return no rows.
class TFDQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TFDQuery(QObject* parent = nullptr, TFDConnection* connection = nullptr);
    ~TFDQuery() override;

    TFDConnection* connection() const { return connection_; }
    void setConnection(TFDConnection* connection);

    StringList& sql() { return sql_; }
    const StringList& sql() const { return sql_; }
    TFDParams& params() { return params_; }
    const TFDParams& params() const { return params_; }
    TFDParam& paramByName(const QString& name) { return params_.paramByName(name); }

    void execSQL();
    // Rows changed by the last execSQL (the last statement, for blocks).
    int rowsAffected() const { return rowsAffected_; }

protected:
    RowSet fetchRows() override;

private:
    void sqlChanged();
    TFDConnection& checkedConnection() const;

    QPointer<TFDConnection> connection_;
    StringList sql_;
    TFDParams params_;
    int rowsAffected_ = 0;
};

} // namespace r08
