// Queries of the parser: set operations, SELECT blocks, FROM lists, ORDER BY.
#include "Parser.h"

namespace r08::dialect {

// [WITH ...] operand { UNION [ALL] | INTERSECT | MINUS operand } [ORDER BY ...]
QueryPtr Parser::parseQuery()
{
    // Each query takes a Level, and each set operator grows the chain at its own offset.
    const Level level(*this, peek().offset);
    Chain chain(*this);
    std::vector<CommonTable> with;
    // The WITH list is parsed before the operands but attached only after ORDER BY has been read.
    if (atWord(QLatin1StringView("WITH")))
        with = parseWith();
    QueryPtr query = parseSetOperand();
    // Set operators fold from the left with equal precedence: A UNION B MINUS C becomes
    // MINUS(UNION(A, B), C).
    for (;;) {
        const int offset = peek().offset;
        QString op;
        if (acceptWord(QLatin1StringView("UNION")))
            op = acceptWord(QLatin1StringView("ALL")) ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (acceptWord(QLatin1StringView("INTERSECT")))
            op = QStringLiteral("INTERSECT");
        else if (acceptWord(QLatin1StringView("MINUS")))
            op = QStringLiteral("MINUS");
        else
            break;
        auto combined = std::make_unique<Query>();
        combined->kind = Query::Kind::SetOperation;
        combined->setOperator = op;
        combined->left = std::move(query);
        combined->right = parseSetOperand();
        chain.grow(offset);
        query = std::move(combined);
    }
    // An ORDER BY after the set operators belongs to the combined query, not to its last operand.
    if (atWord(QLatin1StringView("ORDER")))
        query->orderBy = parseOrderBy();
    if (!with.empty()) {
        // WITH t AS (...) SELECT ... ORDER BY x yields a Nested query holding the WITH list, whose
        // left is the Select carrying orderBy.
        if (!query->with.empty() || !query->orderBy.empty()) {
            // Keep the WITH list on a query of its own so it covers the whole.
            auto outer = std::make_unique<Query>();
            outer->kind = Query::Kind::Nested;
            outer->left = std::move(query);
            query = std::move(outer);
        }
        query->with = std::move(with);
    }
    // A FOR, CONNECT or START after the query fails.
    if (atWord(QLatin1StringView("FOR")) || atWord(QLatin1StringView("CONNECT"))
        || atWord(QLatin1StringView("START")))
        failAt(peek().offset, QStringLiteral("cláusula %1 não é aceita").arg(peek().text.toUpper()));
    return query;
}

QueryPtr Parser::parseSetOperand()
{
    // A parenthesized operand becomes a Nested wrapper around a full query, so an ORDER BY inside
    // the parentheses stays with that operand.
    if (acceptSymbol(QLatin1StringView("("))) {
        auto nested = std::make_unique<Query>();
        nested->kind = Query::Kind::Nested;
        nested->left = parseQuery();
        expectSymbol(QLatin1StringView(")"));
        return nested;
    }
    if (!atWord(QLatin1StringView("SELECT")))
        failExpected(QStringLiteral("SELECT"));
    auto query = std::make_unique<Query>();
    query->kind = Query::Kind::Select;
    query->select = parseSelect();
    return query;
}

std::unique_ptr<Select> Parser::parseSelect()
{
    expectWord(QLatin1StringView("SELECT"));
    auto select = std::make_unique<Select>();
    // UNIQUE is treated like DISTINCT, and ALL is consumed and dropped.
    if (acceptWord(QLatin1StringView("DISTINCT")) || acceptWord(QLatin1StringView("UNIQUE")))
        select->distinct = true;
    else
        acceptWord(QLatin1StringView("ALL"));
    do {
        select->items.push_back(parseSelectItem());
    } while (acceptSymbol(QLatin1StringView(",")));
    // The error is reported at the token after INTO.
    if (acceptWord(QLatin1StringView("INTO")))
        failAt(peek().offset, QStringLiteral("SELECT ... INTO não é aceito fora de blocos"));
    // FROM is optional; without it, from stays empty.
    if (acceptWord(QLatin1StringView("FROM")))
        select->from = parseFromList();
    if (acceptWord(QLatin1StringView("WHERE")))
        select->where = parseExpression();
    if (atWord(QLatin1StringView("CONNECT")) || atWord(QLatin1StringView("START")))
        failAt(peek().offset, QStringLiteral("consultas hierárquicas (CONNECT BY) não são aceitas"));
    if (acceptWord(QLatin1StringView("GROUP"))) {
        expectWord(QLatin1StringView("BY"));
        select->groupBy = parseExpressionList();
    }
    if (acceptWord(QLatin1StringView("HAVING")))
        select->having = parseExpression();
    return select;
}

SelectItem Parser::parseSelectItem()
{
    SelectItem item;
    const int offset = peek().offset;
    if (acceptSymbol(QLatin1StringView("*"))) {
        item.expr = std::make_unique<Expr>(ExprKind::Star, offset);
        return item;
    }
    // t.* and schema.t.*
    int ahead = 0;
    while ((peek(ahead).kind == TokenKind::Word || peek(ahead).kind == TokenKind::QuotedName)
           && atSymbol(QLatin1StringView("."), ahead + 1))
        ahead += 2;
    if (ahead > 0 && atSymbol(QLatin1StringView("*"), ahead)) {
        auto star = std::make_unique<Expr>(ExprKind::Star, offset);
        star->path = parseNamePath();
        expectSymbol(QLatin1StringView("."));
        expectSymbol(QLatin1StringView("*"));
        item.expr = std::move(star);
        return item;
    }
    item.expr = parseExpression();
    // An alias is read only when atAlias sees one.
    if (atAlias())
        item.alias = parseAlias();
    return item;
}

// table [alias] | (query) [alias] | ANSI joins, separated by commas.
std::vector<FromItemPtr> Parser::parseFromList()
{
    std::vector<FromItemPtr> items;
    do {
        items.push_back(parseFromItem());
    } while (acceptSymbol(QLatin1StringView(",")));
    return items;
}

FromItemPtr Parser::parseFromItem()
{
    // Joins fold from the left: a JOIN b ON x LEFT JOIN c ON y becomes Join(Join(a, b), c). Each
    // join takes its offset from its first keyword and grows the chain.
    Chain chain(*this);
    FromItemPtr item = parseFromPrimary();
    for (;;) {
        const int offset = peek().offset;
        const QString joinType = parseJoinType();
        if (joinType.isEmpty())
            return item;
        auto join = std::make_unique<FromItem>();
        join->kind = FromItem::Kind::Join;
        join->offset = offset;
        join->joinType = joinType;
        join->left = std::move(item);
        join->right = parseFromPrimary();
        // CROSS and NATURAL joins take no condition. Every other join needs USING (columns) or ON
        // followed by an expression.
        const bool needsCondition = !joinType.startsWith(QLatin1String("CROSS"))
                                    && !joinType.startsWith(QLatin1String("NATURAL"));
        if (needsCondition) {
            if (acceptWord(QLatin1StringView("USING"))) {
                expectSymbol(QLatin1StringView("("));
                join->usingColumns = parseNameList();
                expectSymbol(QLatin1StringView(")"));
            } else {
                expectWord(QLatin1StringView("ON"));
                join->condition = parseExpression();
            }
        }
        chain.grow(offset);
        item = std::move(join);
    }
}

FromItemPtr Parser::parseFromPrimary()
{
    auto item = std::make_unique<FromItem>();
    item->offset = peek().offset;
    if (acceptSymbol(QLatin1StringView("("))) {
        if (!atQueryStart())
            failExpected(QStringLiteral("uma consulta entre parênteses"));
        item->kind = FromItem::Kind::Subquery;
        item->query = parseQuery();
        expectSymbol(QLatin1StringView(")"));
    } else {
        // An unquoted reserved word cannot serve as a table name.
        if (!atName() || (peek().kind == TokenKind::Word && isReservedWord(peek().text)))
            failExpected(QStringLiteral("o nome de uma tabela"));
        item->kind = FromItem::Kind::Table;
        item->table = parseNamePath();
        if (atSymbol(QLatin1StringView("@")))
            failAt(peek().offset, QStringLiteral("links de banco de dados (@) não são aceitos"));
    }
    // The alias applies to a table or to a sub-query alike.
    item->alias = parseTableAlias();
    return item;
}

// The join keywords at the cursor, normalised; empty when none.
QString Parser::parseJoinType()
{
    // INNER JOIN becomes JOIN, LEFT OUTER JOIN becomes LEFT JOIN, and NATURAL [INNER] JOIN becomes
    // NATURAL JOIN. NATURAL is consumed before the side words are checked, so NATURAL followed by
    // anything else fails in expectWord. An empty result ends parseFromItem's loop.
    if (acceptWord(QLatin1StringView("JOIN")))
        return QStringLiteral("JOIN");
    if (atWord(QLatin1StringView("INNER")) && atWord(QLatin1StringView("JOIN"), 1)) {
        pos_ += 2;
        return QStringLiteral("JOIN");
    }
    if (atWord(QLatin1StringView("CROSS")) && atWord(QLatin1StringView("JOIN"), 1)) {
        pos_ += 2;
        return QStringLiteral("CROSS JOIN");
    }
    QString prefix;
    if (atWord(QLatin1StringView("NATURAL"))) {
        advance();
        prefix = QStringLiteral("NATURAL ");
    }
    for (const char* side : {"LEFT", "RIGHT", "FULL"}) {
        if (!atWord(QLatin1StringView(side)))
            continue;
        advance();
        acceptWord(QLatin1StringView("OUTER"));
        expectWord(QLatin1StringView("JOIN"));
        return prefix + QLatin1String(side) + QLatin1String(" JOIN");
    }
    if (!prefix.isEmpty()) {
        acceptWord(QLatin1StringView("INNER"));
        expectWord(QLatin1StringView("JOIN"));
        return prefix + QLatin1String("JOIN");
    }
    return {};
}

std::vector<OrderItem> Parser::parseOrderBy()
{
    // SIBLINGS is accepted and dropped. direction and nulls stay empty when they are not written.
    expectWord(QLatin1StringView("ORDER"));
    acceptWord(QLatin1StringView("SIBLINGS"));
    expectWord(QLatin1StringView("BY"));
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = parseExpression();
        if (acceptWord(QLatin1StringView("ASC")))
            item.direction = QStringLiteral("ASC");
        else if (acceptWord(QLatin1StringView("DESC")))
            item.direction = QStringLiteral("DESC");
        if (acceptWord(QLatin1StringView("NULLS"))) {
            if (acceptWord(QLatin1StringView("FIRST")))
                item.nulls = QStringLiteral("NULLS FIRST");
            else if (acceptWord(QLatin1StringView("LAST")))
                item.nulls = QStringLiteral("NULLS LAST");
            else
                failExpected(QStringLiteral("FIRST ou LAST"));
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(QLatin1StringView(",")));
    return items;
}

std::vector<CommonTable> Parser::parseWith()
{
    expectWord(QLatin1StringView("WITH"));
    std::vector<CommonTable> tables;
    // Each common table has a name, an optional column list and AS ( query ); a comma starts the
    // next one.
    do {
        CommonTable table;
        table.name = parseName();
        if (acceptSymbol(QLatin1StringView("("))) {
            table.columns = parseNameList();
            expectSymbol(QLatin1StringView(")"));
        }
        expectWord(QLatin1StringView("AS"));
        expectSymbol(QLatin1StringView("("));
        table.query = parseQuery();
        expectSymbol(QLatin1StringView(")"));
        tables.push_back(std::move(table));
    } while (acceptSymbol(QLatin1StringView(",")));
    return tables;
}

} // namespace r08::dialect
