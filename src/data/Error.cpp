/*
 * Builds the error types. The base keeps the message as a QString and hands a UTF-8 copy to
 * std::runtime_error for what().
 */
#include "Error.h"

namespace r08 {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

DatabaseError::DatabaseError(const QString& message, const QString& sqlState)
    : Error(message), sqlState_(sqlState)
{
}

ConnectionLostError::ConnectionLostError()
    : DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida: o servidor encerrou a sessão ou "
                                   "deixou de responder. Tente de novo; a próxima execução reconecta."))
{
}

} // namespace r08
