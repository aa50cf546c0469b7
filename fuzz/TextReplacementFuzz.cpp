// SubstituiTexto and SubstituiNoSQL: input is "text NUL search NUL
// replacement". Every occurrence is replaced left to right, a replacement is
// never searched again, and an empty search changes nothing.
#include "FuzzSupport.h"

#include "Query.h"
#include "TextReplacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace r08;
    const QStringList parts = fuzz::partsOf(data, size, 3);
    const QString& text = parts[0];
    const QString& search = parts[1];
    const QString& replacement = parts[2];

    const QString replaced = SubstituiTexto(text, search, replacement);
    const QString expected = search.isEmpty() ? text : QString(text).replace(search, replacement);
    fuzz::require(replaced == expected, "SubstituiTexto replaces each occurrence once", replaced);

    TFDQuery query;
    query.sql().setText(text);
    const QStringList before = query.sql().lines();
    SubstituiNoSQL(query, search, replacement);
    const QStringList after = query.sql().lines();
    fuzz::require(after.size() == before.size(), "SubstituiNoSQL keeps the lines");
    for (qsizetype i = 0; i < before.size(); ++i)
        fuzz::require(after[i] == SubstituiTexto(before[i], search, replacement),
                      "SubstituiNoSQL replaces line by line", after[i]);
    return 0;
}
