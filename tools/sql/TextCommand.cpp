// r08-sql text NAME: prints the Oracle text the report window holds for the
// query NAME (Q_Relatorio, Q_Classificado, ..., Q_Parametros for the company
// switches, Pesquisa_Camara for a pick list), so that it can be read or piped
// into `r08-sql query`. The summary's chamber placeholder is printed as
// designed, a comment; so are the pick lists' marks where the company code
// and the date go, which leave those texts to be completed before they run.
#include "Commands.h"

#include "ReportQueries.h"

#include <QTextStream>

namespace r08::sqltool {

int runText(const QStringList& arguments)
{
    const std::optional<QString> text =
        arguments.size() == 1 ? report_sql::byName(arguments.first()) : std::nullopt;
    if (!text) {
        QTextStream err(stderr);
        if (arguments.size() == 1)
            err << "r08-sql text: consulta desconhecida: " << arguments.first() << '\n';
        err << "uso: r08-sql text NOME, com NOME entre: " << report_sql::names().join(u", ") << '\n';
        return 2;
    }
    QTextStream(stdout) << *text;
    return 0;
}

} // namespace r08::sqltool
