// Expressions of the parser, by Oracle's operator precedence (lowest first):
// OR, AND, NOT, comparisons and predicates, + - ||, * /, unary + -.
#include "Parser.h"

#include <QStringList>

namespace r08::dialect {

namespace {

// Builds a Binary node that takes its offset from the left operand, so a chain such as a + b + c
// points at where a begins. The offset is read in the make_unique call, before left is moved into
// args.
ExprPtr binary(const QString& op, ExprPtr left, ExprPtr right)
{
    auto expr = std::make_unique<Expr>(ExprKind::Binary, left->offset);
    expr->text = op;
    expr->args.push_back(std::move(left));
    expr->args.push_back(std::move(right));
    return expr;
}

// Comparison operators, with Oracle's spellings of "not equal" made one.
QString comparisonOperator(const Token& token)
{
    // Returns an empty string for anything that is not a comparison, and parsePredicate uses that
    // emptiness to decide whether a comparison follows.
    if (token.kind != TokenKind::Symbol)
        return {};
    static const QStringList plain = {"=", "<", ">", "<=", ">=", "<>"};
    if (plain.contains(token.text))
        return token.text;
    // Each of the three alternative spellings is stored as <>, so a != b and a ^= b give the same
    // tree as a <> b.
    if (token.text == u"!=" || token.text == u"^=" || token.text == u"~=")
        return QStringLiteral("<>");
    return {};
}

// Names that stand for a value of the session, written without parentheses.
bool isPseudoFunction(const QString& word)
{
    // The match ignores case. parseNameExpression turns these words into Keyword nodes only when
    // neither . nor ( follows them.
    return word.compare(QLatin1String("SYSDATE"), Qt::CaseInsensitive) == 0
           || word.compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0;
}

// Reserved words that may still stand where a value is expected.
bool isValueWord(const QString& word)
{
    // The word is compared after toUpper, so null or Rownum also pass. parsePrimary lets these
    // reserved words through to parseNameExpression; for example, DATE with no string after it is
    // read there as a name.
    static const QStringList words = {"NULL", "SYSDATE", "USER", "ROWNUM", "ROWID", "LEVEL",
                                      "UID", "DATE", "PRIOR"};
    return words.contains(word.toUpper());
}

} // namespace

ExprPtr Parser::parseExpression()
{
    // Each full expression takes one Level from the current token's offset. This includes
    // expressions inside parentheses, CASE, argument lists and IN lists. The OR, AND and
    // arithmetic chains below add none.
    const Level level(*this, peek().offset);
    return parseOr();
}

// Chains are read in a loop and count no level (Parser.h, "Nesting").
ExprPtr Parser::parseOr()
{
    // The loop folds ORs from the left: a OR b OR c becomes OR(OR(a, b), c). AND binds tighter
    // because each operand comes from parseAnd.
    ExprPtr left = parseAnd();
    while (acceptWord(QLatin1StringView("OR")))
        left = binary(QStringLiteral("OR"), std::move(left), parseAnd());
    return left;
}

ExprPtr Parser::parseAnd()
{
    // This mirrors parseOr one level down, so a OR b AND c groups as a OR (b AND c).
    ExprPtr left = parseNot();
    while (acceptWord(QLatin1StringView("AND")))
        left = binary(QStringLiteral("AND"), std::move(left), parseNot());
    return left;
}

ExprPtr Parser::parseNot()
{
    if (!atWord(QLatin1StringView("NOT")))
        return parsePredicate();
    // Each stacked NOT takes a Level because parseNot recurses into itself. NOT NOT x nests two
    // Unary nodes.
    const Level level(*this, peek().offset);
    auto expr = std::make_unique<Expr>(ExprKind::Unary, advance().offset);
    expr->text = QStringLiteral("NOT");
    // The operand is parsed by parseNot rather than by a chain, so NOT a = b applies NOT to the
    // whole comparison a = b.
    expr->args.push_back(parseNot());
    return expr;
}

ExprPtr Parser::parsePredicate()
{
    if (atWord(QLatin1StringView("EXISTS"))) {
        // EXISTS takes only a parenthesized query. The node keeps the query and has no args.
        auto exists = std::make_unique<Expr>(ExprKind::Exists, advance().offset);
        expectSymbol(QLatin1StringView("("));
        exists->query = parseQuery();
        expectSymbol(QLatin1StringView(")"));
        return exists;
    }
    // The left side is read at additive level, so a + 1 = b compares (a + 1) with b.
    ExprPtr left = parseAdditive();
    const QString op = comparisonOperator(peek());
    // Once a comparison operator is found, the comparison is returned at once. A second comparison
    // operator after it is therefore not consumed here.
    if (!op.isEmpty()) {
        advance();
        return parseComparison(std::move(left), op);
    }
    // IS [NOT] NULL: any word other than NULL after IS or IS NOT fails in expectWord.
    if (atWord(QLatin1StringView("IS"))) {
        advance();
        auto test = std::make_unique<Expr>(ExprKind::IsNull, left->offset);
        test->negated = acceptWord(QLatin1StringView("NOT"));
        expectWord(QLatin1StringView("NULL"));
        test->args.push_back(std::move(left));
        return test;
    }
    // NOT counts as negation here only when IN, LIKE or BETWEEN comes next. Looking one token
    // ahead leaves any other NOT unconsumed.
    const bool negated = atWord(QLatin1StringView("NOT"))
                         && (atWord(QLatin1StringView("IN"), 1) || atWord(QLatin1StringView("LIKE"), 1)
                             || atWord(QLatin1StringView("BETWEEN"), 1));
    if (negated)
        advance();
    if (acceptWord(QLatin1StringView("IN")))
        return parseIn(std::move(left), negated);
    // The bounds are additive expressions, so the AND between them is not read as a logical AND. x
    // BETWEEN 1 AND 2 AND y gives Between(x, 1, 2), and parseAnd then joins it with y.
    if (acceptWord(QLatin1StringView("BETWEEN"))) {
        auto between = std::make_unique<Expr>(ExprKind::Between, left->offset);
        between->negated = negated;
        between->args.push_back(std::move(left));
        between->args.push_back(parseAdditive());
        expectWord(QLatin1StringView("AND"));
        between->args.push_back(parseAdditive());
        return between;
    }
    if (acceptWord(QLatin1StringView("LIKE"))) {
        auto like = std::make_unique<Expr>(ExprKind::Like, left->offset);
        like->negated = negated;
        like->args.push_back(std::move(left));
        like->args.push_back(parseAdditive());
        // An ESCAPE value becomes a third arg; without ESCAPE, a LIKE node has two args.
        if (acceptWord(QLatin1StringView("ESCAPE")))
            like->args.push_back(parseAdditive());
        return like;
    }
    // When no predicate follows, the additive expression is the value itself.
    return left;
}

// The right side of a comparison: a value, or ANY / SOME / ALL (sub-query).
ExprPtr Parser::parseComparison(ExprPtr left, const QString& op)
{
    // ANY, SOME or ALL count as a quantifier only when ( follows directly; otherwise they are read
    // as an ordinary operand.
    const bool quantified = (atWord(QLatin1StringView("ANY")) || atWord(QLatin1StringView("SOME"))
                             || atWord(QLatin1StringView("ALL")))
                            && atSymbol(QLatin1StringView("("), 1);
    if (!quantified)
        return binary(op, std::move(left), parseAdditive());
    auto right = std::make_unique<Expr>(ExprKind::Quantified, peek().offset);
    // The first advance takes the quantifier word, stored uppercased so some becomes SOME. The
    // second advance skips the (.
    right->text = advance().text.toUpper();
    advance();
    // Only a query is accepted inside the parentheses. A value list such as = ANY (1, 2) fails
    // here.
    if (!atQueryStart())
        failExpected(QStringLiteral("uma consulta após %1 (").arg(right->text));
    right->query = parseQuery();
    expectSymbol(QLatin1StringView(")"));
    // The Quantified node becomes the right operand of a Binary node whose text is the comparison
    // operator.
    return binary(op, std::move(left), std::move(right));
}

ExprPtr Parser::parseIn(ExprPtr left, bool negated)
{
    // args[0] is the tested value. A value list is appended after it, while a sub-query goes into
    // query and leaves args with one element.
    auto in = std::make_unique<Expr>(ExprKind::In, left->offset);
    in->negated = negated;
    in->args.push_back(std::move(left));
    expectSymbol(QLatin1StringView("("));
    if (atQueryStart()) {
        in->query = parseQuery();
    } else {
        for (ExprPtr& value : parseExpressionList())
            in->args.push_back(std::move(value));
    }
    expectSymbol(QLatin1StringView(")"));
    return in;
}

// + - and || bind alike. The printer writes a concatenation as a call, so
// each turn of the chain between || and + or - nests the text written so far
// one level deeper: such turns count as levels.
ExprPtr Parser::parseAdditive()
{
    // concatenating starts empty, so the first operator always grows the chain. After that, only a
    // switch between || and + or - does. For example, a || b || c + d grows the chain twice, and a
    // + b - c grows it once.
    Chain chain(*this);
    ExprPtr left = parseMultiplicative();
    std::optional<bool> concatenating;
    while (atSymbol(QLatin1StringView("+")) || atSymbol(QLatin1StringView("-"))
           || atSymbol(QLatin1StringView("||"))) {
        const Token& token = advance();
        const bool concatenation = token.isSymbol(QLatin1StringView("||"));
        if (concatenating != concatenation)
            chain.grow(token.offset);
        concatenating = concatenation;
        // The operator is stored as written in token.text.
        left = binary(token.text, std::move(left), parseMultiplicative());
    }
    return left;
}

ExprPtr Parser::parseMultiplicative()
{
    // * and / fold from the left and bind tighter than + - and ||, so a + b * c groups as a + (b *
    // c).
    ExprPtr left = parseUnary();
    while (atSymbol(QLatin1StringView("*")) || atSymbol(QLatin1StringView("/"))) {
        const QString op = advance().text;
        left = binary(op, std::move(left), parseUnary());
    }
    return left;
}

ExprPtr Parser::parseUnary()
{
    if (!atSymbol(QLatin1StringView("-")) && !atSymbol(QLatin1StringView("+")))
        return parsePostfix();
    // Each sign takes a Level and recurses, so - - x nests two Unary nodes. Because
    // parseMultiplicative calls parseUnary, -a * b groups as (-a) * b.
    const Level level(*this, peek().offset);
    auto expr = std::make_unique<Expr>(ExprKind::Unary, peek().offset);
    expr->text = advance().text;
    expr->args.push_back(parseUnary());
    return expr;
}

// x::type, PostgreSQL's cast, for texts written for PostgreSQL.
ExprPtr Parser::parsePostfix()
{
    Chain chain(*this);
    ExprPtr expr = parsePrimary();
    while (atSymbol(QLatin1StringView("::"))) {
        // Each :: grows the chain. x::a::b wraps x twice, with the cast to a innermost.
        chain.grow(advance().offset);
        auto cast = std::make_unique<Expr>(ExprKind::Cast, expr->offset);
        cast->args.push_back(std::move(expr));
        cast->type = parseTypeName();
        // The postgres flag marks a type written in a :: cast; parseCast does not set it for
        // CAST(... AS ...).
        cast->type->postgres = true;
        expr = std::move(cast);
    }
    return expr;
}

ExprPtr Parser::parsePrimary()
{
    const Token& token = peek();
    switch (token.kind) {
    case TokenKind::Number: {
        auto expr = std::make_unique<Expr>(ExprKind::Number, token.offset);
        expr->text = advance().text;
        return expr;
    }
    case TokenKind::String: {
        auto expr = std::make_unique<Expr>(ExprKind::String, token.offset);
        expr->text = advance().text;
        return expr;
    }
    case TokenKind::Bind: {
        auto expr = std::make_unique<Expr>(ExprKind::Bind, token.offset);
        expr->text = advance().text;
        return expr;
    }
    case TokenKind::Symbol:
        // A symbol other than ( cannot start an expression.
        if (token.isSymbol(QLatin1StringView("(")))
            return parseParenthesized();
        failExpected(QStringLiteral("uma expressão"));
    case TokenKind::Word:
        if (token.isWord(QLatin1StringView("NULL"))) {
            return std::make_unique<Expr>(ExprKind::Null, advance().offset);
        }
        if (token.isWord(QLatin1StringView("CASE")))
            return parseCase();
        if (token.isWord(QLatin1StringView("PRIOR")))
            failAt(token.offset, QStringLiteral("consultas hierárquicas (PRIOR) não são aceitas"));
        // DATE or TIMESTAMP followed directly by a string literal forms a typed literal. The
        // keyword is uppercased into text, and parsePrimary reads the string as the only arg.
        if ((token.isWord(QLatin1StringView("DATE")) || token.isWord(QLatin1StringView("TIMESTAMP")))
            && peek(1).kind == TokenKind::String) {
            auto expr = std::make_unique<Expr>(ExprKind::TypedLiteral, token.offset);
            expr->text = advance().text.toUpper();
            expr->args.push_back(parsePrimary());
            return expr;
        }
        // A reserved word outside isValueWord cannot start an expression. Value words such as
        // ROWNUM or LEVEL go on as names.
        if (isReservedWord(token.text) && !isValueWord(token.text))
            failExpected(QStringLiteral("uma expressão"));
        return parseNameExpression();
    case TokenKind::QuotedName:
        return parseNameExpression();
    // End of input leaves the switch and fails after it.
    case TokenKind::End:
        break;
    }
    failExpected(QStringLiteral("uma expressão"));
}

// ( query ) | ( expr ) | ( expr, expr, ... )
ExprPtr Parser::parseParenthesized()
{
    // The node keeps the offset of the opening parenthesis.
    const int offset = advance().offset;
    // If a query starts here, the result is a Subquery node. Otherwise one expression is read: a )
    // right after it gives a Paren node, and a comma gives a Row. For example, (a, b) yields a Row
    // with two args.
    if (atQueryStart()) {
        auto sub = std::make_unique<Expr>(ExprKind::Subquery, offset);
        sub->query = parseQuery();
        expectSymbol(QLatin1StringView(")"));
        return sub;
    }
    ExprPtr first = parseExpression();
    if (acceptSymbol(QLatin1StringView(")"))) {
        auto paren = std::make_unique<Expr>(ExprKind::Paren, offset);
        paren->args.push_back(std::move(first));
        return paren;
    }
    auto row = std::make_unique<Expr>(ExprKind::Row, offset);
    row->args.push_back(std::move(first));
    while (acceptSymbol(QLatin1StringView(",")))
        row->args.push_back(parseExpression());
    expectSymbol(QLatin1StringView(")"));
    return row;
}

ExprPtr Parser::parseCase()
{
    auto expr = std::make_unique<Expr>(ExprKind::Case, advance().offset);
    // If WHEN does not come directly after CASE, this is a simple CASE. Its operand is read first
    // and flagged by hasOperand, so it is args[0].
    if (!atWord(QLatin1StringView("WHEN"))) {
        expr->hasOperand = true;
        expr->args.push_back(parseExpression());
    }
    if (!atWord(QLatin1StringView("WHEN")))
        failExpected(QStringLiteral("WHEN"));
    // The WHEN/THEN pairs are appended in order, and an ELSE value comes last, flagged by hasElse.
    // CASE x WHEN 1 THEN 'a' ELSE 'b' END gives args [x, 1, 'a', 'b'].
    while (acceptWord(QLatin1StringView("WHEN"))) {
        expr->args.push_back(parseExpression());
        expectWord(QLatin1StringView("THEN"));
        expr->args.push_back(parseExpression());
    }
    if (acceptWord(QLatin1StringView("ELSE"))) {
        expr->hasElse = true;
        expr->args.push_back(parseExpression());
    }
    expectWord(QLatin1StringView("END"));
    return expr;
}

// A column, a pseudo column, a function call, or a package member.
ExprPtr Parser::parseNameExpression()
{
    const int offset = peek().offset;
    const bool plainWord = peek().kind == TokenKind::Word;
    // SYSDATE or USER is a Keyword node only when neither . nor ( follows. A form such as
    // user.name goes on as a name path.
    if (plainWord && isPseudoFunction(peek().text) && !atSymbol(QLatin1StringView("."), 1)
        && !atSymbol(QLatin1StringView("("), 1)) {
        auto expr = std::make_unique<Expr>(ExprKind::Keyword, offset);
        expr->text = advance().text.toUpper();
        return expr;
    }
    // An unquoted CAST( goes to parseCast. The check for + after ( keeps a column named CAST that
    // is marked (+) from being read as a cast.
    if (plainWord && atSymbol(QLatin1StringView("("), 1) && !atSymbol(QLatin1StringView("+"), 2)) {
        if (atWord(QLatin1StringView("CAST")))
            return parseCast(offset);
    }
    NamePath path = parseNamePath();
    // A (+) after the name marks the column as the outer side of an Oracle join, for
    // rewriteOuterJoins. The three tokens are skipped by moving pos_ directly.
    if (atSymbol(QLatin1StringView("(")) && atSymbol(QLatin1StringView("+"), 1)
        && atSymbol(QLatin1StringView(")"), 2)) {
        pos_ += 3;
        auto column = std::make_unique<Expr>(ExprKind::Column, offset);
        column->path = std::move(path);
        column->outerJoin = true;
        return column;
    }
    // Any other ( after a name makes the name a function call.
    if (atSymbol(QLatin1StringView("(")))
        return parseFunctionCall(std::move(path), offset);
    auto column = std::make_unique<Expr>(ExprKind::Column, offset);
    column->path = std::move(path);
    return column;
}

ExprPtr Parser::parseFunctionCall(NamePath path, int offset)
{
    // TRIM and EXTRACT get their own syntax only when the name is a single unquoted part. A quoted
    // TRIM or pkg.trim is parsed as an ordinary call.
    const bool single = path.size() == 1 && !path.front().quoted;
    if (single && path.front().text.compare(QLatin1String("TRIM"), Qt::CaseInsensitive) == 0)
        return parseTrim(std::move(path), offset);
    if (single && path.front().text.compare(QLatin1String("EXTRACT"), Qt::CaseInsensitive) == 0)
        return parseExtract(std::move(path), offset);
    auto call = std::make_unique<Expr>(ExprKind::Function, offset);
    call->path = std::move(path);
    expectSymbol(QLatin1StringView("("));
    // COUNT(*) sets starArgument and leaves args empty. An empty list () leaves both unset.
    if (acceptSymbol(QLatin1StringView("*"))) {
        call->starArgument = true;
    } else if (!atSymbol(QLatin1StringView(")"))) {
        // UNIQUE is treated like DISTINCT, and ALL is consumed and dropped.
        if (acceptWord(QLatin1StringView("DISTINCT")) || acceptWord(QLatin1StringView("UNIQUE")))
            call->distinct = true;
        else
            acceptWord(QLatin1StringView("ALL"));
        parseArguments(*call);
    }
    expectSymbol(QLatin1StringView(")"));
    if (atWord(QLatin1StringView("KEEP")) || atWord(QLatin1StringView("WITHIN")))
        failAt(peek().offset, QStringLiteral("cláusula %1 não é aceita").arg(peek().text.toUpper()));
    // An OVER clause after the closing parenthesis is parsed into the call's window.
    if (acceptWord(QLatin1StringView("OVER")))
        call->over = parseWindow();
    return call;
}

// Arguments of a call; name => value is kept as a named argument.
void Parser::parseArguments(Expr& call)
{
    do {
        // name => value is recognised by looking two tokens ahead. The name goes into
        // NamedArgument.text, the second advance skips =>, and the value is the node's only arg.
        if (atName() && atSymbol(QLatin1StringView("=>"), 1)) {
            auto named = std::make_unique<Expr>(ExprKind::NamedArgument, peek().offset);
            named->text = advance().text;
            advance();
            named->args.push_back(parseExpression());
            call.args.push_back(std::move(named));
        } else {
            call.args.push_back(parseExpression());
        }
    } while (acceptSymbol(QLatin1StringView(",")));
}

std::unique_ptr<WindowSpec> Parser::parseWindow()
{
    auto window = std::make_unique<WindowSpec>();
    expectSymbol(QLatin1StringView("("));
    // PARTITION BY and ORDER BY are both optional, so OVER () yields an empty spec. parseOrderBy
    // consumes ORDER itself, which is why atWord is used here.
    if (acceptWord(QLatin1StringView("PARTITION"))) {
        expectWord(QLatin1StringView("BY"));
        window->partitionBy = parseExpressionList();
    }
    if (atWord(QLatin1StringView("ORDER")))
        window->orderBy = parseOrderBy();
    if (atWord(QLatin1StringView("ROWS")) || atWord(QLatin1StringView("RANGE")))
        failAt(peek().offset, QStringLiteral("janelas com ROWS/RANGE não são aceitas"));
    expectSymbol(QLatin1StringView(")"));
    return window;
}

ExprPtr Parser::parseCast(int offset)
{
    // This skips the CAST word; parseNameExpression has already seen ( after it.
    advance();
    expectSymbol(QLatin1StringView("("));
    auto cast = std::make_unique<Expr>(ExprKind::Cast, offset);
    cast->args.push_back(parseExpression());
    expectWord(QLatin1StringView("AS"));
    cast->type = parseTypeName();
    expectSymbol(QLatin1StringView(")"));
    return cast;
}

// TRIM(x) | TRIM([LEADING | TRAILING | BOTH] [chars] FROM x)
ExprPtr Parser::parseTrim(NamePath path, int offset)
{
    auto call = std::make_unique<Expr>(ExprKind::Function, offset);
    call->path = std::move(path);
    expectSymbol(QLatin1StringView("("));
    // Any mode word found sets text and trimFrom. Then, with a mode followed directly by FROM, the
    // source is the only arg: TRIM(LEADING FROM x) gives [x]. Otherwise the first expression is
    // read, and a FROM after it adds the source: TRIM(' ' FROM x) gives [' ', x], and TRIM(x)
    // gives [x].
    for (const char* mode : {"LEADING", "TRAILING", "BOTH"}) {
        if (acceptWord(QLatin1StringView(mode))) {
            call->text = QLatin1String(mode);
            call->trimFrom = true;
        }
    }
    if (call->trimFrom && acceptWord(QLatin1StringView("FROM"))) {
        call->args.push_back(parseExpression());
    } else {
        call->args.push_back(parseExpression());
        if (acceptWord(QLatin1StringView("FROM"))) {
            call->trimFrom = true;
            call->args.push_back(parseExpression());
        }
    }
    expectSymbol(QLatin1StringView(")"));
    return call;
}

// EXTRACT(field FROM x)
ExprPtr Parser::parseExtract(NamePath path, int offset)
{
    auto call = std::make_unique<Expr>(ExprKind::Function, offset);
    call->path = std::move(path);
    expectSymbol(QLatin1StringView("("));
    // The field must be a plain word and is stored uppercased in text. The expression after FROM
    // is the only arg.
    if (peek().kind != TokenKind::Word)
        failExpected(QStringLiteral("YEAR, MONTH, DAY, HOUR, MINUTE ou SECOND"));
    call->text = advance().text.toUpper();
    expectWord(QLatin1StringView("FROM"));
    call->args.push_back(parseExpression());
    expectSymbol(QLatin1StringView(")"));
    return call;
}

TypeName Parser::parseTypeName()
{
    TypeName type;
    if (peek().kind != TokenKind::Word)
        failExpected(QStringLiteral("um tipo de dado"));
    // Consecutive words are joined with single spaces, uppercased. Parameters are numbers or *:
    // NUMBER(*, 2) gives params [*, 2], and VARCHAR2(10 CHAR) gives [10].
    type.name = advance().text.toUpper();
    while (peek().kind == TokenKind::Word && !atSymbol(QLatin1StringView(")")))
        type.name += u' ' + advance().text.toUpper();  // DOUBLE PRECISION, ...
    if (acceptSymbol(QLatin1StringView("("))) {
        do {
            if (peek().kind != TokenKind::Number && !atSymbol(QLatin1StringView("*")))
                failExpected(QStringLiteral("um número"));
            type.params.push_back(advance().text);
            // VARCHAR2(10 CHAR) / (10 BYTE): the length alone.
            if (atWord(QLatin1StringView("CHAR")) || atWord(QLatin1StringView("BYTE")))
                advance();
        } while (acceptSymbol(QLatin1StringView(",")));
        expectSymbol(QLatin1StringView(")"));
    }
    return type;
}

std::vector<ExprPtr> Parser::parseExpressionList()
{
    std::vector<ExprPtr> list;
    // The list holds at least one expression, and each comma adds another.
    do {
        list.push_back(parseExpression());
    } while (acceptSymbol(QLatin1StringView(",")));
    return list;
}

} // namespace r08::dialect
