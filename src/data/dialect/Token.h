#pragma once

#include <QLatin1StringView>
#include <QString>

namespace r08::dialect {

enum class TokenKind {
    Word,        // an unquoted name or keyword, as written
    QuotedName,  // "name": text holds what stands between the quotes
    String,      // 'text': text holds the value, quotes undoubled
    Number,      // as written
    Bind,        // :name: text holds the name without the colon
    Symbol,      // operators and punctuation
    End,         // after the last token
};

// One lexical unit of an Oracle SQL text.
struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    int offset = 0;          // where it starts in the source text
    int length = 0;          // how many characters of the source it covers
    bool spaceBefore = false;  // blanks or a comment stand before it

    // A keyword or name written without quotes, compared without regard to case.
    bool isWord(QLatin1StringView word) const
    {
        return kind == TokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QLatin1StringView symbol) const
    {
        return kind == TokenKind::Symbol && text == symbol;
    }
    int end() const { return offset + length; }
};

} // namespace r08::dialect
