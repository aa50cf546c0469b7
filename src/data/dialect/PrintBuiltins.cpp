// Oracle built-ins and Oracle's conversions to text, written for PostgreSQL.
// The helper functions named pg_temp.r08_* are created on every session by
// postgresSessionSetup().
#include "PostgresPrinter.h"

#include "OracleNumbers.h"
#include "PostgresNames.h"

#include <QStringList>

namespace r08::dialect {

using namespace precedence;

namespace {

QString builtinName(const Expr& call)
{
    if (call.path.size() != 1 || call.path.front().quoted)
        return {};
    return call.path.front().text.toUpper();
}

bool isConcatenation(const Expr& expr)
{
    return expr.kind == ExprKind::Binary && expr.text == u"||";
}

// Expressions whose value is text already, so no conversion is needed.
bool producesText(const Expr& expr)
{
    switch (expr.kind) {
    case ExprKind::String: return true;
    case ExprKind::Binary: return isConcatenation(expr);
    case ExprKind::Keyword: return expr.text == u"USER";
    case ExprKind::Paren: return producesText(*expr.args[0]);
    case ExprKind::Function: {
        static const QStringList textFunctions = {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "TRIM",
                                                  "LTRIM", "RTRIM", "REPLACE", "LPAD", "RPAD",
                                                  "INITCAP", "WM_CONCAT", "CHR", "CONCAT", "TRANSLATE"};
        return textFunctions.contains(builtinName(expr));
    }
    default: return false;
    }
}

// A whole number written as digits only.
bool isPlainInteger(const Expr& expr)
{
    if (expr.kind != ExprKind::Number || expr.text.isEmpty())
        return false;
    for (const QChar c : expr.text)
        if (!c.isDigit())
            return false;
    return true;
}

// The operands of a || b || ... in order, also through parentheses. A chain
// is a tree as high as it is long: it is walked with a list of its own.
void flattenConcatenation(Expr& expr, std::vector<Expr*>& operands)
{
    std::vector<Expr*> pending{&expr};
    while (!pending.empty()) {
        Expr* next = pending.back();
        pending.pop_back();
        if (isConcatenation(*next)) {
            pending.push_back(next->args[1].get());
            pending.push_back(next->args[0].get());
        } else if (next->kind == ExprKind::Paren && isConcatenation(*next->args[0])) {
            pending.push_back(next->args[0].get());
        } else {
            operands.push_back(next);
        }
    }
}

} // namespace

bool PostgresPrinter::printBuiltin(Expr& call)
{
    const QString name = builtinName(call);
    if (name.isEmpty())
        return false;
    if (name == u"DECODE")
        printDecode(call);
    else if (name == u"NVL")
        printNvl(call);
    else if (name == u"SUBSTR")
        printSubstr(call);
    else if (name == u"WM_CONCAT")
        printWmConcat(call);
    else if (name == u"TO_CHAR" && call.args.size() == 1 && !call.over)
        printAsText(*call.args[0]);
    else if ((name == u"UPPER" || name == u"LOWER") && call.args.size() == 1 && !call.over)
        printCaseFolding(call);
    else
        return false;
    return true;
}

// DECODE(e, s1, r1, ..., [d]): null matches null, as on Oracle.
void PostgresPrinter::printDecode(Expr& call)
{
    requireArguments(call, 3, 255);
    const size_t count = call.args.size();
    out_.word(u"CASE");
    for (size_t i = 1; i + 1 < count; i += 2) {
        out_.word(u"WHEN");
        printExpr(*call.args[0], kComparison);
        out_.word(u"IS NOT DISTINCT FROM");
        printExpr(*call.args[i], kComparison);
        out_.word(u"THEN");
        printExpr(*call.args[i + 1]);
    }
    if (count % 2 == 0) {
        out_.word(u"ELSE");
        printExpr(*call.args.back());
    }
    out_.word(u"END");
}

void PostgresPrinter::printNvl(Expr& call)
{
    requireArguments(call, 2, 2);
    out_.word(u"COALESCE(");
    printList(call.args);
    out_.word(u")");
}

// SUBSTR(s, p[, n]): a start of 0 counts as 1, a negative start counts
// from the end, and an empty result is null.
void PostgresPrinter::printSubstr(Expr& call)
{
    requireArguments(call, 2, 3);
    Expr& start = *call.args[1];
    const bool plainLength = call.args.size() == 2
                             || (isPlainInteger(*call.args[2]) && call.args[2]->text.toLongLong() > 0);
    if (!isPlainInteger(start) || !plainLength) {
        out_.word(u"pg_temp.r08_substr(");
        printAsText(*call.args[0]);
        for (size_t i = 1; i < call.args.size(); ++i) {
            out_.word(u",");
            printExpr(*call.args[i]);
        }
        out_.word(u")");
        return;
    }
    out_.word(u"NULLIF(SUBSTR(");
    printAsText(*call.args[0]);
    out_.word(u",");
    out_.word(start.text.toLongLong() == 0 ? QStringLiteral("1") : start.text);
    if (call.args.size() == 3) {
        out_.word(u",");
        out_.word(call.args[2]->text);
    }
    out_.word(u"), '')");
}

void PostgresPrinter::printWmConcat(Expr& call)
{
    requireArguments(call, 1, 1);
    out_.word(u"string_agg(");
    if (call.distinct)
        out_.word(u"DISTINCT");
    printAsText(*call.args[0]);
    out_.word(u", ',')");
    if (call.over)
        printWindow(*call.over);
}

// UPPER / LOWER of a number or a date works on its text, as on Oracle.
void PostgresPrinter::printCaseFolding(Expr& call)
{
    out_.word(builtinName(call).toLower() + u'(');
    printAsText(*call.args[0]);
    out_.word(u")");
}

// a || b || ...: nulls count as empty texts, and an empty result is null.
void PostgresPrinter::printConcatenation(Expr& expr)
{
    std::vector<Expr*> operands;
    flattenConcatenation(expr, operands);
    out_.word(u"NULLIF(CONCAT(");
    for (size_t i = 0; i < operands.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        printAsText(*operands[i]);
    }
    out_.word(u"), '')");
}

void PostgresPrinter::printAsText(Expr& expr)
{
    if (expr.kind == ExprKind::Number || (expr.kind == ExprKind::Unary && expr.text == u"-"
                                          && expr.args[0]->kind == ExprKind::Number)) {
        const bool negative = expr.kind == ExprKind::Unary;
        const Expr& number = negative ? *expr.args[0] : expr;
        if (const auto text = oracleNumberText(number.text, negative)) {
            out_.word(stringLiteral(*text));
            return;
        }
    }
    if (expr.kind == ExprKind::Null || producesText(expr)) {
        printExpr(expr);
        return;
    }
    out_.word(u"pg_temp.r08_to_text(");
    printExpr(expr);
    out_.word(u")");
}

void PostgresPrinter::printKeyword(Expr& expr)
{
    if (expr.text == u"SYSDATE")
        out_.word(u"LOCALTIMESTAMP(0)");
    else if (expr.text == u"USER")
        out_.word(u"upper(SESSION_USER)");  // the login user, not the role set
    else
        out_.word(expr.text);
}

// SCHEMA.PKG.MEMBER[(args)] -> schema.pkg__member(args)
void PostgresPrinter::printPackageMember(const NamePath& path, Expr* call)
{
    out_.word(postgresFunctionName(path) + u'(');
    if (call && !call->args.empty())
        printArguments(*call);
    out_.word(u")");
    if (call && call->over)
        printWindow(*call->over);
}

// Oracle has no empty text: '' is null.
void PostgresPrinter::printString(const QString& value)
{
    out_.word(value.isEmpty() ? QStringLiteral("NULL") : stringLiteral(value));
}

void PostgresPrinter::requireArguments(const Expr& call, size_t least, size_t most)
{
    const size_t count = call.args.size();
    if (count >= least && count <= most && !call.starArgument)
        return;
    const QString name = builtinName(call);
    if (least == most)
        failAt(call.offset, QStringLiteral("%1 pede %2 argumento(s)").arg(name).arg(least));
    failAt(call.offset, QStringLiteral("%1 pede de %2 a %3 argumentos").arg(name).arg(least).arg(most));
}

} // namespace r08::dialect
