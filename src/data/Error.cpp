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

} // namespace r08
