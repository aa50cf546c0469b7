// r08-sql text NAME: prints the Oracle text the report window holds for the
// query NAME (Q_Relatorio, Q_Classificado, ..., Q_Parametros for the company
// switches, Pesquisa_Camara for a pick list), so that it can be read or piped
// into `r08-sql query`. The summary's chamber placeholder is printed as
// designed, a comment; so are the pick lists' marks where the company code
// and the date go, which leave those texts to be completed before they run.
#include "Commands.h"

#include "CommandLine.h"
#include "ReportQueries.h"

#include <QTextStream>

namespace r08::sqltool {

Command textCommand(const QStringList& arguments)
{
    cli::ArgumentReader reader(arguments);
    if (reader.atEnd())
        throw cli::UsageError(QStringLiteral("informe o NOME da consulta"));
    const QString name = reader.next();
    if (cli::isOption(name))
        cli::rejectArgument(name);
    if (!reader.atEnd())
        cli::rejectArgument(reader.next());
    const std::optional<QString> text = report_sql::byName(name);
    if (!text)
        throw cli::UsageError(QStringLiteral("consulta desconhecida: %1").arg(name));
    return [text = *text] {
        QTextStream(stdout) << text;
        return 0;
    };
}

} // namespace r08::sqltool
