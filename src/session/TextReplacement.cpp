#include "TextReplacement.h"

#include "Query.h"

namespace r08 {

QString SubstituiTexto(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + search.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

void SubstituiNoSQL(TFDQuery& query, const QString& search, const QString& replacement)
{
    QStringList lines = query.sql().lines();
    if (lines.isEmpty())
        return;
    for (QString& line : lines)
        line = SubstituiTexto(line, search, replacement);
    query.sql().setLines(lines);
}

} // namespace r08
