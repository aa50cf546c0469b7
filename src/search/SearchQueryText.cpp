/*
 * Edits a search dialog's query text line by line, finding the WHERE and ORDER BY marker lines by
 * their last occurrence, so both functions can run again on text they have already changed.
 */
#include "SearchQueryText.h"

#include "SearchCondition.h"
#include "StringList.h"

namespace r08::search {

const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

namespace {

// Index of the last line that holds the marker, or -1.
int lastLineWith(const StringList& text, const QString& marker)
{
    for (int i = text.count() - 1; i >= 0; --i)
        if (text.at(i).contains(marker))
            return i;
    return -1;
}

} // namespace

QStringList wrappedStatement(const QString& head, const QString& statement, const QString& tail)
{
    return {head, statement, tail, kWhereMarker, kOrderByMarker};
}

void placeCondition(StringList& text, const QString& condition)
{
    const int orderBy = lastLineWith(text, kOrderByMarker);
    int where = lastLineWith(text, kWhereMarker);
    const int end = orderBy >= 0 ? orderBy : text.count();
    if (where < 0 || where > end)
        where = end;
    // The loop also removes the WHERE marker itself. For example, head, statement, tail, WHERE
    // marker (3) and ORDER BY marker (4) give end 4: index 3 is removed once, then the marker and
    // the condition go in at 3 and 4, which pushes the ORDER BY marker to 5.
    for (int i = where; i < end; ++i)
        text.removeAt(where);
    text.insert(where, kWhereMarker);
    text.insert(where + 1, condition);
}

void placeOrderBy(StringList& text, const QString& column)
{
    const int orderBy = lastLineWith(text, kOrderByMarker);
    if (orderBy >= 0) {
        // Removing at the same index drops the marker and every line after it, so the two appended
        // lines become the text's new end.
        while (text.count() > orderBy)
            text.removeAt(orderBy);
    }
    text.add(kOrderByMarker);
    text.add(QStringLiteral("ORDER BY ") + quotedIdentifier(column));
}

} // namespace r08::search
