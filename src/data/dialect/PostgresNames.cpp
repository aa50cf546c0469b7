#include "PostgresNames.h"

#include <QSet>

namespace r08::dialect {

namespace {

// Key words that PostgreSQL does not accept as a column or table name
// unquoted. Those that are values of their own (current_date, session_user,
// true, ...) are left out: written bare they keep that meaning.
bool isPostgresReserved(const QString& lowerName)
{
    static const QSet<QString> words = {
        "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric",
        "authorization", "binary", "both", "case", "cast", "check", "collate", "collation",
        "column", "concurrently", "constraint", "create", "cross", "default", "deferrable",
        "desc", "distinct", "do", "else", "end", "except", "fetch", "for", "foreign", "freeze",
        "from", "full", "grant", "group", "having", "ilike", "in", "initially", "inner",
        "intersect", "into", "is", "isnull", "join", "lateral", "leading", "left", "like", "limit",
        "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order", "outer",
        "overlaps", "placing", "primary", "references", "returning", "right", "select", "similar",
        "some", "symmetric", "table", "tablesample", "then", "to", "trailing", "union", "unique",
        "user", "using", "variadic", "verbose", "when", "where", "window", "with"};
    return words.contains(lowerName);
}

bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Only ASCII letters fold, as PostgreSQL folds names in a UTF-8 database.
QString foldToLower(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        if (isAsciiUpper(c))
            c = QChar(c.unicode() + 32);
    return folded;
}

// A quoted Oracle name that Oracle would also have stored for the name
// written unquoted: letters in upper case, digits, _, $ and #.
bool isUpperCaseOrdinaryName(const QString& name)
{
    if (name.isEmpty() || !name.front().isLetter())
        return false;
    for (const QChar c : name) {
        const bool allowed = c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
        if (!allowed || c.isLower())
            return false;
    }
    return true;
}

// PostgreSQL reads it unquoted as the same name: letters (any non-ASCII
// character counts as one), digits, _ and $, not starting with a digit or $.
bool isPlainPostgresName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!(isAsciiUpper(first) || isAsciiLower(first) || first == u'_' || first.unicode() >= 0x80))
        return false;
    for (const QChar c : name) {
        const bool allowed = isAsciiUpper(c) || isAsciiLower(c) || isAsciiDigit(c) || c == u'_'
                             || c == u'$' || c.unicode() >= 0x80;
        if (!allowed)
            return false;
    }
    return true;
}

// "name", or U&"..." when the name holds a character that Qt's placeholder
// handling would take for a bind position outside single quotes.
QString quoted(const QString& name)
{
    if (!name.contains(u'?') && !name.contains(u':'))
        return u'"' + name + u'"';
    QString escaped;
    for (const QChar c : name) {
        if (c == u'?' || c == u':' || c == u'\\')
            escaped += QStringLiteral("\\%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return QStringLiteral("U&\"") + escaped + u'"';
}

} // namespace

QString postgresName(const Identifier& name)
{
    if (name.quoted) {
        if (isUpperCaseOrdinaryName(name.text))
            return quoted(name.text.toLower());
        return quoted(name.text);
    }
    const QString folded = foldToLower(name.text);
    if (isPlainPostgresName(name.text) && !isPostgresReserved(folded))
        return name.text;
    return quoted(folded);
}

QString postgresPath(const NamePath& path)
{
    QString text;
    for (const Identifier& part : path) {
        if (!text.isEmpty())
            text += u'.';
        text += postgresName(part);
    }
    return text;
}

QString postgresFunctionName(const NamePath& path)
{
    auto part = [](const Identifier& id) {
        if (!id.quoted || isUpperCaseOrdinaryName(id.text))
            return foldToLower(id.text);
        return id.text;
    };
    auto write = [](const QString& name) {
        return isPlainPostgresName(name) && name == foldToLower(name) ? name : quoted(name);
    };
    if (path.size() == 3)
        return write(part(path[0])) + u'.' + write(part(path[1]) + QStringLiteral("__") + part(path[2]));
    QString text;
    for (const Identifier& id : path) {
        if (!text.isEmpty())
            text += u'.';
        text += write(part(id));
    }
    return text;
}

QString oracleName(const Identifier& name)
{
    return name.quoted ? name.text : name.text.toUpper();
}

QString stringLiteral(const QString& value)
{
    QString text = value;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

} // namespace r08::dialect
