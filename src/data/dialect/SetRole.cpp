/*
 * Recognizes and translates SET ROLE name IDENTIFIED BY password texts. translateSetRole checks
 * tokens 2 to 4 and then reads the password straight from the source text after BY. After the
 * password it accepts only blanks and one optional semicolon. Only a fully checked text reaches
 * the rule, which receives the role's Oracle and PostgreSQL names and the password, and writes the
 * statements.
 */
#include "SetRole.h"

#include "PostgresNames.h"
#include "Token.h"

namespace r08::dialect {

namespace {

// Tokens: SET ROLE name IDENTIFIED BY
constexpr size_t kPasswordAfter = 4;

[[noreturn]] void fail(QStringView source, qsizetype offset)
{
    throw TranslationError::at(source, static_cast<int>(offset),
                               QStringLiteral("esperado SET ROLE papel IDENTIFIED BY senha"));
}

bool isRoleName(const Token& token)
{
    return token.kind == TokenKind::Word || token.kind == TokenKind::QuotedName;
}

// The password as written after BY, and where the text after it starts.
std::pair<QString, qsizetype> readPassword(QStringView source, qsizetype at)
{
    while (at < source.size() && source[at].isSpace())
        ++at;
    if (at >= source.size() || source[at] == u';')
        fail(source, at);
    // A quoted password runs to the next double quote, which cannot be escaped. A missing closing
    // quote (indexOf gives -1) or an empty pair fails. For BY "a b" the result is a b, and reading
    // resumes after the closing quote.
    if (source[at] == u'"') {
        const qsizetype close = source.indexOf(u'"', at + 1);
        if (close <= at + 1)
            fail(source, at);
        return {source.mid(at + 1, close - at - 1).toString(), close + 1};
    }
    qsizetype end = at;
    // An unquoted password ends at the first blank or semicolon, so it has at least one character:
    // the checks above exclude both at its start.
    while (end < source.size() && !source[end].isSpace() && source[end] != u';')
        ++end;
    return {source.mid(at, end - at).toString(), end};
}

void requireEnd(QStringView source, qsizetype at)
{
    while (at < source.size() && source[at].isSpace())
        ++at;
    // One semicolon may end the text, so "x ; " passes while "x;;" fails at the second semicolon.
    if (at < source.size() && source[at] == u';')
        ++at;
    while (at < source.size() && source[at].isSpace())
        ++at;
    if (at < source.size())
        fail(source, at);
}

} // namespace

bool isSetRole(const std::vector<Token>& tokens)
{
    return tokens.size() >= 2 && tokens[0].isWord(QLatin1StringView("SET"))
           && tokens[1].isWord(QLatin1StringView("ROLE"));
}

Translation translateSetRole(QStringView source, const std::vector<Token>& tokens, const SetRoleRule& rule)
{
    for (size_t i = 2; i <= kPasswordAfter; ++i) {
        if (i >= tokens.size())
            fail(source, source.size());
        const bool expected = i == 2 ? isRoleName(tokens[i])
                                     : tokens[i].isWord(QLatin1StringView(i == 3 ? "IDENTIFIED" : "BY"));
        if (!expected)
            fail(source, tokens[i].offset);
    }
    const Token& role = tokens[2];
    const auto [password, end] = readPassword(source, tokens[kPasswordAfter].end());
    requireEnd(source, end);

    if (!rule)
        throw TranslationError::at(source, static_cast<int>(tokens[0].offset),
                                   QStringLiteral("nenhuma regra configurada para SET ROLE com senha"));
    const Identifier roleName{role.text, role.kind == TokenKind::QuotedName, role.offset};
    return rule(RoleRequest{oracleName(roleName), postgresName(roleName), password});
}

} // namespace r08::dialect
