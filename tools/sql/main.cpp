// r08-sql: tools for a DBA who checks the suite database against the module.
//
//   r08-sql translate             Oracle text on stdin -> PostgreSQL text on stdout
//   r08-sql query --settings FILE [--company N] [--param NAME=KIND:VALUE]... [--setup FILE]
//                                 run the Oracle query on stdin, print CSV
//   r08-sql text NAME             print the Oracle text of a report query
#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == u"translate")
        return r08::sqltool::runTranslate(arguments);
    if (command == u"query")
        return r08::sqltool::runQuery(arguments);
    if (command == u"text")
        return r08::sqltool::runText(arguments);
    QTextStream(stderr) << "uso: r08-sql translate | query --settings ARQUIVO [...] | text NOME\n";
    return 2;
}
