/*
 * Gives a system variable's text without a generation: the current date and time in its pattern,
 * and zeros for page values.
 */
#include "TppSystemVariable.h"

#include "FormatSettings.h"

namespace r08 {

QString TppSystemVariable::text() const
{
    switch (varType_) {
    case vtPrintDateTime:
        return formatDateTime(dateTimeFormat(), QDateTime::currentDateTime());
    case vtPageNo:
    case vtPageCount:
        return QStringLiteral("0");
    case vtPageNoDesc:
        return QStringLiteral("Página 0 de 0");
    }
    return {};
}

} // namespace r08
