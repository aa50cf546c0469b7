/*
 * Turns an Oracle SQL text into tokens in one left-to-right pass over pos_. next skips blanks and
 * comments, then chooses a reader by the first one or two characters. Each reader advances pos_
 * and sets the token's kind and text, and next then sets offset and length from where reading
 * began and stopped. Faults go through fail, which throws TranslationError carrying the offset.
 * tokenize lets that error escape, while tokenizeLeniently keeps the tokens read before it.
 */
#include "Lexer.h"

#include "Translation.h"

namespace r08::dialect {

namespace {

// Two-character operators, longest match first.
constexpr const char16_t* kTwoCharacterSymbols[] = {u"||", u"<=", u">=", u"<>", u"!=", u"^=",
                                                    u"~=", u"=>", u":=", u"::"};
// ':' and '!' are absent here, so a lone ':' not followed by a name character raises an error.
constexpr QStringView kOneCharacterSymbols = u"(),.;+-*/=<>%@";

// Only letters start a name: digits start numbers, and a leading '_', '$' or '#' reaches
// readSymbol and raises an error.
bool startsName(QChar c) { return c.isLetter(); }

// The closing delimiter of q'<open> ... <close>' quoting.
QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case u'[': return u']';
    case u'(': return u')';
    case u'{': return u'}';
    case u'<': return u'>';
    // Any other character closes itself: q'!a!' reads as a.
    default: return open;
    }
}

} // namespace

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

std::vector<Token> Lexer::tokenize()
{
    std::vector<Token> tokens;
    // The reserve is only a size estimate; the vector grows past it as needed.
    tokens.reserve(static_cast<size_t>(text_.size() / 4) + 1);
    Token token;
    while (next(token))
        tokens.push_back(token);
    // The end stands right after the last token, so that "missing ')'" is
    // reported where the text stops, not on the empty line after it.
    token = Token{};
    // For an empty text the End token sits at offset 0.
    token.offset = tokens.empty() ? 0 : tokens.back().end();
    tokens.push_back(token);
    return tokens;
}

std::vector<Token> Lexer::tokenizeLeniently()
{
    std::vector<Token> tokens;
    try {
        Token token;
        while (next(token))
            tokens.push_back(token);
    } catch (const TranslationError&) {
        // The caller wants what could be read; the fault is reported when the
        // text is translated or run.
    }
    return tokens;
}

bool Lexer::next(Token& token)
{
    token = Token{};
    // spaceBefore records whether any blank or comment came right before this token.
    token.spaceBefore = skipBlanksAndComments();
    if (pos_ >= text_.size())
        return false;
    token.offset = static_cast<int>(pos_);
    const QChar c = text_[pos_];
    const QChar after = pos_ + 1 < text_.size() ? text_[pos_ + 1] : QChar();
    // The q' and N' checks come before the name check, so q'x' is a literal, while a word such as
    // "quota" still reads as a name.
    if (c == u'\'') {
        readQuoted(token, c, TokenKind::String);
    } else if (c == u'"') {
        readQuoted(token, c, TokenKind::QuotedName);
    } else if ((c == u'q' || c == u'Q') && after == u'\'') {
        readAlternativeQuoted(token);
    } else if ((c == u'n' || c == u'N') && after == u'\'') {
        // Skips the N, and readQuoted then skips the quote; offset stays on the N, so the token's
        // length covers it.
        ++pos_;  // national character literal: the same text for PostgreSQL
        readQuoted(token, after, TokenKind::String);
    } else if (c.isDigit() || (c == u'.' && after.isDigit())) {
        readNumber(token);
    } else if (startsName(c)) {
        readWord(token);
    } else if (c == u':' && (isNameCharacter(after))) {
        readBind(token);
    } else {
        readSymbol(token);
    }
    token.length = static_cast<int>(pos_) - token.offset;
    return true;
}

bool Lexer::skipBlanksAndComments()
{
    bool skipped = false;
    while (pos_ < text_.size()) {
        const QChar c = text_[pos_];
        if (c.isSpace()) {
            ++pos_;
        } else if (c == u'-' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'-') {
            // A line comment stops at the newline, which the next pass then skips as a blank;
            // without a newline it runs to the end of the text.
            while (pos_ < text_.size() && text_[pos_] != u'\n')
                ++pos_;
        } else if (c == u'/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'*') {
            const qsizetype close = text_.indexOf(u"*/", pos_ + 2);
            if (close < 0)
                fail(static_cast<int>(pos_), QStringLiteral("comentário sem */ de fechamento"));
            pos_ = close + 2;
        } else {
            return skipped;
        }
        skipped = true;
    }
    return skipped;
}

void Lexer::readQuoted(Token& token, QChar quote, TokenKind kind)
{
    const int start = static_cast<int>(pos_);
    ++pos_;
    QString value;
    for (;;) {
        const qsizetype close = text_.indexOf(quote, pos_);
        if (close < 0) {
            // The error points at the opening quote, not at the end of the text.
            fail(start, kind == TokenKind::String ? QStringLiteral("texto entre aspas simples sem fechamento")
                                                  : QStringLiteral("nome entre aspas duplas sem fechamento"));
        }
        value += text_.mid(pos_, close - pos_);
        pos_ = close + 1;
        // A doubled quote inside a string stands for one quote.
        if (kind == TokenKind::String && pos_ < text_.size() && text_[pos_] == quote) {
            value += quote;
            ++pos_;
            continue;
        }
        break;
    }
    // An empty string '' is accepted and gives an empty text.
    if (kind == TokenKind::QuotedName && value.isEmpty())
        fail(start, QStringLiteral("nome vazio entre aspas duplas"));
    token.kind = kind;
    token.text = value;
}

void Lexer::readAlternativeQuoted(Token& token)
{
    const int start = static_cast<int>(pos_);
    pos_ += 2;
    if (pos_ >= text_.size() || text_[pos_].isSpace())
        fail(start, QStringLiteral("delimitador ausente em q'...'"));
    const QChar close = closingDelimiter(text_[pos_]);
    ++pos_;
    qsizetype end = pos_;
    // The body is taken as written, with no doubled-quote handling: q'[a'b]' gives a'b, and q'[]'
    // gives an empty text.
    while (end + 1 < text_.size() && !(text_[end] == close && text_[end + 1] == u'\''))
        ++end;
    if (end + 1 >= text_.size())
        fail(start, QStringLiteral("texto q'...' sem fechamento"));
    token.kind = TokenKind::String;
    token.text = text_.mid(pos_, end - pos_).toString();
    pos_ = end + 2;
}

void Lexer::readNumber(Token& token)
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_].isDigit())
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == u'.'
        && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == u'.')) {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_].isDigit())
            ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == u'e' || text_[pos_] == u'E')) {
        qsizetype exponent = pos_ + 1;
        if (exponent < text_.size() && (text_[exponent] == u'+' || text_[exponent] == u'-'))
            ++exponent;
        // The exponent is taken only when digits follow it, so "1e" reads as the number 1 followed
        // by the word e, and "2.5E-3" is one number.
        if (exponent < text_.size() && text_[exponent].isDigit()) {
            pos_ = exponent;
            while (pos_ < text_.size() && text_[pos_].isDigit())
                ++pos_;
        }
    }
    token.kind = TokenKind::Number;
    token.text = text_.mid(start, pos_ - start).toString();
}

void Lexer::readWord(Token& token)
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && isNameCharacter(text_[pos_]))
        ++pos_;
    token.kind = TokenKind::Word;
    token.text = text_.mid(start, pos_ - start).toString();
}

void Lexer::readBind(Token& token)
{
    // The colon is skipped, so the token's text is the name alone: ":1" gives "1".
    const qsizetype start = ++pos_;
    while (pos_ < text_.size() && isNameCharacter(text_[pos_]))
        ++pos_;
    token.kind = TokenKind::Bind;
    token.text = text_.mid(start, pos_ - start).toString();
}

void Lexer::readSymbol(Token& token)
{
    token.kind = TokenKind::Symbol;
    const QStringView rest = text_.mid(pos_);
    for (const char16_t* symbol : kTwoCharacterSymbols) {
        if (rest.startsWith(QStringView(symbol))) {
            token.text = QString::fromUtf16(symbol);
            pos_ += 2;
            return;
        }
    }
    const QChar c = text_[pos_];
    if (!kOneCharacterSymbols.contains(c))
        fail(static_cast<int>(pos_), QStringLiteral("caractere inesperado '%1'").arg(c));
    token.text = QString(c);
    ++pos_;
}

void Lexer::fail(int offset, const QString& message) const
{
    throw TranslationError::at(text_, offset, message);
}

} // namespace r08::dialect
