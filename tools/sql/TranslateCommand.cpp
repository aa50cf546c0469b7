#include "Commands.h"

#include <QTextStream>

namespace r08::sqltool {

int runTranslate(const QStringList&)
{
    QTextStream(stderr) << "r08-sql: comando ainda não disponível\n";
    return 2;
}

} // namespace r08::sqltool
