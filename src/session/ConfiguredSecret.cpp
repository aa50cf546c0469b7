/*
 * Reads a required secret from the environment and raises an Error that names only the variable
 * when the value is unset or empty.
 */
#include "ConfiguredSecret.h"

#include "Error.h"

namespace r08::session {

QString configuredSecret(const QString& variable, const QString& what)
{
    const QString value = qEnvironmentVariable(variable.toLatin1().constData());
    if (value.isEmpty())
        throw Error(QStringLiteral("%1 não está configurada: defina a variável de ambiente %2")
                        .arg(what, variable));
    return value;
}

} // namespace r08::session
