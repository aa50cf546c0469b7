#pragma once

#include "Syntax.h"
#include "Token.h"

#include <QStringView>

#include <algorithm>
#include <vector>

namespace r08::dialect {

// Recursive-descent parser for the Oracle SQL subset of the suite: queries
// (sub-queries, inline views, set operations, joins written either way,
// window functions), INSERT, UPDATE, DELETE and anonymous blocks of calls.
// Statements that start with any other word are kept as their tokens.
//
// The grammar is split over three files: statements, queries, expressions.
class Parser {
public:
    // `tokens` must end with an End token and outlive the parser.
    Parser(QStringView source, const std::vector<Token>& tokens);

    // The one statement of the text (an optional ';' may end it). Throws
    // TranslationError naming the position of the first fault.
    SqlStatement parseStatement();

private:
    // Statements (ParseStatement.cpp).
    SqlStatement parseTableStatement(SqlStatement::Kind kind, QLatin1StringView secondKeyword, bool required);
    SqlStatement parseInsert();
    SqlStatement parseUpdate();
    SqlStatement parseDelete();
    SqlStatement parseBlock();
    SqlStatement parseVerbatim();
    ExprPtr parseCall();
    std::optional<Identifier> parseTableAlias();

    // Queries (ParseQuery.cpp).
    QueryPtr parseQuery();
    QueryPtr parseSetOperand();
    std::unique_ptr<Select> parseSelect();
    SelectItem parseSelectItem();
    std::vector<FromItemPtr> parseFromList();
    FromItemPtr parseFromItem();
    FromItemPtr parseFromPrimary();
    QString parseJoinType();
    std::vector<OrderItem> parseOrderBy();
    std::vector<CommonTable> parseWith();
    std::vector<Identifier> parseNameList();

    // Expressions (ParseExpression.cpp).
    ExprPtr parseExpression();
    ExprPtr parseOr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parsePredicate();
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePostfix();
    ExprPtr parsePrimary();
    ExprPtr parseParenthesized();
    ExprPtr parseCase();
    ExprPtr parseNameExpression();
    ExprPtr parseFunctionCall(NamePath path, int offset);
    ExprPtr parseCast(int offset);
    ExprPtr parseTrim(NamePath path, int offset);
    ExprPtr parseExtract(NamePath path, int offset);
    void parseArguments(Expr& call);
    std::unique_ptr<WindowSpec> parseWindow();
    ExprPtr parseIn(ExprPtr left, bool negated);
    ExprPtr parseComparison(ExprPtr left, const QString& op);
    TypeName parseTypeName();
    std::vector<ExprPtr> parseExpressionList();

    // Names.
    NamePath parseNamePath();
    Identifier parseName();
    bool atName() const;
    bool atAlias() const;
    Identifier parseAlias();

    // Nesting (ParseStatement.cpp). Parsing, rewriting, printing and
    // freeing a tree all recurse once a level of real nesting, so a text may
    // nest no deeper than kMaxNesting levels: parentheses, NOT, signs,
    // sub-queries and the arguments of a call count one each. A chain of
    // operands (a AND b AND ..., OR, ||, + - and * / alike, comma lists) is
    // read in a loop, and every walk over the tree goes down a chain's
    // operands in a loop too, so a chain counts one level however long it
    // is; except where its operators take turns between || and + or -: the
    // printer writes each turn inside the one before, and each counts.
    // Chains of casts (x::a::b), of set operations and of joins count as
    // many as their tree is high. Deeper texts fail with a TranslationError
    // instead of overflowing the stack.
    class Level;
    class Chain;
    void reach(int depth, int offset);

    // The token cursor.
    const Token& peek(int ahead = 0) const;
    const Token& advance();
    bool atWord(QLatin1StringView word, int ahead = 0) const { return peek(ahead).isWord(word); }
    bool atSymbol(QLatin1StringView symbol, int ahead = 0) const { return peek(ahead).isSymbol(symbol); }
    bool acceptWord(QLatin1StringView word);
    bool acceptSymbol(QLatin1StringView symbol);
    void expectWord(QLatin1StringView word);
    void expectSymbol(QLatin1StringView symbol);
    bool atQueryStart(int ahead = 0) const;
    [[noreturn]] void failExpected(const QString& what) const;
    [[noreturn]] void failAt(int offset, const QString& message) const;

    QStringView source_;
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
    int depth_ = 0;    // levels open around the cursor
    int reached_ = 0;  // deepest level reached in the part being measured
};

// Far deeper than any text of the suite (its queries nest about ten levels
// and chain a few dozen conditions), and shallow enough for a small stack.
inline constexpr int kMaxNesting = 256;

// One more level for as long as it lives.
class Parser::Level {
public:
    Level(Parser& parser, int offset) : parser_(parser)
    {
        parser_.reach(parser_.depth_ + 1, offset);
        ++parser_.depth_;
    }
    ~Level() { --parser_.depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

private:
    Parser& parser_;
};

// The height of a left-deep chain that the tree's walks recurse on, measured
// as it grows: call grow() each time the chain's tree gets one level higher.
class Parser::Chain {
public:
    explicit Chain(Parser& parser) : parser_(parser), base_(parser.depth_), saved_(parser.reached_)
    {
        parser_.reached_ = base_;
    }
    ~Chain() { parser_.reached_ = std::max({saved_, parser_.reached_, base_ + height_}); }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    void grow(int offset)
    {
        height_ = std::max(height_, parser_.reached_ - base_) + 1;
        parser_.reached_ = base_;
        parser_.reach(base_ + height_, offset);
    }

private:
    Parser& parser_;
    int base_;
    int saved_;
    int height_ = 0;
};

// Words that Oracle reserves: never a name or an alias when unquoted.
bool isReservedWord(const QString& word);

} // namespace r08::dialect
