#pragma once

#include "Connection.h"
#include "DataSet.h"
#include "Params.h"
#include "SessionRules.h"
#include "StringList.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace r08 {

class RowStream;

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
    // Runs the text once for each set of values (each set holds this
    // query's parameters), sent together: see ServerSession::executeEach.
    void execSQLForEach(const std::vector<TFDParams>& valueSets);
    // The same without waiting: see ServerSession::sendEach.
    std::shared_ptr<RowStream> sendForEach(const std::vector<TFDParams>& valueSets);

    // Sends the query with its parameters as they are now and returns its
    // rows as they come (ServerSession::send); the dataset itself stays
    // closed.
    std::shared_ptr<RowStream> openStream(bool rowByRow);

    // Sends queries of one connection as one group of their own, with
    // settings in force for them alone (ServerSession::sendWithSettings);
    // each query's rows as its openStream gives them, in the same order.
    static std::vector<std::shared_ptr<RowStream>> openStreamsWith(
        const std::vector<SessionSetting>& settings, const std::vector<std::pair<TFDQuery*, bool>>& rowByRowQueries);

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
