/*
 * Builds the pieces of a search's WHERE line. whereLine joins the column reference and the
 * predicate, after caseValue has changed the typed text to the same case the column is folded to.
 * Literals and identifiers share one quoting helper, which doubles the quote character inside the
 * text and wraps the text in it.
 */
#include "SearchCondition.h"

namespace r08::search {

const QStringList& operatorNames()
{
    static const QStringList names{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
    };
    return names;
}

namespace {

QString enclosed(const QString& text, QChar quote)
{
    QString inner = text;
    // Example: O'Neil becomes 'O''Neil'.
    inner.replace(quote, QString(2, quote));
    return quote + inner + quote;
}

} // namespace

QString stringLiteral(const QString& text) { return enclosed(text, u'\''); }

QString quotedIdentifier(const QString& name) { return enclosed(name, u'"'); }

QString predicate(const QString& operador, const QString& valor)
{
    const QString value = valor.trimmed();
    const QString percent = QStringLiteral("%");
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + stringLiteral(percent + value + percent) + u' ';
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + stringLiteral(value + percent) + u' ';
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + stringLiteral(percent + value) + u' ';
    // Any operator other than the three LIKE names is written as given. Example: ">=" with " 10 "
    // gives >= '10' followed by a blank.
    return operador + u' ' + stringLiteral(value) + u' ';
}

QString columnReference(const QString& column, CaseOption option)
{
    const QString quoted = quotedIdentifier(column);
    switch (option) {
    case CaseOption::Upper:
        return QStringLiteral("Upper(") + quoted + u')';
    case CaseOption::Lower:
        return QStringLiteral("Lower(") + quoted + u')';
    case CaseOption::Exact:
        break;
    }
    return quoted;
}

QString caseValue(const QString& text, CaseOption option)
{
    switch (option) {
    case CaseOption::Upper:
        return text.toUpper();
    case CaseOption::Lower:
        return text.toLower();
    case CaseOption::Exact:
        break;
    }
    return text;
}

QString whereLine(const QString& column, const QString& operador, const QString& text, CaseOption option)
{
    // Example: column NOME, "Iniciado", text "jo", Upper gives WHERE Upper("NOME") LIKE 'JO%'
    // followed by a blank.
    return QStringLiteral("WHERE ") + columnReference(column, option) + u' '
           + predicate(operador, caseValue(text, option));
}

} // namespace r08::search
