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
    sql_.setOnChange([this] { sqlChanged(); });
}

TFDQuery::~TFDQuery() = default;

void TFDQuery::setConnection(TFDConnection* connection)
{
    close();
    connection_ = connection;
}

void TFDQuery::sqlChanged()
{
    close();
    params_.rebuild(dialect::parameterNames(sql_.text()));
}

TFDConnection& TFDQuery::checkedConnection() const
{
    if (!connection_)
        throw Error(QStringLiteral("%1: nenhuma conexão definida")
                        .arg(objectName().isEmpty() ? QStringLiteral("TFDQuery") : objectName()));
    return *connection_;
}

RowSet TFDQuery::fetchRows()
{
    TFDConnection& connection = checkedConnection();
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

std::shared_ptr<RowStream> TFDQuery::sendForEach(const std::vector<TFDParams>& valueSets)
{
    close();
    return checkedConnection().session().sendEach(sql_.text(), valueSets);
}

void TFDQuery::execSQL()
{
    close();
    rowsAffected_ = checkedConnection().session().execute(sql_.text(), params_);
}

} // namespace r08
