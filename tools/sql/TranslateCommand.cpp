// r08-sql translate [--pretty] [--session]: reads an Oracle text on standard
// input and prints its PostgreSQL translation, each statement ended by ";",
// with the suite's session rules (role policy, planner settings) as the
// module's connections use them. Bind parameters stay ":NAME" as written, so
// a DBA can paste the result into psql after "\set NAME value". A password
// (SET ROLE ... IDENTIFIED BY) is never printed: psql's :'role_password'
// stands in its place (psql then writes the password into the statement's
// text, which the module itself never does). Statements that must take
// effect together are printed between BEGIN and COMMIT.
#include "Commands.h"

#include "CommandLine.h"
#include "SuiteSessionRules.h"
#include "dialect/Translator.h"

#include <QFile>
#include <QTextStream>

namespace r08::sqltool {

namespace {

struct TranslateOptions {
    bool pretty = false;   // one clause per line
    bool session = false;  // first what every session runs: helpers, settings
};

TranslateOptions parseTranslateOptions(const QStringList& arguments)
{
    TranslateOptions options;
    cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString argument = reader.next();
        if (argument == u"--pretty")
            options.pretty = true;
        else if (argument == u"--session")
            options.session = true;
        else
            cli::rejectArgument(argument);
    }
    return options;
}

QString psqlMarker(const dialect::Placeholder& placeholder)
{
    if (placeholder.fixedValue)
        return QStringLiteral(":'%1'").arg(placeholder.name);
    return u':' + placeholder.name;
}

int runTranslate(const TranslateOptions& options)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        QTextStream(stderr) << "r08-sql translate: não foi possível ler a entrada padrão\n";
        return 1;
    }
    const QString text = QString::fromUtf8(input.readAll());
    QTextStream out(stdout);
    try {
        const SessionRules rules = session::suiteSessionRules();
        const dialect::Translation translation =
            dialect::translateToPostgres(text, {rules.setRole, options.pretty});
        if (options.session)
            for (const QString& statement : dialect::postgresSessionSetup() + rules.postgresSetup)
                out << statement << ";\n";
        if (translation.oneTransaction)
            out << "BEGIN;\n";
        for (const dialect::Statement& statement : translation.statements)
            out << statement.compose(psqlMarker) << ";\n";
        if (translation.oneTransaction)
            out << "COMMIT;\n";
    } catch (const dialect::TranslationError& error) {
        QTextStream(stderr) << "r08-sql translate: " << error.message() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

Command translateCommand(const QStringList& arguments)
{
    return [options = parseTranslateOptions(arguments)] { return runTranslate(options); };
}

} // namespace r08::sqltool
