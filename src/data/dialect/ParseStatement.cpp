// Statements, names and the token cursor of the parser.
#include "Parser.h"

#include "Translation.h"

#include <QSet>

#include <algorithm>

namespace r08::dialect {

namespace {

// Oracle's reserved words, plus the keywords that end a select item or a
// table reference (so they are never taken for an alias).
const QSet<QString>& reservedWords()
{
    // Built once on first use. Every entry is upper case, so callers must upper-case a word before
    // looking it up.
    static const QSet<QString> words = {
        "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY",
        "CHAR", "CHECK", "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE",
        "CURRENT", "DATE", "DECIMAL", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE",
        "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM", "GRANT", "GROUP", "HAVING",
        "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT", "INTEGER",
        "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS",
        "MLSLABEL", "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER",
        "OF", "OFFLINE", "ON", "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR",
        "PRIVILEGES", "PUBLIC", "RAW", "RENAME", "RESOURCE", "REVOKE", "ROW", "ROWID", "ROWNUM",
        "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT", "START", "SUCCESSFUL",
        "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION", "UNIQUE",
        "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER",
        "WHERE", "WITH",
        // Keywords of clauses that may follow an expression or a table.
        "WHEN", "END", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL",
        "USING", "FETCH", "OFFSET", "LIMIT", "RETURNING", "NULLS", "ESCAPE", "EXCEPT", "WINDOW",
        "PARTITION", "MODEL", "PIVOT", "UNPIVOT", "SAMPLE"};
    return words;
}

} // namespace

bool isReservedWord(const QString& word)
{
    // The lookup ignores case because the word is upper-cased first, so "select", "Select" and
    // "SELECT" all match. Whether a name was quoted is not checked here; callers such as atAlias
    // and parseCall decide that.
    return reservedWords().contains(word.toUpper());
}

Parser::Parser(QStringView source, const std::vector<Token>& tokens)
    : source_(source), tokens_(tokens)
{
}

SqlStatement Parser::parseStatement()
{
    const Token& first = peek();
    // An empty text lexes to the End token alone, so the fault is reported at its offset.
    if (first.kind == TokenKind::End)
        failAt(first.offset, QStringLiteral("o texto não contém comando"));
    SqlStatement statement;
    // The query check comes before the keyword checks, so text that starts with "(SELECT",
    // "((WITH" and the like is parsed as a query.
    if (atQueryStart()) {
        statement.kind = SqlStatement::Kind::Query;
        statement.offset = first.offset;
        statement.query = parseQuery();
    } else if (atWord(QLatin1StringView("INSERT"))) {
        statement = parseInsert();
    } else if (atWord(QLatin1StringView("UPDATE"))) {
        statement = parseUpdate();
    } else if (atWord(QLatin1StringView("DELETE"))) {
        statement = parseDelete();
    } else if (atWord(QLatin1StringView("BEGIN")) || atWord(QLatin1StringView("DECLARE"))) {
        statement = parseBlock();
    } else {
        // This returns at once, skipping the ';' and end checks below, because parseVerbatim
        // itself moves the cursor onto the End token.
        return parseVerbatim();
    }
    // At most one ';' may follow. In "SELECT 1 FROM dual; SELECT 2" the cursor stops at the second
    // SELECT, so the text fails with "esperado o fim do comando".
    acceptSymbol(QLatin1StringView(";"));
    if (peek().kind != TokenKind::End)
        failExpected(QStringLiteral("o fim do comando"));
    return statement;
}

// INSERT INTO, UPDATE, DELETE [FROM]: the keywords, the table and its alias.
SqlStatement Parser::parseTableStatement(SqlStatement::Kind kind, QLatin1StringView secondKeyword, bool required)
{
    SqlStatement statement;
    statement.kind = kind;
    // This consumes the leading INSERT, UPDATE or DELETE, and its offset becomes the statement's
    // offset.
    statement.offset = advance().offset;
    // When required, a missing second keyword fails. Otherwise it is taken only if present, and an
    // empty secondKeyword (UPDATE) takes nothing.
    if (required)
        expectWord(secondKeyword);
    else if (!secondKeyword.isEmpty())
        acceptWord(secondKeyword);
    statement.table = parseNamePath();
    // In "UPDATE t SET" the word SET is reserved, so no alias is read. In "DELETE FROM t x WHERE"
    // the alias is x.
    statement.alias = parseTableAlias();
    return statement;
}

SqlStatement Parser::parseInsert()
{
    SqlStatement statement = parseTableStatement(SqlStatement::Kind::Insert, QLatin1StringView("INTO"), true);
    // In "INSERT INTO t (SELECT ...)" the '(' opens the query and not a column list.
    // atQueryStart(1) looks past that parenthesis and any that follow it.
    if (atSymbol(QLatin1StringView("(")) && !atQueryStart(1)) {
        advance();
        statement.columns = parseNameList();
        expectSymbol(QLatin1StringView(")"));
    }
    // VALUES takes exactly one parenthesized row of expressions.
    if (acceptWord(QLatin1StringView("VALUES"))) {
        expectSymbol(QLatin1StringView("("));
        statement.values = parseExpressionList();
        expectSymbol(QLatin1StringView(")"));
    } else if (atQueryStart()) {
        statement.query = parseQuery();
    } else {
        failExpected(QStringLiteral("VALUES ou SELECT"));
    }
    return statement;
}

SqlStatement Parser::parseUpdate()
{
    SqlStatement statement = parseTableStatement(SqlStatement::Kind::Update, {}, false);
    expectWord(QLatin1StringView("SET"));
    // The do-while reads at least one assignment, and each ',' adds another.
    do {
        Assignment assignment;
        // Qualified columns such as "t.c = 1" parse here. The printer keeps only the last part.
        assignment.column = parseNamePath();
        expectSymbol(QLatin1StringView("="));
        assignment.value = parseExpression();
        statement.assignments.push_back(std::move(assignment));
    } while (acceptSymbol(QLatin1StringView(",")));
    if (acceptWord(QLatin1StringView("WHERE")))
        statement.where = parseExpression();
    return statement;
}

SqlStatement Parser::parseDelete()
{
    // Oracle's DELETE t WHERE ... has no FROM.
    SqlStatement statement = parseTableStatement(SqlStatement::Kind::Delete, QLatin1StringView("FROM"), false);
    if (acceptWord(QLatin1StringView("WHERE")))
        statement.where = parseExpression();
    return statement;
}

// BEGIN call; [call; ...] END; -- the only blocks the suite sends.
SqlStatement Parser::parseBlock()
{
    // DECLARE is rejected before any token is consumed, so the message points at the DECLARE
    // itself.
    if (atWord(QLatin1StringView("DECLARE")))
        failAt(peek().offset, QStringLiteral("blocos com DECLARE não são aceitos; só BEGIN chamada; ... END;"));
    SqlStatement statement;
    statement.kind = SqlStatement::Kind::Block;
    statement.offset = advance().offset;
    // Each pass reads one statement ended by ';', until the END word is reached.
    while (!atWord(QLatin1StringView("END"))) {
        // Reaching the End token means the text ran out before END.
        if (peek().kind == TokenKind::End)
            failExpected(QStringLiteral("END"));
        // "NULL;" is an empty statement: it is skipped and adds no call. NULL used any other way
        // reaches parseCall and fails there, because NULL is reserved.
        if (atWord(QLatin1StringView("NULL")) && atSymbol(QLatin1StringView(";"), 1)) {
            advance();
        } else {
            statement.values.push_back(parseCall());
        }
        expectSymbol(QLatin1StringView(";"));
    }
    // This consumes the END word.
    advance();
    // "BEGIN NULL; END;" yields no calls and fails at the offset of BEGIN.
    if (statement.values.empty())
        failAt(statement.offset, QStringLiteral("bloco sem chamadas"));
    // An optional label after END, as in "END blk;", is skipped. The trailing ';' is left for
    // parseStatement to accept.
    if (peek().kind == TokenKind::Word && !atSymbol(QLatin1StringView(";")))
        advance();  // END label
    return statement;
}

// One procedure call of a block: a name, with or without arguments.
ExprPtr Parser::parseCall()
{
    // Reserved words are refused, so "BEGIN SELECT ..." fails here with a message about the
    // procedure call.
    if (!atName() || isReservedWord(peek().text))
        failExpected(QStringLiteral("a chamada de um procedimento"));
    const int offset = peek().offset;
    NamePath path = parseNamePath();
    if (atSymbol(QLatin1StringView(":=")))
        failAt(peek().offset, QStringLiteral("atribuições não são aceitas em blocos; só chamadas"));
    auto call = std::make_unique<Expr>(ExprKind::Function, offset);
    call->path = std::move(path);
    // A call without parentheses has no arguments. "p()" has none either, since parseArguments is
    // skipped when ')' follows at once.
    if (acceptSymbol(QLatin1StringView("("))) {
        if (!atSymbol(QLatin1StringView(")")))
            parseArguments(*call);
        expectSymbol(QLatin1StringView(")"));
    }
    return call;
}

// Any other statement: its tokens go to the server as they are.
SqlStatement Parser::parseVerbatim()
{
    SqlStatement statement;
    statement.kind = SqlStatement::Kind::Verbatim;
    statement.offset = peek().offset;
    // firstToken and endToken form a half-open range of indexes into tokens_, which the printer
    // replays token by token.
    statement.firstToken = static_cast<int>(pos_);
    size_t end = tokens_.size() - 1;  // the End token
    // A final ';' is left out of the range only if it lies at or after the first token. For "SHOW
    // x;" the tokens are SHOW, x, ';', End: end starts at 3 and drops to 2, giving the range [0,
    // 2).
    if (end > pos_ && tokens_[end - 1].isSymbol(QLatin1StringView(";")))
        --end;
    statement.endToken = static_cast<int>(end);
    // Putting the cursor on the End token marks every token as consumed.
    pos_ = tokens_.size() - 1;
    return statement;
}

std::optional<Identifier> Parser::parseTableAlias()
{
    if (atAlias())
        return parseAlias();
    return std::nullopt;
}

// ---------------------------------------------------------------- names

NamePath Parser::parseNamePath()
{
    NamePath path;
    path.push_back(parseName());
    // A dot continues the path only when a name follows it, so in "t.*" the path stops at t and
    // leaves ". *" to the caller.
    while (atSymbol(QLatin1StringView(".")) && (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::QuotedName)) {
        advance();
        path.push_back(parseName());
    }
    return path;
}

Identifier Parser::parseName()
{
    const Token& token = peek();
    // Any word is accepted, reserved ones included. The reserved-word checks are done by callers
    // such as atAlias and parseCall.
    if (token.kind != TokenKind::Word && token.kind != TokenKind::QuotedName)
        failExpected(QStringLiteral("um nome"));
    advance();
    // The Identifier records whether the name was quoted, which postgresName and oracleName depend
    // on.
    return Identifier{token.text, token.kind == TokenKind::QuotedName, token.offset};
}

bool Parser::atName() const
{
    return peek().kind == TokenKind::Word || peek().kind == TokenKind::QuotedName;
}

// An alias: a quoted name, AS followed by a name, or a name that is no keyword.
bool Parser::atAlias() const
{
    const Token& token = peek();
    // AS always starts an alias, and parseAlias then requires a name after it.
    if (token.kind == TokenKind::QuotedName || token.isWord(QLatin1StringView("AS")))
        return true;
    // An unquoted word starts an alias only if it is not reserved: "FROM t x" has alias x, while
    // in "FROM t WHERE" the WHERE ends the table reference.
    return token.kind == TokenKind::Word && !isReservedWord(token.text);
}

Identifier Parser::parseAlias()
{
    acceptWord(QLatin1StringView("AS"));
    return parseName();
}

std::vector<Identifier> Parser::parseNameList()
{
    std::vector<Identifier> names;
    // The list has at least one name, and each ',' adds another.
    do {
        names.push_back(parseName());
    } while (acceptSymbol(QLatin1StringView(",")));
    return names;
}

// ---------------------------------------------------------------- nesting

void Parser::reach(int depth, int offset)
{
    // The limit is inclusive. With kMaxNesting at 256, depth 256 passes and depth 257 fails at the
    // given offset.
    if (depth > kMaxNesting)
        failAt(offset, QStringLiteral("o texto aninha expressões demais (mais de %1 níveis)").arg(kMaxNesting));
    // reached_ keeps the deepest level seen, which Chain reads to measure the height of a chain's
    // operands.
    reached_ = std::max(reached_, depth);
}

// ---------------------------------------------------------------- cursor

const Token& Parser::peek(int ahead) const
{
    // The index is clamped to the last token (End), so looking past the end returns End and never
    // reads out of range.
    const size_t at = std::min(pos_ + static_cast<size_t>(ahead), tokens_.size() - 1);
    return tokens_[at];
}

const Token& Parser::advance()
{
    // This returns the token under the cursor. On the End token the cursor no longer moves, so
    // each further call returns End again.
    const Token& token = tokens_[pos_];
    if (pos_ + 1 < tokens_.size())
        ++pos_;
    return token;
}

bool Parser::acceptWord(QLatin1StringView word)
{
    if (!atWord(word))
        return false;
    advance();
    return true;
}

bool Parser::acceptSymbol(QLatin1StringView symbol)
{
    if (!atSymbol(symbol))
        return false;
    advance();
    return true;
}

void Parser::expectWord(QLatin1StringView word)
{
    if (!acceptWord(word))
        failExpected(QString(word));
}

void Parser::expectSymbol(QLatin1StringView symbol)
{
    if (!acceptSymbol(symbol))
        failExpected(QStringLiteral("'%1'").arg(QString(symbol)));
}

// SELECT, WITH, or parentheses around a query.
bool Parser::atQueryStart(int ahead) const
{
    // Any number of leading '(' is skipped, so "((SELECT" counts as the start of a query.
    int at = ahead;
    while (atSymbol(QLatin1StringView("("), at))
        ++at;
    return atWord(QLatin1StringView("SELECT"), at) || atWord(QLatin1StringView("WITH"), at);
}

void Parser::failExpected(const QString& what) const
{
    const Token& token = peek();
    // The found text is cut from the source by offset and length, so quoted names and strings are
    // shown as written rather than as token.text.
    const QString found = token.kind == TokenKind::End ? QStringLiteral("o fim do texto")
                                                        : QStringLiteral("'%1'").arg(source_.mid(token.offset, token.length));
    failAt(token.offset, QStringLiteral("esperado %1, encontrado %2").arg(what, found));
}

void Parser::failAt(int offset, const QString& message) const
{
    throw TranslationError::at(source_, offset, message);
}

} // namespace r08::dialect
