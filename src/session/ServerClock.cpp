/*
 * Runs the server-clock query on the given connection and turns its Data column into a day count,
 * closing the query before returning.
 */
#include "ServerClock.h"

#include "FormatSettings.h"
#include "Query.h"
#include "SessionQueries.h"

namespace r08 {

double GetDataHoraServidor(TFDConnection* connection)
{
    TFDQuery query(nullptr, connection);
    query.sql().setText(session_sql::getDataHoraServidor());
    query.open();
    const double now = dateTimeToDays(query.fieldByName(QStringLiteral("Data")).asDateTime());
    query.close();
    return now;
}

} // namespace r08
