#pragma once

#include "Token.h"

#include <QStringView>

#include <vector>

namespace r08::dialect {

// Splits an Oracle SQL text into tokens: names, quoted names, string
// literals (also q'[...]' and N'...'), numbers, bind parameters (:name),
// operators and punctuation. Comments and blanks separate tokens and are
// dropped.
class Lexer {
public:
    explicit Lexer(QStringView text) : text_(text) {}

    // Every token, the last one of kind End. Throws TranslationError at the
    // first character that starts no token, or at an unterminated string,
    // quoted name or comment.
    std::vector<Token> tokenize();

    // The tokens before the first fault (then without the End token); never
    // throws. For callers that only look for bind parameters.
    std::vector<Token> tokenizeLeniently();

private:
    // Reads the next token into `token`; false at the end of the text.
    bool next(Token& token);
    bool skipBlanksAndComments();
    void readQuoted(Token& token, QChar quote, TokenKind kind);
    void readAlternativeQuoted(Token& token);
    void readNumber(Token& token);
    void readWord(Token& token);
    void readBind(Token& token);
    void readSymbol(Token& token);
    [[noreturn]] void fail(int offset, const QString& message) const;

    QStringView text_;
    qsizetype pos_ = 0;
};

// True for the characters that may continue an unquoted Oracle name.
bool isNameCharacter(QChar c);

} // namespace r08::dialect
