// The dialect adapter (lexer, parser, outer-join rewrite, printer): any text
// either translates or fails with a TranslationError; any other exception,
// a crash, a hang or a stack overflow is a fault. The bind names of a text
// never throw, and the pass-through form keeps the text.
#include "FuzzSupport.h"

#include "Translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace r08::dialect;
    if (size == 0)
        return 0;
    const bool pretty = data[0] & 1;
    const QString text = r08::fuzz::textOf(data + 1, size - 1);
    try {
        const Translation translation = translateToPostgres(text, {{}, pretty});
        for (const Statement& statement : translation.statements)
            r08::fuzz::require(statement.pieces.size() == qsizetype(statement.placeholders.size()) + 1,
                               "a statement has one piece more than it has placeholders");
    } catch (const TranslationError&) {
    }
    (void)parameterNames(text);
    const Translation kept = passThrough(text);
    r08::fuzz::require(kept.statements.size() == 1, "pass-through gives one statement");
    return 0;
}
