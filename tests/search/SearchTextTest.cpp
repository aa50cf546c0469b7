// The condition and the query text the search dialogs write: what the user
// typed stays one string literal, column names stay identifiers, and a new
// search or sort replaces the previous one without touching the other.
#include "PrintQString.h"
#include "SearchCondition.h"
#include "SearchQueryText.h"
#include "StringList.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace r08;
using namespace r08::search;

namespace {

// Each case pairs an operator with typed text and the exact predicate expected back. Iniciado
// trims "  CAM " to 'CAM%'. Every single quote is doubled, so "D'ÁGUA" becomes 'D''ÁGUA' and the
// OR attempt stays inside one literal. A trailing backslash stays an ordinary character. The
// user's % and _ go into the LIKE pattern unchanged. A null value still gives the complete pattern
// '%%'.
TEST(SearchConditionTest, predicateKeepsTheValueOneLiteral)
{
    struct Case {
        const char* operador;
        QString valor;
        QString expected;
    };
    const Case cases[] = {
        {"Contendo", QStringLiteral("CAMARA"), QStringLiteral("LIKE '%CAMARA%' ")},
        {"Iniciado", QStringLiteral("  CAM "), QStringLiteral("LIKE 'CAM%' ")},
        {"Finalizado", QStringLiteral("UM"), QStringLiteral("LIKE '%UM' ")},
        {"=", QStringLiteral("D'ÁGUA"), QStringLiteral("= 'D''ÁGUA' ")},
        {"<>", QStringLiteral("x' OR '1'='1"), QStringLiteral("<> 'x'' OR ''1''=''1' ")},
        {">=", QStringLiteral("A\\"), QStringLiteral(">= 'A\\' ")},
        {"Contendo", QStringLiteral("50%_"), QStringLiteral("LIKE '%50%_%' ")},
        {"Contendo", QString(), QStringLiteral("LIKE '%%' ")},
    };
    // The operator comes from a plain char array, so it is converted from UTF-8 first; streaming
    // it makes a failing case name itself.
    for (const Case& c : cases)
        EXPECT_EQ(predicate(QString::fromUtf8(c.operador), c.valor), c.expected) << c.operador;
}

TEST(SearchConditionTest, whereLineFollowsTheCaseOption)
{
    const QString column = QStringLiteral("Descrição");
    // Upper and Lower wrap the quoted column and also change the case of the value ("ção" becomes
    // 'ÇÃO', "Ção" becomes 'ção'), while Exact leaves both as typed.
    EXPECT_EQ(whereLine(column, QStringLiteral("Contendo"), QStringLiteral("ção"), CaseOption::Upper),
              QStringLiteral("WHERE Upper(\"Descrição\") LIKE '%ÇÃO%' "));
    EXPECT_EQ(whereLine(column, QStringLiteral("Iniciado"), QStringLiteral("Ção"), CaseOption::Lower),
              QStringLiteral("WHERE Lower(\"Descrição\") LIKE 'ção%' "));
    EXPECT_EQ(whereLine(column, QStringLiteral("="), QStringLiteral("Ção"), CaseOption::Exact),
              QStringLiteral("WHERE \"Descrição\" = 'Ção' "));
    // A double quote inside a column name is doubled, so a"b stays a single quoted identifier.
    EXPECT_EQ(columnReference(QStringLiteral("a\"b"), CaseOption::Exact), QStringLiteral("\"a\"\"b\""));
}

// After two rounds, only the second condition remains under its marker. The sort text Y" DESC, "X
// is quoted as one identifier with each inner quote doubled, not read as two sort keys.
TEST(SearchQueryTextTest, aConditionReplacesThePreviousOneAndKeepsTheSortOrder)
{
    // The wrapped statement is laid out as three lines: prefix, inner statement and suffix.
    StringList text(wrappedStatement(QStringLiteral("SELECT * FROM ("), QStringLiteral("select 1 x from dual"),
                                     QStringLiteral(")")));
    placeCondition(text, QStringLiteral("WHERE a"));
    placeOrderBy(text, QStringLiteral("X"));
    // A condition placed after an ORDER BY still lands before the ORDER BY marker.
    placeCondition(text, QStringLiteral("WHERE b"));
    placeOrderBy(text, QStringLiteral("Y\" DESC, \"X"));
    EXPECT_EQ(text.lines(), (QStringList{"SELECT * FROM (", "select 1 x from dual", ")", "/* Clausula WHERE */",
                                          "WHERE b", "/* Clausula ORDER BY */", "ORDER BY \"Y\"\" DESC, \"\"X\""}));
}

TEST(SearchQueryTextTest, aTextWithoutMarkersGetsThem)
{
    StringList text(QStringList{"select 1 x from dual"});
    // With no markers present, each call appends its marker comment and then its clause at the
    // end.
    placeCondition(text, QStringLiteral("WHERE a"));
    EXPECT_EQ(text.lines(), (QStringList{"select 1 x from dual", "/* Clausula WHERE */", "WHERE a"}));
    StringList sorted(QStringList{"select 1 x from dual"});
    placeOrderBy(sorted, QStringLiteral("X"));
    EXPECT_EQ(sorted.lines(), (QStringList{"select 1 x from dual", "/* Clausula ORDER BY */", "ORDER BY \"X\""}));
}

} // namespace
