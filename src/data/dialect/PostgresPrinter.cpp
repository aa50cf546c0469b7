// Statements and queries of the PostgreSQL printer.
#include "PostgresPrinter.h"

#include "OuterJoins.h"
#include "PostgresNames.h"

namespace r08::dialect {

namespace {

bool isDual(const FromItem& item)
{
    // Only a plain table reference of one or two parts can be DUAL, so joins and inline views
    // never match.
    if (item.kind != FromItem::Kind::Table || item.table.empty() || item.table.size() > 2)
        return false;
    // oracleName matches both unquoted dual and quoted "DUAL", but not quoted "dual".
    if (oracleName(item.table.back()) != u"DUAL")
        return false;
    // A two-part name matches only with the SYS schema, so x.DUAL is kept as a real table.
    return item.table.size() == 1 || oracleName(item.table.front()) == u"SYS";
}

// Oracle's DUAL has one row: leaving it out of a FROM list changes nothing.
void dropDual(Select& select)
{
    // Only items of the top-level FROM list are removed. "SELECT 1 FROM dual" prints as "SELECT
    // 1", because printSelect writes FROM only for a non-empty list.
    std::erase_if(select.from, [](const FromItemPtr& item) { return isDual(*item); });
}

} // namespace

PostgresPrinter::PostgresPrinter(QStringView source, const std::vector<Token>& tokens, bool pretty)
    : source_(source), tokens_(tokens), out_(pretty)
{
}

Translation PostgresPrinter::print(SqlStatement& statement)
{
    Translation translation;
    switch (statement.kind) {
    case SqlStatement::Kind::Query:
        printQuery(*statement.query);
        // Only queries finish as returning rows. INSERT, UPDATE, DELETE and block calls finish
        // with false.
        translation.statements.push_back(out_.finish(true));
        break;
    case SqlStatement::Kind::Insert:
        translation.statements.push_back(printInsert(statement));
        break;
    case SqlStatement::Kind::Update:
        translation.statements.push_back(printUpdate(statement));
        break;
    case SqlStatement::Kind::Delete:
        translation.statements.push_back(printDelete(statement));
        break;
    case SqlStatement::Kind::Block:
        // A block returns early because each of its calls becomes a Statement of its own.
        return printBlock(statement);
    case SqlStatement::Kind::Verbatim:
        translation.statements.push_back(printVerbatim(statement));
        break;
    }
    return translation;
}

Statement PostgresPrinter::printInsert(SqlStatement& statement)
{
    out_.word(u"INSERT INTO");
    out_.word(postgresPath(statement.table));
    if (statement.alias) {
        out_.word(u"AS");
        out_.word(postgresName(*statement.alias));
    }
    if (!statement.columns.empty())
        printNameList(statement.columns);
    out_.breakLine();
    // The insert source is the sub-query when one was parsed, and the single VALUES row otherwise.
    if (statement.query) {
        printQuery(*statement.query);
    } else {
        out_.word(u"VALUES (");
        printList(statement.values);
        out_.word(u")");
    }
    return out_.finish(false);
}

Statement PostgresPrinter::printUpdate(SqlStatement& statement)
{
    out_.word(u"UPDATE");
    out_.word(postgresPath(statement.table));
    // The UPDATE and DELETE aliases are written without AS; only INSERT's alias takes AS.
    if (statement.alias)
        out_.word(postgresName(*statement.alias));
    out_.breakLine();
    out_.word(u"SET");
    for (size_t i = 0; i < statement.assignments.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        // PostgreSQL names the column alone: a qualifier would read as a field.
        out_.word(postgresName(statement.assignments[i].column.back()));
        out_.word(u"=");
        printExpr(*statement.assignments[i].value);
    }
    printClause(u"WHERE", statement.where.get());
    return out_.finish(false);
}

Statement PostgresPrinter::printDelete(SqlStatement& statement)
{
    out_.word(u"DELETE FROM");
    out_.word(postgresPath(statement.table));
    if (statement.alias)
        out_.word(postgresName(*statement.alias));
    printClause(u"WHERE", statement.where.get());
    return out_.finish(false);
}

// BEGIN a; b; END; -> SELECT a(); SELECT b(); in order, with the same binds.
Translation PostgresPrinter::printBlock(SqlStatement& statement)
{
    Translation translation;
    for (ExprPtr& call : statement.values) {
        out_.word(u"SELECT");
        // A three-part path such as SCHEMA.PKG.MEMBER goes to printPackageMember. Any other name
        // is written with '(' glued to it, so "p" with no arguments prints as "p()".
        if (call->path.size() == 3) {
            printPackageMember(call->path, call.get());
        } else {
            out_.word(postgresFunctionName(call->path) + u'(');
            if (!call->args.empty())
                printArguments(*call);
            out_.word(u")");
        }
        // finish is called once per call, giving one SELECT statement per procedure, in block
        // order.
        translation.statements.push_back(out_.finish(false));
    }
    return translation;
}

// A statement of a kind the adapter does not rewrite: its tokens as they
// stand, with names and bind positions written the PostgreSQL way.
Statement PostgresPrinter::printVerbatim(const SqlStatement& statement)
{
    for (int i = statement.firstToken; i < statement.endToken; ++i) {
        const Token& token = tokens_[i];
        // A space is written only where the token had whitespace before it, and never before the
        // first token.
        if (token.spaceBefore && i > statement.firstToken)
            out_.glue(u" ");
        switch (token.kind) {
        // Quoted names are re-quoted by postgresName, strings are re-escaped as literals, binds
        // become placeholders, and every other token is copied as its text.
        case TokenKind::QuotedName: out_.glue(postgresName(Identifier{token.text, true, token.offset})); break;
        case TokenKind::String: out_.glue(stringLiteral(token.text)); break;
        case TokenKind::Bind: out_.placeholder(Placeholder{token.text, std::nullopt}); break;
        default: out_.glue(token.text); break;
        }
    }
    const Token& first = tokens_[statement.firstToken];
    // Whether rows come back is judged only by the first word: SHOW, VALUES or EXPLAIN.
    const bool returnsRows = first.isWord(QLatin1StringView("SHOW")) || first.isWord(QLatin1StringView("VALUES"))
                             || first.isWord(QLatin1StringView("EXPLAIN"));
    return out_.finish(returnsRows);
}

// ---------------------------------------------------------------- queries

void PostgresPrinter::printQuery(Query& query)
{
    if (!query.with.empty())
        printWith(query.with);
    switch (query.kind) {
    case Query::Kind::Select:
        printSelect(*query.select);
        break;
    case Query::Kind::SetOperation:
        printQuery(*query.left);
        out_.breakLine();
        // MINUS becomes EXCEPT. Every other set operator is printed as stored.
        out_.word(query.setOperator == u"MINUS" ? QStringLiteral("EXCEPT") : query.setOperator);
        out_.breakLine();
        printQuery(*query.right);
        break;
    case Query::Kind::Nested:
        printNestedQuery(*query.left);
        break;
    }
    // ORDER BY comes after the whole body, so on a set operation it orders the combined result.
    if (!query.orderBy.empty()) {
        out_.breakLine();
        out_.word(u"ORDER BY");
        printOrderBy(query.orderBy);
    }
}

void PostgresPrinter::printWith(std::vector<CommonTable>& tables)
{
    out_.word(u"WITH");
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        out_.word(postgresName(tables[i].name));
        if (!tables[i].columns.empty())
            printNameList(tables[i].columns);
        out_.word(u"AS");
        printNestedQuery(*tables[i].query);
    }
    out_.breakLine();
}

void PostgresPrinter::printNestedQuery(Query& query)
{
    out_.word(u"(");
    out_.indent();
    printQuery(query);
    out_.outdent();
    out_.word(u")");
}

void PostgresPrinter::printSelect(Select& select)
{
    // The select is rewritten in place before anything is printed. Outer joins are rewritten
    // first, and DUAL is removed afterwards.
    rewriteOuterJoins(select, source_);
    dropDual(select);
    out_.word(select.distinct ? u"SELECT DISTINCT" : u"SELECT");
    for (size_t i = 0; i < select.items.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        printSelectItem(select.items[i]);
    }
    if (!select.from.empty()) {
        out_.breakLine();
        out_.word(u"FROM");
        for (size_t i = 0; i < select.from.size(); ++i) {
            if (i > 0)
                out_.word(u",");
            printFromItem(*select.from[i]);
        }
    }
    printClause(u"WHERE", select.where.get());
    if (!select.groupBy.empty()) {
        out_.breakLine();
        out_.word(u"GROUP BY");
        printList(select.groupBy);
    }
    printClause(u"HAVING", select.having.get());
}

void PostgresPrinter::printSelectItem(SelectItem& item)
{
    printExpr(*item.expr);
    if (item.alias) {
        out_.word(u"AS");
        out_.word(postgresName(*item.alias));
    }
}

void PostgresPrinter::printFromItem(FromItem& item)
{
    switch (item.kind) {
    case FromItem::Kind::Table:
        out_.word(postgresPath(item.table));
        break;
    case FromItem::Kind::Subquery:
        printNestedQuery(*item.query);
        // PostgreSQL wants a name for every inline view.
        if (!item.alias)
            out_.word(QStringLiteral("r08_v%1").arg(++generatedAliases_));
        break;
    case FromItem::Kind::Join:
        printFromItem(*item.left);
        out_.breakLine();
        out_.word(item.joinType);
        // A join on the right side is wrapped in parentheses to keep its grouping. A left-side
        // join prints flat, since joins read left to right.
        if (item.right->kind == FromItem::Kind::Join) {
            out_.word(u"(");
            printFromItem(*item.right);
            out_.word(u")");
        } else {
            printFromItem(*item.right);
        }
        // ON takes precedence over USING. A join with neither, such as a CROSS join, prints no
        // condition.
        if (item.condition) {
            out_.word(u"ON");
            printExpr(*item.condition);
        } else if (!item.usingColumns.empty()) {
            out_.word(u"USING");
            printNameList(item.usingColumns);
        }
        // This returns so that the alias line below is skipped: a join has no alias of its own.
        return;
    }
    // Table and inline view aliases are written without AS.
    if (item.alias)
        out_.word(postgresName(*item.alias));
}

// WHERE / HAVING and its condition, on a line of its own; nothing without one.
void PostgresPrinter::printClause(QStringView keyword, Expr* condition)
{
    // A null condition prints nothing, not even the keyword.
    if (!condition)
        return;
    out_.breakLine();
    out_.word(keyword);
    printExpr(*condition);
}

void PostgresPrinter::printNameList(const std::vector<Identifier>& names)
{
    out_.word(u"(");
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        out_.word(postgresName(names[i]));
    }
    out_.word(u")");
}

void PostgresPrinter::printOrderBy(std::vector<OrderItem>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out_.word(u",");
        printExpr(*items[i].expr);
        // The direction and nulls words are written as the parser stored them.
        out_.word(items[i].direction);
        out_.word(items[i].nulls);
    }
}

void PostgresPrinter::failAt(int offset, const QString& message) const
{
    throw TranslationError::at(source_, offset, message);
}

} // namespace r08::dialect
