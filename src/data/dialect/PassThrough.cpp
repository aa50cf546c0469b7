// Bind parameters of a text without translating it.
#include "Lexer.h"
#include "Translator.h"

namespace r08::dialect {

namespace {

// This finds the first token that is not '(' and is true only if it is SELECT or WITH. A list that
// is empty or holds only '(' gives false.
bool startsQuery(const std::vector<Token>& tokens)
{
    for (const Token& token : tokens) {
        if (token.isSymbol(QLatin1StringView("(")))
            continue;
        return token.isWord(QLatin1StringView("SELECT")) || token.isWord(QLatin1StringView("WITH"));
    }
    return false;
}

} // namespace

Translation passThrough(const QString& oracleText)
{
    const std::vector<Token> tokens = Lexer(oracleText).tokenizeLeniently();
    Statement statement;
    qsizetype pieceStart = 0;
    for (const Token& token : tokens) {
        if (token.kind != TokenKind::Bind)
            continue;
        // Each bind splits the text: "a :x b" gives the pieces "a " and " b" with one placeholder
        // between them.
        statement.pieces.append(oracleText.mid(pieceStart, token.offset - pieceStart));
        statement.placeholders.push_back(Placeholder{token.text, std::nullopt});
        // The next piece starts after the bind token, so the bind's own text is not kept in any
        // piece.
        pieceStart = token.end();
    }
    // The rest of the text is always appended, so n binds give n + 1 pieces.
    statement.pieces.append(oracleText.mid(pieceStart));
    statement.returnsRows = startsQuery(tokens);
    return Translation{{std::move(statement)}};
}

QStringList parameterNames(const QString& oracleText)
{
    QStringList names;
    for (const Token& token : Lexer(oracleText).tokenizeLeniently())
        if (token.kind == TokenKind::Bind && !names.contains(token.text, Qt::CaseInsensitive))
            names.append(token.text);
    return names;
}

} // namespace r08::dialect
