/*
 * Flattens a run description into text: each value's line breaks become ", " and each entry
 * becomes "label: value", in entry order, joined by the separator.
 */
#include "RunDescription.h"

#include <QStringList>

namespace r08 {

QString RunDescription::oneLine(const QString& value)
{
    QString line = value;
    return line.replace(u'\n', QStringLiteral(", "));
}

QString RunDescription::summary(const QString& separator) const
{
    QStringList parts;
    for (const auto& [label, value] : entries)
        parts << label + QStringLiteral(": ") + oneLine(value);
    return parts.join(separator);
}

} // namespace r08
