#pragma once

#include "Syntax.h"

#include <QStringView>

namespace r08::dialect {

// Rewrites Oracle's (+) outer joins of one SELECT block as LEFT JOINs.
//
// Each WHERE condition that marks columns of one table with (+) (on either
// side of the comparison) joins that table to the tables the condition also
// names: the table leaves its place in the comma-separated FROM list and is
// attached, LEFT JOIN ... ON those conditions, after them. Tables that one
// outer table needs from two places of the list are brought together with
// CROSS JOIN first. Every other condition stays in WHERE, so a plain filter
// on an outer table still removes the rows it rejects, as on Oracle. The
// rest of the FROM list keeps its order. Sub-queries are blocks of their own.
//
// Throws TranslationError for what Oracle refuses too: (+) under OR, two
// outer tables in one condition, tables outer-joined to each other, a (+)
// column that names no table of the FROM list.
void rewriteOuterJoins(Select& select, QStringView source);

// True when the expression (not its sub-queries) has a column marked (+).
bool hasOuterJoinMark(const Expr& expr);

} // namespace r08::dialect
