// The legend splitter: any summary text splits into items, no more than the
// text has characters plus one; an unquoted item holds no blank and no
// comma; reading an item as a code either gives a number or fails with a
// conversion error, never anything else.
#include "FuzzSupport.h"

#include "Error.h"
#include "Field.h"
#include "LegendStaging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace r08;
    const QString text = fuzz::textOf(data, size);
    const QStringList items = splitDelimitedText(text);
    fuzz::require(items.size() <= text.size() + 1, "no more items than characters", text);
    const bool quoted = text.contains(u'"');
    for (const QString& item : items) {
        if (!quoted) {
            fuzz::require(!item.contains(u','), "an unquoted item holds no comma", item);
            for (QChar c : item)
                fuzz::require(c.unicode() > u' ', "an unquoted item holds no blank", item);
        }
        try {
            (void)value::parseInt32(item);
        } catch (const ConversionError&) {
        }
    }
    return 0;
}
