#include "Translator.h"

#include "Lexer.h"
#include "Parser.h"
#include "PostgresPrinter.h"
#include "SetRole.h"

namespace r08::dialect {

namespace {

// Enough for every text of the module and the searches of a long session;
// a translation costs well under a millisecond when it falls out.
constexpr size_t kCacheCapacity = 512;

// SET ROLE ... IDENTIFIED BY, ALTER USER ... IDENTIFIED BY: such a text is
// never cached, and errors about it never quote it.
bool mayCarryPassword(const QString& text)
{
    return text.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive);
}

Translation translateStatement(const QString& text, bool pretty)
{
    const std::vector<Token> tokens = Lexer(text).tokenize();
    SqlStatement statement = Parser(text, tokens).parseStatement();
    return PostgresPrinter(text, tokens, pretty).print(statement);
}

} // namespace

Translator::Translator() : cache_(kCacheCapacity) {}

std::shared_ptr<const Translation> Translator::toPostgres(const QString& oracleText, const SetRoleRule& setRole)
{
    if (auto cached = cache_.find(oracleText))
        return cached;
    auto translation = std::make_shared<const Translation>(translateToPostgres(oracleText, {setRole}));
    if (!mayCarryPassword(oracleText))
        cache_.insert(oracleText, translation);
    return translation;
}

Translator& Translator::instance()
{
    static Translator translator;
    return translator;
}

Translation translateToPostgres(const QString& oracleText, const TranslateOptions& options)
{
    if (!mayCarryPassword(oracleText))
        return translateStatement(oracleText, options.pretty);
    const std::vector<Token> leading = Lexer(oracleText).tokenizeLeniently();
    if (isSetRole(leading))
        return translateSetRole(oracleText, leading, options.setRole);
    try {
        return translateStatement(oracleText, options.pretty);
    } catch (const TranslationError& error) {
        throw TranslationError::at(oracleText, error.offset(),
                                   QStringLiteral("comando com senha que não pôde ser lido"));
    }
}

} // namespace r08::dialect
