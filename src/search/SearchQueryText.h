#pragma once

#include <QString>
#include <QStringList>

namespace r08 {
class StringList;
}

namespace r08::search {

// The query text a search dialog runs: the caller's statement inside a
// wrapper, then two marker lines. The markers are comments, so the server
// ignores them; the dialogs find them to put a search condition after the
// first and a sort order after the second:
//
//   SELECT T.*  FROM (
//   <the caller's statement>
//   ) T
//   /* Clausula WHERE */
//   WHERE Upper("Descrição") LIKE '%CAMARA%'
//   /* Clausula ORDER BY */
//   ORDER BY "Código"

extern const QString kWhereMarker;    // "/* Clausula WHERE */"
extern const QString kOrderByMarker;  // "/* Clausula ORDER BY */"

// The wrapper's lines: head, the statement as one line, tail, and the two
// markers.
QStringList wrappedStatement(const QString& head, const QString& statement, const QString& tail);

// Replaces whatever stands between the last WHERE marker and the last ORDER
// BY marker with `condition` (the marker kept above it). A text without the
// WHERE marker gets it again just above the ORDER BY marker (at the end when
// that is missing too).
void placeCondition(StringList& text, const QString& condition);

// Replaces the last ORDER BY marker and everything after it with the marker
// and "ORDER BY " + the column as a quoted identifier; a text without the
// marker gets both at its end.
void placeOrderBy(StringList& text, const QString& column);

} // namespace r08::search
