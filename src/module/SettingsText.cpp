/*
 * Decodes the host's settings text once into a list of lines, then copies four of its values into
 * the main connection's parameter list, each under the name the connection uses.
 */
#include "SettingsText.h"

#include "Connection.h"
#include "StringList.h"

namespace r08::module {

void applySettingsText(TFDConnection& connection, const QByteArray& settings)
{
    const StringList lines(StringList::splitLines(QString::fromLocal8Bit(settings)));
    StringList& params = connection.params();
    params.setValue(QStringLiteral("Database"), lines.value(QStringLiteral("SERVER NAME")).trimmed());
    params.setValue(QStringLiteral("User_Name"), lines.value(QStringLiteral("USER NAME")).trimmed());
    params.setValue(QStringLiteral("Password"), lines.value(QStringLiteral("PASSWORD")).trimmed());
    // Unlike the three values above, this one is not trimmed, so blanks around it reach the
    // parameter.
    params.setValue(QStringLiteral("DEFAULT COMPANY"), lines.value(QStringLiteral("DEFAULT COMPANY")));
}

} // namespace r08::module
