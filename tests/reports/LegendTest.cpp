/*
 * Tests CarregaLegendas, which reads a summary's classification, anomalies and status columns and
 * stages each code in the database under key 5, 6 or 7 respectively, for the legend datasets to
 * read. The fixture builds its own summary in resumo_, runs CarregaLegendas on the shared
 * connection, checks the keys through staged(), then reopens the three legend datasets so they
 * query the new staging. The tests cover skipping items that are not codes, stopping on database
 * failures, clearing the keys for an empty summary, and keeping each code once per key before
 * staging.
 */
#include "ClientDataSet.h"
#include "Error.h"
#include "LegendStaging.h"
#include "ReportDataSets.h"
#include "ReportSession.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace r08;
using test::rows;

namespace {

// CarregaLegendas reads only the summary's three code columns; these tests
// give it summaries of their own.
class LegendTest : public test::ReportSession {
protected:
    // Recreates resumo_ with its three string columns; each record gives classification, anomalies
    // and status, in that order.
    void summaryOf(const std::vector<Record>& records)
    {
        resumo_.createDataSet({{"CLASSIFICACAO_RASTREABILIDADE", DataType::String},
                               {"ANOMALIAS", DataType::String},
                               {"STATUS", DataType::String}});
        for (const Record& record : records)
            resumo_.appendRecord(record);
    }

    void reopenLegends()
    {
        // Close and open again so each legend queries anew; without it they would still show rows
        // read before the staging.
        for (TClientDataSet* legend : {dataSets_.cds_Legenda, dataSets_.cds_LegendaAnomalias,
                                       dataSets_.cds_ConformePara}) {
            legend->close();
            legend->open();
        }
    }

    // The checks here do not depend on staging order, so a sorted copy is compared.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    TClientDataSet resumo_;
    // Built on the base fixture's connection, which exists before this member is constructed.
    ReportDataSets dataSets_{library_.DBXConnection};
};

// Only items that are no codes are skipped: a refused insert is a database
// failure and stops the legends with its message, instead of letting them
// print incomplete.
TEST_F(LegendTest, ADatabaseFailureWhileStagingAnItemIsNotSwallowed)
{
    // The trigger refuses a text item 'RECUSADO' or a number 77, so both the status path and the
    // anomalies path can be made to fail.
    test::fixtureDatabase().execAsAdmin(QStringLiteral(
        "CREATE FUNCTION zelmo.recusa_legenda() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'gravação recusada'; END $$;"
        "CREATE TRIGGER recusa_legenda BEFORE INSERT ON zelmo.clausula_in_dados FOR EACH ROW "
        "WHEN (NEW.caracter = 'RECUSADO' OR NEW.numero = 77) EXECUTE FUNCTION zelmo.recusa_legenda();"));
    // Its destructor drops the trigger and function however the test body ends, so later tests
    // insert freely.
    struct Drop {
        ~Drop()
        {
            test::fixtureDatabase().execAsAdmin(QStringLiteral(
                "DROP TRIGGER recusa_legenda ON zelmo.clausula_in_dados; DROP FUNCTION zelmo.recusa_legenda();"));
        }
    } drop;
    // The first row fails on the status item RECUSADO, the second on the anomaly 77.
    for (const Record& row : {Record{"UE", QVariant(), "UE,RECUSADO"}, Record{"UE", "12,77", QVariant()}}) {
        summaryOf({row});
        try {
            CarregaLegendas(library_.DBXConnection, resumo_);
            // Reached only when no DatabaseError came out of the call.
            ADD_FAILURE() << "the refused insert was swallowed";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("gravação recusada"))) << e.message().toStdString();
        }
    }
}

TEST_F(LegendTest, StagesEveryCodeOfEveryRowAndSkipsItemsThatFail)
{
    // "12, x, 99999999999" stages only 12, and "CHN MI" splits at its blank into two statuses.
    summaryOf({
        {"UE", "15,12", "UE,HIL"},
        {"HIL", "15", "GRAX"},
        // a letter and a number too large for an integer are skipped
        {"CHN", "12, x, 99999999999", "CHN MI"},
        {"MI", QVariant(), QVariant()},
    });
    CarregaLegendas(library_.DBXConnection, resumo_);

    EXPECT_EQ(staged(5), (QStringList{"CHN", "HIL", "MI", "UE"}));
    // 12 comes from the first and third rows and 15 from the first and second, so repeats across
    // rows are all staged.
    EXPECT_EQ(staged(6), (QStringList{"12", "12", "15", "15"})) << "a code is staged once per row";
    EXPECT_EQ(staged(7), (QStringList{"CHN", "GRAX", "HIL", "MI", "UE"}));
    // The read leaves the summary at its end.
    EXPECT_TRUE(resumo_.eof());

    reopenLegends();
    EXPECT_EQ(sorted(rows(*dataSets_.cds_Legenda, {"CLASSIFICACAO_RASTREABILIDADE", "DESCRICAO", "PH"})),
              (QStringList{"CHN|CHN - CHINA|<= 6", "MI|MI - MERCADO INTERNO|<= ", "UE|UE - UNIAO EUROPEIA|<= 5.8"}))
        << "only destinations of kind 'P'";
    EXPECT_EQ(rows(*dataSets_.cds_LegendaAnomalias, {"CODIGO", "DESCRICAO"}),
              (QStringList{"12|12 - HEMATOMA", "15|15 - ABSCESSO"}));
    EXPECT_EQ(sorted(rows(*dataSets_.cds_ConformePara, {"CLASSIFICACAO_RASTREABILIDADE", "DESCRICAO"})),
              (QStringList{"CHN|CHN - CHINA", "GRAX|GRAX - GRAXARIA", "HIL|HIL - COTA HILTON",
                           "MI|MI - MERCADO INTERNO", "UE|UE - UNIAO EUROPEIA"}));
}

TEST_F(LegendTest, AnEmptySummaryClearsTheKeysAndEmptiesTheLegends)
{
    // Earlier values under each key, which the empty summary must clear.
    stage(5, {"UE"});
    stage(6, {12});
    stage(7, {"GRAX"});
    summaryOf({});
    CarregaLegendas(library_.DBXConnection, resumo_);
    EXPECT_TRUE(staged(5).isEmpty());
    EXPECT_TRUE(staged(6).isEmpty());
    EXPECT_TRUE(staged(7).isEmpty());
    reopenLegends();
    EXPECT_TRUE(dataSets_.cds_Legenda->isEmpty());
    EXPECT_TRUE(dataSets_.cds_LegendaAnomalias->isEmpty());
    EXPECT_TRUE(dataSets_.cds_ConformePara->isEmpty());
}

TEST_F(LegendTest, AnEmptyStatusItemIsStagedAsNoValue)
{
    summaryOf({{"UE", QVariant(), "UE,,MI"}});
    CarregaLegendas(library_.DBXConnection, resumo_);
    // The empty item between UE and MI is staged with no value, which staged() lists as "-".
    EXPECT_EQ(staged(7), (QStringList{"-", "MI", "UE"}));
}

// The run stages each code once (the legend queries read them through IN);
// the same code under two keys is two codes.
TEST_F(LegendTest, DistinctRowsKeepEachCodeOnceUnderEachKeyInTheOrderFirstMet)
{
    summaryOf({
        {"UE", "15,12", "UE,HIL"},
        {"HIL", "12,15", "UE"},
        {"UE", "12", "HIL,GRAX"},
    });
    QStringList distinct;
    for (const StagingRow& row : distinctStagingRows(legendStagingRows(resumo_)))
        distinct << QStringLiteral("%1:%2").arg(row.chave).arg(row.dado.value.toString());
    // Row one gives 5:UE, 6:15, 6:12, 7:UE, 7:HIL; row two adds only 5:HIL, since 12, 15 and UE
    // already appear under their keys; row three adds only 7:GRAX.
    EXPECT_EQ(distinct, (QStringList{"5:UE", "6:15", "6:12", "7:UE", "7:HIL", "5:HIL", "7:GRAX"}));
}

} // namespace
