// r08-sql query: runs an Oracle query through the module's own session (the
// shared data module, so the role, language and company set-up runs) and
// prints its rows as CSV.
#include "Commands.h"

#include "CommandLine.h"
#include "CsvText.h"
#include "Error.h"
#include "GlobalLibrary.h"
#include "Query.h"
#include "SettingsText.h"

#include <QFile>
#include <optional>
#include <QTextStream>

namespace r08::sqltool {

namespace {

// Holds what `r08-sql query` was given; params stay in command-line order and are bound one by one
// by bindParameter.
struct QueryOptions {
    QString settingsFile;
    QString setupFile;
    std::optional<double> company;
    QStringList params;
};

// Options may come in any order: a repeated --settings, --setup or --company keeps the last value,
// while each --param is added to the list, and anything else goes to rejectArgument.
QueryOptions parseQueryOptions(const QStringList& arguments)
{
    QueryOptions options;
    cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.next();
        if (option == u"--settings") {
            options.settingsFile = reader.valueOf(option);
        } else if (option == u"--setup") {
            options.setupFile = reader.valueOf(option);
        } else if (option == u"--param") {
            options.params << reader.valueOf(option);
        } else if (option == u"--company") {
            options.company = reader.numberOf(option);
        } else {
            cli::rejectArgument(option);
        }
    }
    // Checked only after the loop, so --settings is required wherever it appears.
    if (options.settingsFile.isEmpty())
        throw cli::UsageError(QStringLiteral("informe --settings ARQUIVO"));
    return options;
}

// Returns the whole file as bytes; a file that cannot be opened throws Error naming the path and
// the reason.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("não foi possível ler %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// "NAME=num:V", "NAME=date:YYYY-MM-DD" or "NAME=text:V".
void bindParameter(TFDQuery& query, const QString& spec)
{
    // The colon is searched only after the "=", so "T=text:a:b" gives name "T", kind "text" and
    // value "a:b"; "N=num:3.5" gives eq 1, colon 5, name "N", kind "num", value "3.5".
    const qsizetype eq = spec.indexOf(u'=');
    const qsizetype colon = spec.indexOf(u':', eq + 1);
    // An empty name ("=num:1"), no "=" at all, or no colon after it are all rejected here.
    if (eq <= 0 || colon < 0)
        throw Error(QStringLiteral("parâmetro mal escrito (use NOME=num:V, NOME=date:AAAA-MM-DD "
                                   "ou NOME=text:V): %1").arg(spec));
    const QString name = spec.left(eq);
    const QString kind = spec.mid(eq + 1, colon - eq - 1);
    const QString value = spec.mid(colon + 1);
    // A name the query text does not declare fails here, before the query is opened.
    TFDParam* param = query.params().findParam(name);
    if (!param)
        throw Error(QStringLiteral("a consulta não tem o parâmetro %1").arg(name));
    if (kind == u"num") {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("%1 não é um número: %2").arg(name, value));
        param->setAsFloat(number);
    } else if (kind == u"date") {
        // Only the exact yyyy-MM-dd form parses; anything else gives an invalid date and throws.
        const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            throw Error(QStringLiteral("%1 não é uma data AAAA-MM-DD: %2").arg(name, value));
        param->setAsDate(date);
    } else if (kind == u"text") {
        param->setAsString(value);
    } else {
        throw Error(QStringLiteral("tipo de parâmetro desconhecido '%1' (use num, date ou text)").arg(kind));
    }
}

// Statements of a setup file: Oracle texts separated by lines holding only "/".
QStringList setupStatements(const QString& text)
{
    // Lines build up the current statement with their line breaks; a line that is only "/" ends
    // it.
    QStringList statements;
    QString current;
    for (const QString& line : StringList::splitLines(text)) {
        if (line.trimmed() == u"/") {
            if (!current.trimmed().isEmpty())
                statements << current;
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    // Text after the last "/" still counts as a statement; blank ones are dropped everywhere.
    if (!current.trimmed().isEmpty())
        statements << current;
    return statements;
}

QString cellText(const TField& field)
{
    // A null and an empty string both become an empty cell, so the CSV cannot tell them apart.
    if (field.isNull())
        return {};
    return isDateTimeType(field.dataType()) ? field.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                            : field.asString();
}

// Headings are quoted like values: a quoted alias may hold a comma.
void printCsv(TFDQuery& query, QTextStream& out)
{
    out << csvLine(query.fieldNames()) << '\n';
    // Rows are read from the first one, whatever position open left the cursor at.
    for (query.first(); !query.eof(); query.next()) {
        QStringList cells;
        for (int i = 0; i < query.fieldCount(); ++i)
            cells << cellText(query.field(i));
        out << csvLine(cells) << '\n';
    }
}

void runQuery(const QueryOptions& options, QTextStream& out)
{
    TGlobal_Library library;

    // Settings are applied before the connection opens; the company is set only after it is open.
    module::applySettingsText(*library.DBXConnection, readFile(options.settingsFile));
    library.DBXConnection->open();
    if (options.company)
        library.SetEmpresa(*options.company);
    if (!options.setupFile.isEmpty()) {
        for (const QString& statement : setupStatements(QString::fromUtf8(readFile(options.setupFile)))) {
            // Each setup statement runs on its own query, in file order, before the main query is
            // read.
            TFDQuery setup(nullptr, library.DBXConnection);
            setup.sql().setText(statement);
            setup.execSQL();
        }
    }
    // The query text comes from standard input, read whole, after setup is done.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw Error(QStringLiteral("não foi possível ler a consulta da entrada padrão"));
    TFDQuery query(nullptr, library.DBXConnection);
    query.sql().setText(QString::fromUtf8(input.readAll()));
    for (const QString& spec : options.params)
        bindParameter(query, spec);
    // Opened only once every --param has been bound.
    query.open();
    printCsv(query, out);
}

int runQuery(const QueryOptions& options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        runQuery(options, out);
        return 0;
    } catch (const std::exception& e) {
        // Rows already written go out before the error message, so partial CSV precedes it.
        out.flush();
        err << "r08-sql: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

} // namespace

Command queryCommand(const QStringList& arguments)
{
    // Options are parsed now, so usage errors surface when the command is built, before it runs.
    return [options = parseQueryOptions(arguments)] { return runQuery(options); };
}

} // namespace r08::sqltool
