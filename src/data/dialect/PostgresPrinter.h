#pragma once

#include "PostgresWriter.h"
#include "Syntax.h"
#include "Token.h"
#include "Translation.h"

#include <vector>

namespace r08::dialect {

// Writes a parsed Oracle statement as PostgreSQL statements, applying the
// suite's rules: names, package members, Oracle built-ins, (+) outer joins,
// FROM DUAL, DELETE without FROM, aliases for inline views, anonymous
// blocks as one SELECT per call. What no rule covers is written as it was.
//
// The work is split over three files: statements and queries,
// expressions, Oracle built-ins.
class PostgresPrinter {
public:
    // `tokens` are the statement's tokens (for statements kept verbatim).
    PostgresPrinter(QStringView source, const std::vector<Token>& tokens, bool pretty = false);

    // May reshape the tree (outer joins). Throws TranslationError.
    Translation print(SqlStatement& statement);

private:
    // Statements and queries (PostgresPrinter.cpp).
    Statement printInsert(SqlStatement& statement);
    Statement printUpdate(SqlStatement& statement);
    Statement printDelete(SqlStatement& statement);
    Translation printBlock(SqlStatement& statement);
    Statement printVerbatim(const SqlStatement& statement);
    void printQuery(Query& query);
    void printSelect(Select& select);
    void printSelectItem(SelectItem& item);
    void printFromItem(FromItem& item);
    void printOrderBy(std::vector<OrderItem>& items);
    void printClause(QStringView keyword, Expr* condition);
    void printNameList(const std::vector<Identifier>& names);
    void printNestedQuery(Query& query);
    void printWith(std::vector<CommonTable>& tables);

    // Expressions (PrintExpression.cpp).
    void printExpr(Expr& expr, int minLevel = 0);
    void printBinary(Expr& expr);
    void printUnary(Expr& expr);
    void printColumn(Expr& expr);
    void printCase(Expr& expr);
    void printIn(Expr& expr);
    void printFunction(Expr& expr);
    void printArguments(Expr& call);
    void printWindow(WindowSpec& window);
    void printCast(Expr& expr);
    void printList(std::vector<ExprPtr>& list);

    // Oracle built-ins (PrintBuiltins.cpp).
    bool printBuiltin(Expr& call);
    void printDecode(Expr& call);
    void printNvl(Expr& call);
    void printSubstr(Expr& call);
    void printWmConcat(Expr& call);
    void printCaseFolding(Expr& call);
    void printConcatenation(Expr& expr);
    void printKeyword(Expr& expr);
    void printPackageMember(const NamePath& path, Expr* call);
    void printString(const QString& value);
    // The value as text the way Oracle converts it (numbers without
    // trailing zeros, dates as dd/mm/yyyy).
    void printAsText(Expr& expr);
    void requireArguments(const Expr& call, size_t least, size_t most);

    [[noreturn]] void failAt(int offset, const QString& message) const;

    QStringView source_;
    const std::vector<Token>& tokens_;
    PostgresWriter out_;
    int generatedAliases_ = 0;
};

// Binding strength of what the printer writes, by PostgreSQL's operator
// precedence: an operand weaker than its place asks for is parenthesized.
namespace precedence {
constexpr int kNone = 0, kOr = 1, kAnd = 2, kNot = 3, kIs = 4, kComparison = 5,
              kPredicate = 6, kOtherOperator = 7, kAdditive = 8, kMultiplicative = 9,
              kUnary = 10, kAtom = 11;
}

} // namespace r08::dialect
