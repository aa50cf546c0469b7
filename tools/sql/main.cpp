// r08-sql: tools for a DBA who checks the suite database against the module.
//
//   r08-sql translate             Oracle text on stdin -> PostgreSQL text on stdout
//   r08-sql query --settings FILE [--company N] [--param NAME=KIND:VALUE]... [--setup FILE]
//                                 run the Oracle query on stdin, print CSV
//   r08-sql text NAME             print the Oracle text of a report query
#include "Commands.h"

#include "CommandLine.h"
#include "ReportQueries.h"

#include <QCoreApplication>

namespace {

using namespace r08;

QString usageText()
{
    return QStringLiteral(
               "uso: r08-sql translate [--pretty] [--session] < TEXTO.sql\n"
               "     r08-sql query --settings ARQUIVO [--company N] [--setup ARQUIVO]\n"
               "                   [--param NOME=num:V|date:AAAA-MM-DD|text:V]... < CONSULTA.sql\n"
               "     r08-sql text NOME\n"
               "     r08-sql --help\n"
               "\n"
               "  translate  texto Oracle na entrada padrão, texto PostgreSQL na saída padrão\n"
               "             (--pretty: uma cláusula por linha; --session: antes, o que toda\n"
               "             sessão do módulo executa)\n"
               "  query      executa a consulta Oracle da entrada padrão pela sessão do módulo\n"
               "             e imprime as linhas em CSV (--setup: comandos Oracle a executar\n"
               "             antes, separados por linhas só com \"/\")\n"
               "  text       imprime o texto Oracle de uma consulta do relatório; NOME entre:\n"
               "             %1\n")
        .arg(report_sql::names().join(QStringLiteral(", ")));
}

sqltool::Command parseCommand(const QStringList& arguments)
{
    cli::ArgumentReader reader(arguments);
    if (reader.atEnd())
        throw cli::UsageError(QStringLiteral("informe o comando: translate, query ou text"));
    const QString command = reader.next();
    const QStringList rest = arguments.mid(1);
    if (command == u"translate")
        return sqltool::translateCommand(rest);
    if (command == u"query")
        return sqltool::queryCommand(rest);
    if (command == u"text")
        return sqltool::textCommand(rest);
    if (cli::isOption(command))
        cli::rejectArgument(command);
    throw cli::UsageError(QStringLiteral("comando desconhecido: %1").arg(command));
}

} // namespace

int main(int argc, char** argv)
{
    sqltool::Command command;
    const cli::Usage usage(QStringLiteral("r08-sql"), usageText());
    if (const auto exit = usage.parse([&] { command = parseCommand(cli::arguments(argc, argv)); }))
        return *exit;
    QCoreApplication app(argc, argv);
    return command();
}
