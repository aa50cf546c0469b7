// Expressions of the PostgreSQL printer.
#include "PostgresPrinter.h"

#include "PostgresNames.h"

#include <QStringList>

namespace r08::dialect {

using namespace precedence;

namespace {

bool isComparison(const QString& op)
{
    return op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
}

// Operators not listed here, including ||, get kAtom, so printExpr's level check never
// parenthesizes them.
int binaryLevel(const QString& op)
{
    if (op == u"OR")
        return kOr;
    if (op == u"AND")
        return kAnd;
    if (isComparison(op))
        return kComparison;
    if (op == u"+" || op == u"-")
        return kAdditive;
    if (op == u"*" || op == u"/")
        return kMultiplicative;
    return kAtom;  // || is written as a function call
}

// Matches a one-part, unquoted name in any letter case, so extract and EXTRACT both match but a
// quoted name does not.
bool isSingleName(const Expr& call, const char* name)
{
    return call.path.size() == 1 && !call.path.front().quoted
           && call.path.front().text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// This is the level printExpr compares with minLevel. A NamedArgument gets kNone, so it is
// parenthesized wherever a minimum above zero is asked. Kinds not listed, such as literals,
// columns, calls, CASE and subqueries, count as atoms.
int levelOf(const Expr& expr)
{
    switch (expr.kind) {
    case ExprKind::Binary: return binaryLevel(expr.text);
    case ExprKind::Unary: return expr.text == u"NOT" ? kNot : kUnary;
    case ExprKind::IsNull: return kIs;
    case ExprKind::In:
    case ExprKind::Between:
    case ExprKind::Like: return kPredicate;
    case ExprKind::NamedArgument: return kNone;
    default: return kAtom;
    }
}

// PostgreSQL names for the Oracle types of CAST(... AS type).
QString postgresType(const TypeName& type)
{
    // The parameters joined by commas, so {10, 2} gives "(10,2)"; the text is empty when there are
    // no parameters.
    const QString params = type.params.empty() ? QString() : u'(' + QStringList(type.params.begin(), type.params.end()).join(u',') + u')';
    if (type.name == u"NUMBER") {
        // NUMBER with one precision holds whole numbers, so NUMBER(5) becomes numeric(5,0). NUMBER
        // alone and NUMBER(*) become numeric, and NUMBER(10,2) becomes numeric(10,2).
        if (type.params.size() == 1 && type.params.front() != u"*")
            return QStringLiteral("numeric(%1,0)").arg(type.params.front());
        return type.params.empty() || type.params.front() == u"*" ? QStringLiteral("numeric")
                                                                  : QStringLiteral("numeric") + params;
    }
    if (type.name == u"DATE")
        return QStringLiteral("timestamp(0) without time zone");
    if (type.name == u"VARCHAR2" || type.name == u"NVARCHAR2" || type.name == u"VARCHAR")
        return QStringLiteral("varchar") + params;
    if (type.name == u"CHAR" || type.name == u"NCHAR")
        return QStringLiteral("char") + params;
    if (type.name == u"BLOB" || type.name == u"RAW")
        return QStringLiteral("bytea");
    if (type.name == u"CLOB" || type.name == u"NCLOB")
        return QStringLiteral("text");
    // Any other type name is written as it stands, followed by its parameters.
    return type.name + params;
}

} // namespace

void PostgresPrinter::printExpr(Expr& expr, int minLevel)
{
    // An expression is parenthesized when it binds weaker than its place asks. For example, a + b
    // (level 8) as the right operand of * (which asks for 10) is written (a + b).
    const bool parenthesize = levelOf(expr) < minLevel;
    if (parenthesize)
        out_.word(u"(");
    switch (expr.kind) {
    case ExprKind::String: printString(expr.text); break;
    case ExprKind::Number: out_.word(expr.text); break;
    case ExprKind::Null: out_.word(u"NULL"); break;
    // A bind variable becomes a placeholder with no type, which splits the statement text into
    // pieces.
    case ExprKind::Bind: out_.placeholder(Placeholder{expr.text, std::nullopt}); break;
    case ExprKind::Keyword: printKeyword(expr); break;
    case ExprKind::Column: printColumn(expr); break;
    case ExprKind::Star:
        out_.word(expr.path.empty() ? QStringLiteral("*") : postgresPath(expr.path) + QStringLiteral(".*"));
        break;
    case ExprKind::Unary: printUnary(expr); break;
    case ExprKind::Binary: printBinary(expr); break;
    case ExprKind::Function: printFunction(expr); break;
    case ExprKind::Case: printCase(expr); break;
    case ExprKind::Subquery: printNestedQuery(*expr.query); break;
    case ExprKind::Exists:
        out_.word(u"EXISTS");
        printNestedQuery(*expr.query);
        break;
    case ExprKind::In: printIn(expr); break;
    case ExprKind::Between:
        // All three operands ask for kOtherOperator, so arithmetic stays bare while comparisons,
        // predicates, NOT, AND and OR get parentheses.
        printExpr(*expr.args[0], kOtherOperator);
        out_.word(expr.negated ? u"NOT BETWEEN" : u"BETWEEN");
        printExpr(*expr.args[1], kOtherOperator);
        out_.word(u"AND");
        printExpr(*expr.args[2], kOtherOperator);
        break;
    case ExprKind::Like:
        // Oracle compares the text of a number or date with the pattern.
        printAsText(*expr.args[0]);
        out_.word(expr.negated ? u"NOT LIKE" : u"LIKE");
        printExpr(*expr.args[1], kOtherOperator);
        if (expr.args.size() > 2) {
            out_.word(u"ESCAPE");
            printExpr(*expr.args[2], kOtherOperator);
        } else {
            // Oracle's patterns have no escape character unless one is
            // named; PostgreSQL's would be the backslash.
            out_.word(u"ESCAPE");
            out_.word(u"''");
        }
        break;
    case ExprKind::IsNull:
        // A comparison operand stays bare, but a NOT, AND, OR or nested IS operand is
        // parenthesized, since each binds weaker than kComparison.
        printExpr(*expr.args[0], kComparison);
        out_.word(expr.negated ? u"IS NOT NULL" : u"IS NULL");
        break;
    case ExprKind::Paren:
        // Explicit parentheses are kept, and their content is printed with no minimum level.
        out_.word(u"(");
        printExpr(*expr.args[0]);
        out_.word(u")");
        break;
    case ExprKind::Row:
        out_.word(u"(");
        printList(expr.args);
        out_.word(u")");
        break;
    case ExprKind::Cast: printCast(expr); break;
    case ExprKind::TypedLiteral:
        out_.word(expr.text);
        // The type keyword comes from text, and the quoted value comes from the single argument.
        out_.word(stringLiteral(expr.args[0]->text));
        break;
    case ExprKind::Quantified:
        out_.word(expr.text);
        printNestedQuery(*expr.query);
        break;
    case ExprKind::NamedArgument:
        out_.word(expr.text);
        // PostgreSQL's notation for named arguments.
        out_.word(u"=>");
        printExpr(*expr.args[0]);
        break;
    }
    if (parenthesize)
        out_.word(u")");
}

void PostgresPrinter::printBinary(Expr& expr)
{
    // Concatenation skips the level logic entirely; printConcatenation rewrites it as
    // NULLIF(CONCAT(...)).
    if (expr.text == u"||") {
        printConcatenation(expr);
        return;
    }
    const int level = binaryLevel(expr.text);
    // For example, in (a = b) = c the inner comparison keeps its parentheses, because its level 5
    // is below the 6 asked of each side.
    if (level == kComparison) {
        // PostgreSQL comparisons do not associate: both sides bind tighter.
        printExpr(*expr.args[0], level + 1);
        out_.word(expr.text);
        printExpr(*expr.args[1], level + 1);
        return;
    }
    // A chain (a AND b AND ..., a + b - ...) leans left, as high as it is
    // long: go down its operators of this level in a loop, then write them
    // back up, rather than one call inside the other.
    std::vector<Expr*> chain{&expr};
    // Walks down while the left operand has this same level. For a - b + c, parsed as (a - b) + c,
    // the chain becomes [+, -] and stops at a.
    while (chain.back()->args[0]->kind == ExprKind::Binary && binaryLevel(chain.back()->args[0]->text) == level)
        chain.push_back(chain.back()->args[0].get());
    // The leftmost operand is printed at this level, so only something weaker than the chain's
    // operator gets parentheses.
    printExpr(*chain.back()->args[0], level);
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        out_.word((*link)->text);
        // Right operands ask for one level more, so a - (b + c) keeps its parentheses; dropping
        // them would change the result.
        printExpr(*(*link)->args[1], level + 1);
    }
}

void PostgresPrinter::printUnary(Expr& expr)
{
    Expr& operand = *expr.args[0];
    if (expr.text == u"NOT") {
        out_.word(u"NOT");
        // Asking for kNot parenthesizes AND and OR, as in NOT (a AND b), while NOT NOT x stays
        // bare.
        printExpr(operand, kNot);
    } else if (operand.kind == ExprKind::Number) {
        // A sign on a number literal is joined to it with no blank, so - and 5 give -5.
        out_.word(expr.text + operand.text);
    } else {
        out_.word(expr.text);
        // Any operand that is not an atom is parenthesized, as in -(a + b).
        printExpr(operand, kUnary);
    }
}

void PostgresPrinter::printColumn(Expr& expr)
{
    // A column still marked (+) when it reaches this point stops the translation with an error at
    // its offset.
    if (expr.outerJoin)
        failAt(expr.offset, QStringLiteral("(+) só é aceito em condições do WHERE de uma consulta"));
    // failAt does not return, so the code below handles only names of one to three parts.
    if (expr.path.size() > 3)
        failAt(expr.offset, QStringLiteral("nome com partes demais"));
    // The suite writes no schema.table.column: three parts name a package
    // member, called without arguments.
    if (expr.path.size() == 3) {
        printPackageMember(expr.path, nullptr);
        return;
    }
    out_.word(postgresPath(expr.path));
}

void PostgresPrinter::printCase(Expr& expr)
{
    out_.word(u"CASE");
    // args hold the optional operand, then the WHEN/THEN pairs, then the optional ELSE value. For
    // CASE x WHEN 1 THEN 'a' ELSE 'b' END, args are [x, 1, 'a', 'b'] and whenEnd is 3. That gives
    // one pair, at positions 1 and 2.
    size_t next = 0;
    if (expr.hasOperand)
        printExpr(*expr.args[next++]);
    const size_t whenEnd = expr.args.size() - (expr.hasElse ? 1 : 0);
    for (; next + 1 < whenEnd; next += 2) {
        out_.word(u"WHEN");
        printExpr(*expr.args[next]);
        out_.word(u"THEN");
        printExpr(*expr.args[next + 1]);
    }
    if (expr.hasElse) {
        out_.word(u"ELSE");
        printExpr(*expr.args.back());
    }
    out_.word(u"END");
}

void PostgresPrinter::printIn(Expr& expr)
{
    // args[0] is the tested value and the rest form the list; when query is set, the subquery
    // takes the list's place.
    printExpr(*expr.args[0], kOtherOperator);
    out_.word(expr.negated ? u"NOT IN" : u"IN");
    if (expr.query) {
        printNestedQuery(*expr.query);
        return;
    }
    out_.word(u"(");
    for (size_t i = 1; i < expr.args.size(); ++i) {
        if (i > 1)
            out_.word(u",");
        printExpr(*expr.args[i]);
    }
    out_.word(u")");
}

void PostgresPrinter::printFunction(Expr& expr)
{
    if (expr.path.size() > 3)
        failAt(expr.offset, QStringLiteral("nome com partes demais"));
    // Three parts always name a package member, even when arguments follow. Built-ins are looked
    // up only for one-part names.
    if (expr.path.size() == 3) {
        printPackageMember(expr.path, &expr);
        return;
    }
    // printBuiltin returns false for calls it does not rewrite, such as TO_CHAR with two
    // arguments, which are then written as plain calls.
    if (printBuiltin(expr))
        return;
    out_.word(postgresFunctionName(expr.path) + u'(');
    // A star argument is written alone, and any args are ignored.
    if (expr.starArgument) {
        out_.word(u"*");
    } else if (isSingleName(expr, "EXTRACT")) {
        out_.word(expr.text);  // EXTRACT(field FROM x)
        out_.word(u"FROM");
        printExpr(*expr.args[0]);
    } else if (expr.trimFrom) {
        out_.word(expr.text);  // TRIM([mode] [chars] FROM x)
        // With two arguments the first holds the characters to trim; the value being trimmed is
        // always the last argument.
        if (expr.args.size() == 2)
            printExpr(*expr.args[0]);
        out_.word(u"FROM");
        printExpr(*expr.args.back());
    } else {
        if (expr.distinct)
            out_.word(u"DISTINCT");
        printArguments(expr);
    }
    out_.word(u")");
    if (expr.over)
        printWindow(*expr.over);
}

void PostgresPrinter::printArguments(Expr& call)
{
    printList(call.args);
}

void PostgresPrinter::printWindow(WindowSpec& window)
{
    // Because no blank follows an opening parenthesis, an empty window is written as OVER ().
    out_.word(u"OVER (");
    if (!window.partitionBy.empty()) {
        out_.word(u"PARTITION BY");
        printList(window.partitionBy);
    }
    if (!window.orderBy.empty()) {
        out_.word(u"ORDER BY");
        printOrderBy(window.orderBy);
    }
    out_.word(u")");
}

void PostgresPrinter::printCast(Expr& expr)
{
    // A type already in PostgreSQL form keeps :: notation, with its name in lower case and glued
    // to the operand. The operand is asked for kAtom, so anything but a single term gets
    // parentheses, as in (a + b)::numeric.
    if (expr.type->postgres) {
        printExpr(*expr.args[0], kAtom);
        const QStringList params(expr.type->params.begin(), expr.type->params.end());
        out_.glue(QStringLiteral("::") + expr.type->name.toLower()
                  + (params.isEmpty() ? QString() : u'(' + params.join(u',') + u')'));
        return;
    }
    // Oracle types go through postgresType, so CAST(d AS DATE) becomes CAST(d AS timestamp(0)
    // without time zone).
    out_.word(u"CAST(");
    printExpr(*expr.args[0]);
    out_.word(u"AS");
    out_.word(postgresType(*expr.type));
    out_.word(u")");
}

void PostgresPrinter::printList(std::vector<ExprPtr>& list)
{
    // Each comma is written as a word, but needsBlankBefore puts no blank in front of it, so items
    // come out as a, b.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        printExpr(*list[i]);
    }
}

} // namespace r08::dialect
