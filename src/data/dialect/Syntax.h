#pragma once

// The syntax tree of the Oracle SQL subset the adapter reads. The parser
// builds it, the outer-join rewrite reshapes its FROM lists, the printer
// writes it for PostgreSQL.

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace r08::dialect {

struct Expr;
struct Query;
struct FromItem;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using FromItemPtr = std::unique_ptr<FromItem>;

// One part of a (possibly dotted) name.
struct Identifier {
    QString text;         // as written; without the quotes when quoted
    bool quoted = false;
    int offset = 0;       // in the source text
};
using NamePath = std::vector<Identifier>;

struct OrderItem {
    ExprPtr expr;
    QString direction;  // "ASC", "DESC" or empty
    QString nulls;      // "NULLS FIRST", "NULLS LAST" or empty
};

// OVER (PARTITION BY ... ORDER BY ...)
struct WindowSpec {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

// A type name as written in CAST(x AS type).
struct TypeName {
    QString name;                 // upper case, words joined by one blank
    std::vector<QString> params;  // NUMBER(10,2) -> {"10", "2"}
    bool postgres = false;        // written x::type, a PostgreSQL type kept as it is
};

enum class ExprKind {
    String,       // text: the value
    Number,       // text: as written
    Null,
    Bind,         // text: the name without the colon
    Keyword,      // text: SYSDATE, USER, ... (upper case)
    Column,       // path; outerJoin when written with (+)
    Star,         // path: the qualifier of t.*, empty for *
    Unary,        // text: "-", "+" or "NOT"; args[0]
    Binary,       // text: the operator (AND, OR, =, <>, ||, +, ...); args[0], args[1]
    Function,     // path; args; distinct; starArgument; over; text: TRIM's mode or EXTRACT's field
    Case,         // args: [operand], then WHEN, THEN pairs, then [ELSE]
    Subquery,     // query: a scalar sub-query
    Exists,       // query; negated
    In,           // args[0] IN (args[1..]) or args[0] IN (query); negated
    Between,      // args[0] BETWEEN args[1] AND args[2]; negated
    Like,         // args[0] LIKE args[1] [ESCAPE args[2]]; negated
    IsNull,       // args[0] IS [NOT] NULL; negated
    Paren,        // (args[0]) as written
    Row,          // (args[0], args[1], ...)
    Cast,         // CAST(args[0] AS type), or args[0]::type
    TypedLiteral, // text: DATE / TIMESTAMP; args[0]: the string
    Quantified,   // text: ANY / SOME / ALL; query
    NamedArgument // text: the parameter name; args[0]: the value (name => value)
};

struct Expr {
    ExprKind kind;
    int offset = 0;  // where it starts in the source text
    QString text;
    NamePath path;
    std::vector<ExprPtr> args;
    QueryPtr query;
    std::unique_ptr<WindowSpec> over;
    std::optional<TypeName> type;
    bool negated = false;
    bool outerJoin = false;
    bool distinct = false;
    bool starArgument = false;  // count(*)
    bool hasOperand = false;    // CASE x WHEN ...
    bool hasElse = false;
    bool trimFrom = false;      // TRIM(... FROM x)

    Expr(ExprKind k, int at) : kind(k), offset(at) {}
    ~Expr();
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;
};

struct SelectItem {
    ExprPtr expr;
    std::optional<Identifier> alias;
};

struct FromItem {
    enum class Kind { Table, Subquery, Join };
    Kind kind = Kind::Table;
    int offset = 0;
    NamePath table;                    // Table
    QueryPtr query;                    // Subquery
    std::optional<Identifier> alias;   // Table, Subquery
    QString joinType;                  // Join: "JOIN", "LEFT JOIN", "CROSS JOIN", ...
    FromItemPtr left;                  // Join
    FromItemPtr right;                 // Join
    ExprPtr condition;                 // Join ... ON
    std::vector<Identifier> usingColumns;  // Join ... USING (...)
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItemPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct CommonTable {
    Identifier name;
    std::vector<Identifier> columns;
    QueryPtr query;
};

struct Query {
    enum class Kind { Select, SetOperation, Nested };
    Kind kind = Kind::Select;
    std::unique_ptr<Select> select;  // Select
    QString setOperator;             // SetOperation: "UNION", "UNION ALL", "INTERSECT", "MINUS"
    QueryPtr left;                   // SetOperation; Nested: the query in parentheses
    QueryPtr right;                  // SetOperation
    std::vector<CommonTable> with;
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    NamePath column;
    ExprPtr value;
};

struct SqlStatement {
    enum class Kind { Query, Insert, Update, Delete, Block, Verbatim };
    Kind kind = Kind::Query;
    int offset = 0;
    QueryPtr query;                      // Query; Insert ... SELECT
    NamePath table;                      // Insert, Update, Delete
    std::optional<Identifier> alias;     // Insert, Update, Delete
    std::vector<Identifier> columns;     // Insert
    std::vector<ExprPtr> values;         // Insert ... VALUES; Block: the calls
    std::vector<Assignment> assignments; // Update
    ExprPtr where;                       // Update, Delete
    int firstToken = 0;                  // Verbatim: the statement's tokens
    int endToken = 0;
};

// A chain of n operators is a tree n levels high: its operands are taken
// apart in a loop here, not by one destructor inside the other.
inline Expr::~Expr()
{
    std::vector<ExprPtr> pending;
    const auto takeNested = [&pending](std::vector<ExprPtr>& from) {
        for (ExprPtr& arg : from)
            if (arg && !arg->args.empty())
                pending.push_back(std::move(arg));
    };
    takeNested(args);
    while (!pending.empty()) {
        ExprPtr expr = std::move(pending.back());
        pending.pop_back();
        takeNested(expr->args);
    }
}

} // namespace r08::dialect
