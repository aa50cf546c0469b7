#pragma once

#include <QString>

namespace r08 {

class TFDQuery;

// Every occurrence of `search` in `text` replaced, left to right, without
// searching a replacement again; an empty search text changes nothing.
QString SubstituiTexto(const QString& text, const QString& search, const QString& replacement);

// Replaces `search` by `replacement` in each line of the query's SQL text.
void SubstituiNoSQL(TFDQuery& query, const QString& search, const QString& replacement);

} // namespace r08
