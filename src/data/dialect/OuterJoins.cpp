/*
 * Rewrites Oracle (+) outer joins in a SELECT's WHERE as explicit LEFT JOINs in its FROM list. The
 * WHERE is split into its AND-ed conditions. Each condition that marks columns of one FROM table
 * becomes an ON condition of that table, and the tables its unmarked columns name become the
 * tables it must follow. Outer tables are then attached one by one, as soon as those tables are
 * placed. Conditions that move into ON clauses leave the WHERE, and the rest are AND-ed back in
 * written order.
 */
#include "OuterJoins.h"

#include "PostgresNames.h"
#include "Translation.h"

#include <algorithm>
#include <map>
#include <set>

namespace r08::dialect {

namespace {

[[noreturn]] void fail(QStringView source, int offset, const QString& message)
{
    throw TranslationError::at(source, offset, message);
}

bool isConjunction(const Expr& expr)
{
    return expr.kind == ExprKind::Binary && expr.text == u"AND";
}

// Calls visit(expr, flag) for a condition and everything in it outside its
// sub-queries, in the order they are written; visit returns the flag its
// operands get. A chain of n ANDs is a tree n levels high: the walk keeps a
// list of its own instead of recursing.
template <typename Node, typename Visit>
void walk(Node& root, bool flag, Visit visit)
{
    std::vector<std::pair<Node*, bool>> pending{{&root, flag}};
    while (!pending.empty()) {
        const auto [expr, inherited] = pending.back();
        pending.pop_back();
        const bool passed = visit(*expr, inherited);
        // Children are pushed in reverse, so they pop in written order, each parent before its
        // operands.
        for (auto arg = expr->args.rbegin(); arg != expr->args.rend(); ++arg)
            if (*arg)
                pending.emplace_back(arg->get(), passed);
    }
}

// Splits a condition at its top-level ANDs (also inside parentheses).
void splitConjuncts(ExprPtr condition, std::vector<ExprPtr>& out)
{
    // The right operand is pushed first so the left one pops first; "(a AND b) AND c" yields a, b,
    // c in that order.
    std::vector<ExprPtr> pending;
    pending.push_back(std::move(condition));
    while (!pending.empty()) {
        ExprPtr expr = std::move(pending.back());
        pending.pop_back();
        if (isConjunction(*expr)) {
            pending.push_back(std::move(expr->args[1]));
            pending.push_back(std::move(expr->args[0]));
        } else if (expr->kind == ExprKind::Paren && isConjunction(*expr->args[0])) {
            pending.push_back(std::move(expr->args[0]));
        } else {
            out.push_back(std::move(expr));
        }
    }
}

ExprPtr conjoin(std::vector<ExprPtr> conditions)
{
    ExprPtr result;
    for (ExprPtr& condition : conditions) {
        if (!result) {
            result = std::move(condition);
            continue;
        }
        // Builds a left-deep chain: [a, b, c] gives (a AND b) AND c. An empty list gives a null
        // pointer, and one condition is returned as it is.
        auto both = std::make_unique<Expr>(ExprKind::Binary, result->offset);
        both->text = QStringLiteral("AND");
        both->args.push_back(std::move(result));
        both->args.push_back(std::move(condition));
        result = std::move(both);
    }
    return result;
}

// The columns of one condition, outside its sub-queries.
struct ColumnReferences {
    std::vector<Expr*> marked;
    std::vector<const Expr*> plain;
};

void collectColumns(Expr& condition, ColumnReferences& refs, QStringView source)
{
    walk(condition, false, [&](Expr& expr, bool underOr) {
        if (expr.kind == ExprKind::Column) {
            // Once an OR is passed, every node below it inherits the flag, so a (+) anywhere
            // beneath that OR is refused.
            if (expr.outerJoin && underOr)
                fail(source, expr.offset, QStringLiteral("(+) não é aceito em condições ligadas por OR"));
            if (expr.outerJoin)
                refs.marked.push_back(&expr);
            else
                refs.plain.push_back(&expr);
        }
        return underOr || (expr.kind == ExprKind::Binary && expr.text == u"OR");
    });
}

void clearMarks(Expr& condition)
{
    walk(condition, false, [](Expr& expr, bool) {
        // Clears every mark, so no (+) is left in the condition once it is rewritten.
        expr.outerJoin = false;
        return false;
    });
}

// Names are compared through their oracleName forms.
bool sameName(const Identifier& a, const Identifier& b) { return oracleName(a) == oracleName(b); }

// The FROM item a column's qualifier names; -1 when unqualified or not local.
int tableOf(const std::vector<FromItemPtr>& from, const NamePath& column)
{
    if (column.size() < 2)
        return -1;
    const NamePath qualifier(column.begin(), column.end() - 1);
    for (size_t i = 0; i < from.size(); ++i) {
        const FromItem& item = *from[i];
        // An aliased item is matched only by its alias, as a one-part qualifier; its table name
        // does not match it.
        if (item.alias) {
            if (qualifier.size() == 1 && sameName(qualifier[0], *item.alias))
                return static_cast<int>(i);
            continue;
        }
        if (item.kind != FromItem::Kind::Table || qualifier.size() > item.table.size())
            continue;
        // The qualifier matches the trailing parts of the table's name: emp.id and hr.emp.id both
        // match table hr.emp.
        const size_t skip = item.table.size() - qualifier.size();
        if (std::equal(qualifier.begin(), qualifier.end(), item.table.begin() + skip, sameName))
            return static_cast<int>(i);
    }
    return -1;
}

FromItemPtr join(const QString& type, FromItemPtr left, FromItemPtr right, ExprPtr condition)
{
    auto item = std::make_unique<FromItem>();
    item->kind = FromItem::Kind::Join;
    // The join takes its offset from its left side, so later errors point at the start of the
    // chain.
    item->offset = left->offset;
    item->joinType = type;
    item->left = std::move(left);
    item->right = std::move(right);
    item->condition = std::move(condition);
    return item;
}

// One outer-joined table: its ON conditions and the tables they also name.
struct OuterTable {
    std::vector<size_t> conditions;  // indexes into the conjuncts
    // Tables that must already be in the FROM tree before this table can be LEFT JOINed.
    std::set<int> preserved;
};

// A run of the new FROM list: a table and what has been joined to it.
struct Chain {
    FromItemPtr tree;
    int first = 0;  // position of its first table in the original list
    // False once the chain has been cross-joined into an earlier chain; its tree is then gone.
    bool alive = true;
};

class OuterJoinRewrite {
public:
    OuterJoinRewrite(Select& select, QStringView source) : select_(select), source_(source) {}

    void run()
    {
        for (const FromItemPtr& item : select_.from)
            if (item->kind == FromItem::Kind::Join)
                fail(source_, item->offset, QStringLiteral("(+) não pode ser usado junto com JOIN"));
        // The WHERE is moved into conjuncts_; a conjunct later moved into an ON clause leaves a
        // null slot, which the loop below skips.
        splitConjuncts(std::move(select_.where), conjuncts_);
        for (size_t i = 0; i < conjuncts_.size(); ++i)
            classify(i);
        placeConditionsAgainstConstants();
        buildChains();
        std::vector<ExprPtr> rest;
        for (size_t i = 0; i < conjuncts_.size(); ++i)
            if (conjuncts_[i])
                rest.push_back(std::move(conjuncts_[i]));
        // When every condition moved into an ON clause, the WHERE ends up empty.
        select_.where = conjoin(std::move(rest));
    }

private:
    // Finds the outer table of a condition, if it marks one, and the tables
    // the condition joins it to.
    void classify(size_t index)
    {
        Expr& condition = *conjuncts_[index];
        ColumnReferences refs;
        collectColumns(condition, refs, source_);
        if (refs.marked.empty())
            return;
        int outer = -1;
        for (const Expr* column : refs.marked) {
            const int table = markedTable(*column);
            // "a.x(+) = b.y(+)" marks two tables and is refused.
            if (outer >= 0 && table != outer)
                fail(source_, column->offset,
                     QStringLiteral("uma condição só pode marcar com (+) colunas de uma tabela"));
            outer = table;
        }
        clearMarks(condition);
        std::set<int> preserved;
        // Unqualified columns and columns of tables outside this FROM return -1 and impose no
        // order.
        for (const Expr* column : refs.plain) {
            const int table = tableOf(select_.from, column->path);
            if (table >= 0 && table != outer)
                preserved.insert(table);
        }
        // A condition such as "b.kind(+) = 'X'" names no other table and is set aside until every
        // join condition is known.
        if (preserved.empty()) {
            againstConstants_.emplace_back(index, outer);
            return;
        }
        // Conditions arrive in increasing index order, so each table's list stays sorted.
        OuterTable& entry = outerTables_[outer];
        entry.conditions.push_back(index);
        entry.preserved.insert(preserved.begin(), preserved.end());
    }

    // t.x(+) = constant joins with the other conditions of t; alone, Oracle
    // reads it as a plain filter.
    void placeConditionsAgainstConstants()
    {
        for (const auto& [index, table] : againstConstants_) {
            const auto entry = outerTables_.find(table);
            // A table whose only marked conditions are against constants gets no LEFT JOIN; those
            // conditions stay in the WHERE as plain filters, with their marks already cleared.
            if (entry == outerTables_.end())
                continue;
            auto& conditions = entry->second.conditions;
            // Inserted at its sorted place, so the ON clause keeps the written order: "a.id =
            // b.a_id(+) AND b.kind(+) = 'X'" gives "ON a.id = b.a_id AND b.kind = 'X'".
            conditions.insert(std::upper_bound(conditions.begin(), conditions.end(), index), index);
        }
    }

    int markedTable(const Expr& column) const
    {
        // An unqualified marked column is accepted only when the FROM list holds exactly one item.
        if (column.path.size() < 2 && select_.from.size() == 1)
            return 0;
        if (column.path.size() < 2)
            fail(source_, column.offset, QStringLiteral("a coluna marcada com (+) precisa do nome ou apelido da tabela"));
        const int table = tableOf(select_.from, column.path);
        if (table < 0)
            fail(source_, column.offset, QStringLiteral("a coluna marcada com (+) não é de uma tabela deste FROM"));
        return table;
    }

    void buildChains()
    {
        const int count = static_cast<int>(select_.from.size());
        std::vector<Chain> chains;
        std::vector<int> chainOf(count, -1);
        for (int i = 0; i < count; ++i) {
            // Every table that is not joined outward starts a chain of its own, keeping its
            // position in the list.
            if (outerTables_.count(i))
                continue;
            chainOf[i] = static_cast<int>(chains.size());
            chains.push_back(Chain{std::move(select_.from[i]), i, true});
        }
        std::vector<int> pending;
        for (const auto& [table, entry] : outerTables_)
            pending.push_back(table);
        while (!pending.empty()) {
            // Takes the first waiting table, in table order, whose tables to follow all already
            // belong to a chain: tables that are not outer, or outer tables already attached.
            auto ready = std::find_if(pending.begin(), pending.end(), [&](int table) {
                const auto& preserved = outerTables_.at(table).preserved;
                return std::all_of(preserved.begin(), preserved.end(), [&](int p) { return chainOf[p] >= 0; });
            });
            // When no table is ready the marks form a cycle, as in "a.x = b.x(+) AND b.y =
            // a.y(+)"; the error points at the first condition of the first waiting table.
            if (ready == pending.end()) {
                const size_t condition = outerTables_.at(pending.front()).conditions.front();
                fail(source_, conjuncts_[condition]->offset,
                     QStringLiteral("tabelas ligadas por (+) umas às outras em círculo"));
            }
            attach(*ready, chains, chainOf);
            pending.erase(ready);
        }
        select_.from.clear();
        // Surviving chains are emitted in the order of their first table in the original FROM
        // list.
        std::sort(chains.begin(), chains.end(), [](const Chain& a, const Chain& b) { return a.first < b.first; });
        for (Chain& chain : chains)
            if (chain.alive)
                select_.from.push_back(std::move(chain.tree));
    }

    // LEFT JOIN of an outer table after the tables its conditions name.
    void attach(int table, std::vector<Chain>& chains, std::vector<int>& chainOf)
    {
        OuterTable& entry = outerTables_.at(table);
        std::vector<int> ids;
        for (int p : entry.preserved)
            if (std::find(ids.begin(), ids.end(), chainOf[p]) == ids.end())
                ids.push_back(chainOf[p]);
        // Preserved tables spread over several chains are cross-joined into the earliest one. For
        // example, a.id = c.a_id(+) AND b.id = c.b_id(+) gives (a CROSS JOIN b) LEFT JOIN c.
        std::sort(ids.begin(), ids.end(), [&](int a, int b) { return chains[a].first < chains[b].first; });
        Chain& target = chains[ids.front()];
        for (size_t k = 1; k < ids.size(); ++k) {
            Chain& other = chains[ids[k]];
            target.tree = join(QStringLiteral("CROSS JOIN"), std::move(target.tree), std::move(other.tree), nullptr);
            other.alive = false;
            // Every table of the merged chain is redirected, so later lookups find the surviving
            // chain.
            std::replace(chainOf.begin(), chainOf.end(), ids[k], ids.front());
        }
        std::vector<ExprPtr> conditions;
        for (size_t index : entry.conditions)
            conditions.push_back(std::move(conjuncts_[index]));
        target.tree = join(QStringLiteral("LEFT JOIN"), std::move(target.tree),
                           std::move(select_.from[table]), conjoin(std::move(conditions)));
        // The outer table now belongs to this chain, so outer tables that must follow it become
        // ready.
        chainOf[table] = ids.front();
    }

    Select& select_;
    QStringView source_;
    std::vector<ExprPtr> conjuncts_;
    std::map<int, OuterTable> outerTables_;
    std::vector<std::pair<size_t, int>> againstConstants_;  // condition, outer table
};

} // namespace

bool hasOuterJoinMark(const Expr& condition)
{
    bool marked = false;
    walk(condition, false, [&marked](const Expr& expr, bool) {
        // The walk visits every node; the flag only latches once a marked column is seen.
        marked = marked || (expr.kind == ExprKind::Column && expr.outerJoin);
        return false;
    });
    return marked;
}

void rewriteOuterJoins(Select& select, QStringView source)
{
    // Marks are looked for only in the WHERE; without a WHERE or a mark the select is left
    // untouched.
    if (!select.where || !hasOuterJoinMark(*select.where))
        return;
    OuterJoinRewrite(select, source).run();
}

} // namespace r08::dialect
