/*
 * Runs the filter panel's SQL and the pick lists' SQL on the test session's connection and checks
 * the rows against the fixture. Each row comes back as its column values joined by '|', one string
 * per row in query order. stage() narrows the destination, chamber and lot lists, and openSession
 * switches the current company.
 */
#include "Error.h"
#include "PickListQueries.h"
#include "Query.h"
#include "ReportQueries.h"
#include "ReportSession.h"

#include <gtest/gtest.h>

using namespace r08;
using test::kFixtureDay;
using test::rows;

namespace {

// The filter panel's own queries and the pick lists' search queries, run as
// the window runs them.
class PickListTest : public test::ReportSession {
protected:
    // Binds no parameters, so it only suits texts that take none or that have their arguments
    // built in, as camaras(1, kFixtureDay) does.
    QStringList run(const QString& text, const QStringList& columns)
    {
        TFDQuery query(nullptr, library_.DBXConnection);
        query.sql().setText(text);
        query.open();
        return rows(query, columns);
    }
};

TEST_F(PickListTest, LinesAreTheVisibleCompaniesActiveSlaughterLinesCurrentCompanyFirst)
{
    const QStringList columns{"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO"};
    EXPECT_EQ(run(report_sql::linhaProducao(), columns), (QStringList{"1|1|ABATE UM", "2|2|ABATE DOIS"}));
    openSession(2);
    EXPECT_EQ(run(report_sql::linhaProducao(), columns), (QStringList{"2|2|ABATE DOIS", "1|1|ABATE UM"}));
}

TEST_F(PickListTest, CompanySwitchesAreReadForTheLinesCompany)
{
    TFDQuery query(nullptr, library_.DBXConnection);
    query.sql().setText(report_sql::parametrosEmpresa());
    query.paramByName("codigo_empresa").setAsFloat(1);
    query.open();
    EXPECT_EQ(rows(query, {"DATA_EMISSAO_RELATORIO", "UTILIZA_DESCLASSIFICACAO_BANDA"}), QStringList{"1|1"});
    // The query is closed before the parameter changes, so the next open runs it again for company
    // 2 instead of keeping company 1's row.
    query.close();
    query.paramByName("codigo_empresa").setAsFloat(2);
    query.open();
    EXPECT_TRUE(query.isEmpty()) << "company 2 has no parameters row";
}

TEST_F(PickListTest, DestinationsLeaveOutTheStagedOnes)
{
    stage(3, {"CHN"});
    EXPECT_EQ(run(pick_list_sql::destinos(), {"SEL", "Destino", "Descrição", "ATIVO"}),
              (QStringList{"0|UE|UNIAO EUROPEIA|1", "0|MI|MERCADO INTERNO|1"}));
}

TEST_F(PickListTest, ChambersAreTheCompanysChillingChambersOpenedForTheDate)
{
    const QStringList columns{"Código", "Descrição"};
    EXPECT_EQ(run(pick_list_sql::camaras(1, kFixtureDay), columns), (QStringList{"3|CAMARA UM", "7|CAMARA DOIS"}));
    // Staging chamber 3 under key 1 drops it from the day's list. The day before and company 2
    // each have a single chamber of their own.
    stage(1, {3});
    EXPECT_EQ(run(pick_list_sql::camaras(1, kFixtureDay), columns), QStringList{"7|CAMARA DOIS"});
    EXPECT_EQ(run(pick_list_sql::camaras(1, kFixtureDay.addDays(-1)), columns), QStringList{"9|CAMARA QUATRO"});
    EXPECT_EQ(run(pick_list_sql::camaras(2, kFixtureDay), columns), QStringList{"20|CAMARA EMPRESA DOIS"});
}

TEST_F(PickListTest, LotsAreTheCompanysLotsOfTheDateWithOwnerAndProperty)
{
    // Lot 2, staged under key 4, is left out, leaving 1 and 5. Each is shown as its sequence in
    // parentheses, then owner and property.
    stage(4, {2});
    EXPECT_EQ(run(pick_list_sql::lotes(1, "10/05/2024"), {"Sequência", "Propriedade Rural"}),
              (QStringList{"1|( 1 )JOAO DA SILVA - FAZENDA BOA VISTA", "5|( 5 )JOAO DA SILVA - FAZENDA BOA VISTA"}));
}

// Were the quote not doubled the condition would hold for every lot; doubled,
// the server reads the whole typed text as one date, and refuses it as such.
TEST_F(PickListTest, ALotDateTextStaysOneLiteral)
{
    const QString typed = QStringLiteral("10/05/2024' OR '1'='1");
    try {
        run(pick_list_sql::lotes(1, typed), {"Sequência"});
        FAIL() << "the text was taken as a date";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(u'"' + typed + u'"')) << e.message().toStdString();
    }
}

} // namespace
