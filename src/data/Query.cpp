/*
 * TFDQuery hands its work to the ServerSession of its connection. Row reads go through fetchRows,
 * statements through execute and executeEach, and streamed reads through send, sendEach and
 * sendWithSettings. Every path first goes through checkedConnection, which throws when no
 * connection is set. A change to the SQL text closes the dataset and rebuilds the parameters from
 * the names the dialect finds in it.
 */
#include "Query.h"

#include "Connection.h"
#include "Error.h"
#include "RowStream.h"
#include "ServerSession.h"
#include "dialect/Translator.h"

namespace r08 {

TFDQuery::TFDQuery(QObject* parent, TFDConnection* connection)
    : TDataSet(parent), connection_(connection)
{
    // The hook captures this; it belongs to sql_, a member, so it cannot run after the query is
    // gone.
    sql_.setOnChange([this] { sqlChanged(); });
}

TFDQuery::~TFDQuery() = default;

void TFDQuery::setConnection(TFDConnection* connection)
{
    // Closes first so that no open rows stay attached to the previous connection.
    close();
    connection_ = connection;
}

void TFDQuery::sqlChanged()
{
    close();
    // Parameter names come from the ":name" marks of the text; values of names that remain survive
    // the rebuild.
    params_.rebuild(dialect::parameterNames(sql_.text()));
}

TFDConnection& TFDQuery::checkedConnection() const
{
    // The message names the query by its objectName, or by the class name when that is empty.
    if (!connection_)
        throw Error(QStringLiteral("%1: nenhuma conexão definida")
                        .arg(objectName().isEmpty() ? QStringLiteral("TFDQuery") : objectName()));
    return *connection_;
}

RowSet TFDQuery::fetchRows()
{
    TFDConnection& connection = checkedConnection();
    // The connection's mapping rules decide the field types of the rows read.
    return connection.session().query(sql_.text(), params_, connection.mapRules());
}

void TFDQuery::execSQLForEach(const std::vector<TFDParams>& valueSets)
{
    close();
    checkedConnection().session().executeEach(sql_.text(), valueSets);
}

std::shared_ptr<RowStream> TFDQuery::openStream(bool rowByRow)
{
    TFDConnection& connection = checkedConnection();
    return connection.session().send(sql_.text(), params_, connection.mapRules(), rowByRow);
}

std::vector<std::shared_ptr<RowStream>> TFDQuery::openStreamsWith(
    const std::vector<SessionSetting>& settings, const std::vector<std::pair<TFDQuery*, bool>>& rowByRowQueries)
{
    // An empty list sends nothing and returns no streams.
    if (rowByRowQueries.empty())
        return {};
    // The first query's connection is the one every other query must share; they are compared by
    // address.
    TFDConnection& connection = rowByRowQueries.front().first->checkedConnection();
    std::vector<ServerSession::Outgoing> queries;
    for (const auto& [query, rowByRow] : rowByRowQueries) {
        if (&query->checkedConnection() != &connection)
            throw Error(QStringLiteral("As consultas enviadas juntas devem ser da mesma conexão"));
        // Only a pointer to each query's parameters is stored, so the queries must stay alive
        // until the send returns.
        queries.push_back({query->sql().text(), &query->params(), rowByRow});
    }
    return connection.session().sendWithSettings(settings, queries, connection.mapRules());
}

std::shared_ptr<RowStream> TFDQuery::sendForEach(const std::vector<TFDParams>& valueSets)
{
    close();
    return checkedConnection().session().sendEach(sql_.text(), valueSets);
}

void TFDQuery::execSQL()
{
    close();
    // rowsAffected_ changes only when execute returns, so after a throw it keeps the previous
    // count.
    rowsAffected_ = checkedConnection().session().execute(sql_.text(), params_);
}

} // namespace r08
