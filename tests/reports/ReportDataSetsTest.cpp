/*
 * Checks ReportDataSets on the fixture day, in the order the report opens its datasets. openMain
 * fills cds_Relatorio with one row per chamber and closing date. openChamber loads the sides and
 * lots of the main row under the cursor, and loads again only when the chamber changes.
 * setUpSummary and openSummary fill cds_Resumo, and openLegends builds the legends from it.
 * Staging under keys 1, 3 and 4, with the filtrarProcedencia and filtrarLote switches, narrows the
 * main rows. Two cross-checks hold the batched every-chamber queries and the second session to
 * what a chamber's own queries and the main session give.
 */
#include "ChamberRows.h"
#include "ClientDataSet.h"
#include "Field.h"
#include "Query.h"
#include "ReportDataSets.h"
#include "ReportQueries.h"
#include "ReportSession.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QRegularExpression>

#include <set>

#include <gtest/gtest.h>

using namespace r08;
using test::kFixtureDay;
using test::rows;

namespace {

// Both switches default to 0, so destinations or lots left staged do not narrow anything unless a
// case turns them on.
ReportRunParameters run(double linha, int filtrarProcedencia = 0, int filtrarLote = 0)
{
    return {linha, kFixtureDay, filtrarProcedencia, filtrarLote};
}

class ReportDataSetsTest : public test::ReportSession {
protected:
    // Returns "NUMERO_CAMARA|TOTAL_CAMARA" rows, the shape StagingCase::expected is written in.
    QStringList mainRows(const ReportRunParameters& parameters)
    {
        dataSets_.openMain(parameters);
        return rows(*dataSets_.cds_Relatorio, {"NUMERO_CAMARA", "TOTAL_CAMARA"});
    }

    // Loads the per-chamber datasets of the main row of chamber `idCamara`.
    void openChamber(int idCamara)
    {
        // openChamber reads the main row under the cursor, so the loop stops on the matching row
        // before calling it.
        TClientDataSet& main = *dataSets_.cds_Relatorio;
        for (main.first(); !main.eof(); main.next())
            if (main.fieldByName("ID_CAMARA").asInteger() == idCamara) {
                // A fresh empty vidCamara makes this call load, as the first call does in the
                // reload test below.
                std::optional<int> vidCamara;
                dataSets_.openChamber(vidCamara);
                return;
            }
        // Reached only when no main row has that ID_CAMARA. FAIL returns from this helper, and the
        // sides checked afterwards come from whatever was loaded before.
        FAIL() << "chamber " << idCamara << " is not in the main dataset";
    }

    QStringList sides()
    {
        return rows(*dataSets_.cds_classificado, {"SEQ_LOTE", "SEQUENCIA_ABATE", "BANDA", "TIPO", "CLASSIFICACAO",
                                                  "NUMERO_DIA", "STATUS", "ANOMALIAS", "MOTIVO", "TOTAL_CAMARA"});
    }

    QStringList summary(const std::vector<int>& camaras)
    {
        dataSets_.setUpSummary(report_sql::resumo(), camaras, run(1));
        dataSets_.openSummary();
        QStringList result = rows(*dataSets_.cds_Resumo, {"CAMARA", "CLASSIFICACAO_RASTREABILIDADE", "STATUS",
                                                          "ANOMALIAS", "CLASSIFICADOS", "DESCLASSIFICADOS",
                                                          "TOTAL_CAMARA"});
        // Sorted because the summary's row order is not part of what these tests check.
        result.sort();
        return result;
    }

    QStringList summaryChambers(const std::vector<int>& camaras)
    {
        // Takes the first field of each sorted row, without repeats. With every chamber, "1 -
        // CAMARA UM" comes first, then DOIS and QUATRO.
        QStringList chambers;
        for (const QString& row : summary(camaras))
            if (!chambers.contains(row.section(u'|', 0, 0)))
                chambers << row.section(u'|', 0, 0);
        return chambers;
    }

    ReportDataSets dataSets_{library_.DBXConnection};
};

// ---------------------------------------------------------------------------
// Main dataset
// ---------------------------------------------------------------------------

TEST_F(ReportDataSetsTest, MainListsEachChillingChamberAndClosingDateWithItsHalfCarcasses)
{
    dataSets_.openMain(run(1));
    EXPECT_EQ(rows(*dataSets_.cds_Relatorio, {"NUMERO_CAMARA", "ID_CAMARA", "CAMARA", "DATA_FECHAMENTO_CAMARA",
                                              "DESC_MATURACAO", "DATA_ABATE", "TOTAL_CAMARA", "DESCRICAOFILTROCAMARA"}),
              (QStringList{
                  // sides A of carcasses 1, 2, 6, 8, sides B of 1, 3, 6, 8
                  "1|101|1 - CAMARA UM|2024-05-10 18:00|MATURAÇÃO|2024-05-10 00:00|8|<Todas>",
                  // two openings: every side counts in each
                  "2|102|2 - CAMARA DOIS|2024-05-10 11:00|SEM MATURAÇÃO|2024-05-10 00:00|8|<Todas>",
                  "2|102|2 - CAMARA DOIS|2024-05-10 17:00|SEM MATURAÇÃO|2024-05-10 00:00|8|<Todas>",
                  // no opening; the lot is dated the day before
                  "4|103|4 - CAMARA QUATRO|-|SEM MATURAÇÃO|2024-05-09 00:00|2|<Todas>",
              }));

    TClientDataSet& main = *dataSets_.cds_Relatorio;
    main.first();
    EXPECT_EQ(main.fieldByName("SIF").asString(), "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE-MS");
    EXPECT_EQ(main.fieldByName("DESCRICAO_LINHA").asString(), "1 - ABATE UM");
    EXPECT_EQ(main.fieldByName("TOTAL_ABATIDO").asInteger(), 10) << "traced animals of the line and day";
    EXPECT_EQ(main.fieldByName("USUARIO").asString(), test::TestDatabase::loginUser().toUpper());
    // The last row is chamber 4, which has no opening record and shows "-" as its closing date.
    main.last();
    EXPECT_LT(qAbs(main.fieldByName("DATA").asDateTime().secsTo(QDateTime::currentDateTime())), 300)
        << "a chamber without an opening record dates from now";
}

TEST_F(ReportDataSetsTest, MainUsesTheLineOwnInspectionNumberAndPlaceWhenItHasBoth)
{
    dataSets_.openMain(run(2));
    ASSERT_EQ(dataSets_.cds_Relatorio->recordCount(), 1);
    EXPECT_EQ(dataSets_.cds_Relatorio->fieldByName("SIF").asString(),
              "Serviço de Inspeção Federal - 777 - UNIDADE NORTE");
    EXPECT_EQ(dataSets_.cds_Relatorio->fieldByName("TOTAL_CAMARA").asInteger(), 4)
        << "the main dataset counts both sides even where carcasses are classified whole";
}

// chambers, destinations and lots are staged under keys 1, 3 and 4. The two switches go into
// ReportRunParameters as given.
struct StagingCase {
    const char* name;
    QVariantList chambers, destinations, lots;
    int filtrarProcedencia, filtrarLote;
    QStringList expected;  // NUMERO_CAMARA|TOTAL_CAMARA
};

class MainStaging : public ReportDataSetsTest, public ::testing::WithParamInterface<StagingCase> {};

TEST_P(MainStaging, FiltersByWhatIsStagedAndSwitchedOn)
{
    const StagingCase& c = GetParam();
    stage(1, c.chambers);
    stage(3, c.destinations);
    stage(4, c.lots);
    EXPECT_EQ(mainRows(run(1, c.filtrarProcedencia, c.filtrarLote)), c.expected) << c.name;
}

// Chamber 2 appears twice because it has two closing dates, each counting all 8 of its sides.
const QStringList kAllChambers{"1|8", "2|8", "2|8", "4|2"};

// Destination UE with its switch on keeps only chamber 1, with 5 sides. Lot 2 with its switch on
// leaves chamber 1 with 1 side and chamber 2 with 7 in each closing. A staged value with its
// switch off changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainStaging,
    ::testing::Values(
        StagingCase{"nothing staged", {}, {}, {}, 0, 0, kAllChambers},
        StagingCase{"chambers 3 and 7", {3, 7}, {}, {}, 0, 0, {"1|8", "2|8", "2|8"}},
        StagingCase{"stale destination, switch off", {}, {"UE"}, {}, 0, 0, kAllChambers},
        StagingCase{"destination UE", {}, {"UE"}, {}, 1, 0, {"1|5"}},
        StagingCase{"stale lot, switch off", {}, {}, {2}, 0, 0, kAllChambers},
        StagingCase{"lot 2", {}, {}, {2}, 0, 1, {"1|1", "2|7", "2|7"}},
        StagingCase{"destination UE and lot 1", {}, {"UE"}, {1}, 1, 1, {"1|3"}},
        StagingCase{"a chamber with nothing of the day", {11}, {}, {}, 0, 0, {}}),
    [](const auto& info) {
        QString name = QString::fromUtf8(info.param.name);
        // Every character that is not a letter or digit becomes '_', as gtest names allow. For
        // example, "destination UE and lot 1" becomes "destination_UE_and_lot_1".
        name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return name.toStdString();
    });

TEST_F(ReportDataSetsTest, MainDescribesTheStagedChambersCutAt160Characters)
{
    stage(1, {3, 7});
    dataSets_.openMain(run(1));
    // The staged codes are joined with commas. Their order is not checked, so they are sorted
    // before comparing.
    QStringList codes = dataSets_.cds_Relatorio->fieldByName("DescricaofiltroCamara").asString().split(u',');
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"3", "7"}));

    // Codes 1001 to 1040 match no chamber of the day, so the main rows stay those of chambers 3
    // and 7 while the description grows past 160 characters.
    QVariantList many{3, 7};
    for (int code = 1001; code <= 1040; ++code)
        many << code;  // 40 more codes of 4 digits: 204 characters in all
    stage(1, many);
    EXPECT_EQ(mainRows(run(1)), (QStringList{"1|8", "2|8", "2|8"}));
    EXPECT_EQ(dataSets_.cds_Relatorio->fieldByName("DescricaofiltroCamara").asString().size(), 160);
}

// ---------------------------------------------------------------------------
// Chamber datasets
// ---------------------------------------------------------------------------

TEST_F(ReportDataSetsTest, ChamberListsEachSideMarkedByTheAnomaliesBeforeClassification)
{
    dataSets_.openMain(run(1));
    // Chamber 101 is the main row numbered 1 - CAMARA UM. Its sides come from lots 1, 2 and 5.
    openChamber(101);
    EXPECT_EQ(sides(), (QStringList{
                           "1|1|A|Carcaças Conforme|UE|900001|UE,CHN,HIL,MI|-|-|8",
                           // classified at the final classification for a quota
                           "1|1|B|Carcaças Conforme|HIL|900001|CHN,MI|-|-|8",
                           // anomaly before the classification; no document: the ear tag
                           "1|2|A|Carcaças não Conforme|CHN|105000000000002|-|12|HEMATOMA|8",
                           // sixteen codes cut at 40 characters, splitting the last
                           "1|8|A|Carcaças Conforme|UE|105000000000008|UE,CHN,MI|30,31,32,33,34,35,36,37,38,39,40,41,42,4|-|8",
                           "1|8|B|Carcaças Conforme|UE|105000000000008|UE,CHN,MI|-|-|8",
                           // anomaly at a point of order 7: still conforming
                           "2|3|B|Carcaças Conforme|CHN|105000000000003|UE,MI|15|-|8",
                           "5|6|A|Carcaças Conforme|UE|105000000000006|-|-|-|8",
                           "5|6|B|Carcaças Conforme|UE|105000000000006|-|-|-|8",
                       }));
    // Lot 5's only carcass is not classified yet.
    EXPECT_EQ(rows(*dataSets_.cds_lotes, {"LOTE"}), (QStringList{"1", "2"}));
}

TEST_F(ReportDataSetsTest, ChamberShowsTheRenderingReasonAndDropsAnUntypedSide)
{
    // The expected reason is the text cut at 100 characters, the length the sides' column carries.
    const QString reason = QStringLiteral("GRAX - LINFADENITE GENERALIZADA COM SUSPEITA DE TUBERCULOSE; CARCACA "
                                          "CONDENADA PELO SERVICO DE INSPECAO FEDERAL E ENVIADA A GRAXARIA")
                               .left(100);
    dataSets_.openMain(run(1));
    openChamber(102);
    EXPECT_EQ(sides(), (QStringList{
                           // side B of a carcass whose side A hangs in chamber 101
                           "1|2|B|Carcaças Conforme|MI|105000000000002|MI|-|HEMATOMA|7",
                           // anomaly at a point missing from the control-point view
                           "2|3|A|Carcaças não Conforme|CHN|105000000000003|-|12|-|7",
                           "2|4|A|Carcaças Conforme|CHN|105000000000004|" + reason + "|-|ABSCESSO|7",
                           "2|4|B|Carcaças Conforme|CHN|105000000000004|" + reason + "|-|ABSCESSO|7",
                           "2|5|A|Carcaças Conforme|CHN|-|-|-|-|7",
                           "2|5|B|Carcaças Conforme|CHN|-|-|-|-|7",
                           // side B of carcass 7 has no typing
                           "2|7|A|Carcaças Conforme|CHN|105000000000007|-|-|-|7",
                       }));
    dataSets_.cds_classificado->setRecNo(2);
    EXPECT_EQ(dataSets_.cds_classificado->fieldByName("GRAXARIA").asInteger(), 1);
    EXPECT_EQ(rows(*dataSets_.cds_lotes, {"LOTE"}), (QStringList{"1", "2"}));
}

TEST_F(ReportDataSetsTest, ChamberOfAPlantWithoutSideSwitchListsWholeCarcasses)
{
    dataSets_.openMain(run(2));
    openChamber(201);
    EXPECT_EQ(sides(), (QStringList{
                           "1|1|AB|Carcaças não Conforme|UE|105000000000020|MI|12|HEMATOMA|2",
                           // an anomaly recorded for side A alone does not declassify the carcass
                           "1|2|AB|Carcaças Conforme|UE|105000000000021|MI|-|-|2",
                       }));
}

TEST_F(ReportDataSetsTest, ChamberOfALotDatedTheDayBeforeListsOnlyTheDaysCarcasses)
{
    dataSets_.openMain(run(1));
    openChamber(103);
    // Only carcass 9's two sides are listed, and only lot 3 is listed, though that lot is dated
    // the day before.
    EXPECT_EQ(rows(*dataSets_.cds_classificado, {"SEQUENCIA_ABATE", "BANDA"}), (QStringList{"9|A", "9|B"}));
    EXPECT_EQ(rows(*dataSets_.cds_lotes, {"LOTE"}), (QStringList{"3"}));
}

TEST_F(ReportDataSetsTest, ChamberDatasetsReloadOnlyWhenTheChamberChanges)
{
    dataSets_.openMain(run(1));
    TClientDataSet& main = *dataSets_.cds_Relatorio;
    std::optional<int> vidCamara;
    QList<bool> reloaded;
    QList<int> loaded;
    // Rows hold chambers 101, 102, 102 and 103. openChamber sets vidCamara to the current row's
    // chamber and returns whether it loaded. The repeated 102 gives false.
    for (main.first(); !main.eof(); main.next()) {
        reloaded << dataSets_.openChamber(vidCamara);
        loaded << *vidCamara;
    }
    EXPECT_EQ(reloaded, (QList<bool>{true, true, false, true}));
    EXPECT_EQ(loaded, (QList<int>{101, 102, 102, 103}));
    // After the loop the cursor is past the end and vidCamara still holds 103, so nothing reloads
    // and chamber 103's two sides stay.
    EXPECT_FALSE(dataSets_.openChamber(vidCamara));
    EXPECT_EQ(dataSets_.cds_classificado->recordCount(), 2) << "chamber 103 stays loaded";
}

namespace {

// A dataset's columns and rows as text: names, types and sizes, then each
// value with its held type.
QStringList contents(const RowSet& rows)
{
    QStringList lines;
    // Each column becomes "name type size precision.scale". Each value becomes "typeId:text" or
    // "<null>", so a value of another type fails the match even when its text agrees.
    for (const FieldDef& f : rows.fieldDefs)
        lines << QStringLiteral("%1 %2 %3 %4.%5")
                     .arg(f.name)
                     .arg(int(f.dataType))
                     .arg(f.size)
                     .arg(f.precision)
                     .arg(f.scale);
    for (const Record& record : rows.records) {
        QStringList values;
        for (const QVariant& value : record)
            values << (value.isNull() ? QStringLiteral("<null>") : QStringLiteral("%1:%2").arg(value.typeId()).arg(value.toString()));
        lines << values.join(u'|');
    }
    return lines;
}

} // namespace

// The rows a chamber's own query gives it.
RowSet ownRows(TFDConnection* connection, const QString& text, int idCamara, const ReportRunParameters& parameters)
{
    TFDQuery own(nullptr, connection);
    own.sql().setText(text);
    // Binds the chamber as well as every run parameter, as a chamber's own query needs. The
    // every-chamber query below binds all but ID_CAMARA.
    own.paramByName("ID_CAMARA").setAsFloat(idCamara);
    own.paramByName("ID_LINHA_PRODUCAO").setAsFloat(parameters.idLinhaProducao);
    own.paramByName("DATA_ABATE").setAsDate(parameters.dataAbate);
    own.paramByName("filtrarProcedencia").setAsFloat(parameters.filtrarProcedencia);
    own.paramByName("FILTRARLOTE").setAsFloat(parameters.filtrarLote);
    own.open();
    return own.snapshot();
}

// The queries of every chamber's lots and sides give each chamber exactly
// what its own two queries give it (columns, rows, order, TOTAL_CAMARA),
// under every filter a run stages.
TEST_F(ReportDataSetsTest, TheQueriesOfEveryChamberGiveEachChamberWhatItsOwnQueriesGive)
{
    struct Case {
        const char* name;
        double linha;
        QVariantList destinos, lotes, camaras;
    };
    const Case cases[] = {
        {"nothing staged", 1, {}, {}, {}},
        {"destinations", 1, {"CHN", "MI"}, {}, {}},
        {"lots", 1, {}, {1, 2}, {}},
        {"chambers typed", 1, {}, {}, {7, 9}},
        {"a plant without the side switch", 2, {}, {}, {}},
    };
    for (const Case& c : cases) {
        stage(3, c.destinos);
        stage(4, c.lotes);
        stage(1, c.camaras);
        // A switch is on exactly when its list has something staged.
        const ReportRunParameters parameters = run(c.linha, c.destinos.isEmpty() ? 0 : 1, c.lotes.isEmpty() ? 0 : 1);
        dataSets_.openMain(parameters);
        std::set<int> chambers;
        TClientDataSet& main = *dataSets_.cds_Relatorio;
        for (main.first(); !main.eof(); main.next())
            chambers.insert(main.fieldByName("ID_CAMARA").asInteger());
        // Stops the case when the main dataset lists no chamber, so the comparison below does not
        // pass with nothing compared.
        ASSERT_FALSE(chambers.empty()) << c.name;
        for (const auto& [text, ownText] : {std::pair{report_sql::lotesCamaras(), report_sql::lotes()},
                                            std::pair{report_sql::classificadoCamaras(), report_sql::classificado()}}) {
            TFDQuery all(nullptr, library_.DBXConnection);
            all.sql().setText(text);
            all.paramByName("ID_LINHA_PRODUCAO").setAsFloat(parameters.idLinhaProducao);
            all.paramByName("DATA_ABATE").setAsDate(parameters.dataAbate);
            all.paramByName("filtrarProcedencia").setAsFloat(parameters.filtrarProcedencia);
            all.paramByName("FILTRARLOTE").setAsFloat(parameters.filtrarLote);
            // Opens the every-chamber query as a stream. take(idCamara) gives the rows of one
            // chamber, and value() assumes each chamber of the main dataset is there.
            ChamberRows every(all.openStream(true));
            for (const int idCamara : chambers)
                EXPECT_EQ(contents(every.take(idCamara).value()),
                          contents(ownRows(library_.DBXConnection, ownText, idCamara, parameters)))
                    << c.name << ", chamber " << idCamara;
        }
    }
}

// Only the first chamber of a generation asks for its rows by itself; the
// others take theirs from the queries of every chamber.
TEST_F(ReportDataSetsTest, OnlyTheFirstChamberAsksByItself)
{
    int ownQueries = 0;
    // Counts each opening of Q_Classificado, the query a chamber runs by itself.
    QObject::connect(dataSets_.Q_Classificado, &TDataSet::afterOpen, [&] { ++ownQueries; });
    const ReportRunParameters parameters = run(1);
    dataSets_.openMain(parameters);
    std::vector<std::pair<int, RowSet>> loaded;
    std::optional<int> vidCamara;
    TClientDataSet& main = *dataSets_.cds_Relatorio;
    // Of the four main rows, three load: 101, 102 and 103. The second row of 102 does not.
    for (main.first(); !main.eof(); main.next())
        if (dataSets_.openChamber(vidCamara))
            loaded.emplace_back(*vidCamara, dataSets_.cds_classificado->snapshot());
    // The generation is ended before the snapshots are compared with fresh runs of the chamber's
    // own query.
    dataSets_.endGeneration();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(ownQueries, 1);
    for (const auto& [idCamara, sides] : loaded)
        EXPECT_EQ(contents(sides), contents(ownRows(library_.DBXConnection, report_sql::classificado(), idCamara,
                                                   parameters)))
            << "chamber " << idCamara;
}

namespace {

// A generation over every chamber of the run, the summary and the legends
// opened as the report opens them; the summary's and the legends' rows.
QStringList summaryAndLegends(ReportDataSets& sets, const ReportRunParameters& parameters,
                              const std::vector<int>& camaras)
{
    sets.openMain(parameters);
    // setUpSummary comes before the chamber loop, and openSummary and openLegends come after it,
    // in the order the report opens them.
    sets.setUpSummary(report_sql::resumo(), camaras, parameters);
    std::optional<int> vidCamara;
    TClientDataSet& main = *sets.cds_Relatorio;
    for (main.first(); !main.eof(); main.next())
        sets.openChamber(vidCamara);
    sets.openSummary();
    sets.openLegends();
    QStringList lines = rows(*sets.cds_Resumo, {"CAMARA", "CLASSIFICACAO_RASTREABILIDADE", "STATUS", "ANOMALIAS",
                                                "CLASSIFICADOS", "DESCLASSIFICADOS", "TOTAL_CAMARA"});
    lines.sort();
    // Each legend is read cell by cell and sorted, and headed by its objectName so the three stay
    // apart in the result.
    for (TClientDataSet* legend : {sets.cds_Legenda, sets.cds_LegendaAnomalias, sets.cds_ConformePara}) {
        QStringList legendRows;
        for (int row = 0; row < legend->recordCount(); ++row) {
            QStringList values;
            for (int column = 0; column < legend->fieldCount(); ++column)
                values << legend->valueAt(row, column).toString();
            legendRows << values.join(u'|');
        }
        legendRows.sort();
        lines << legend->objectName() << legendRows;
    }
    // Ends the generation after the rows are read, so a second session opened for it has been used
    // before it closes.
    sets.endGeneration();
    return lines;
}

} // namespace

// A second session reads the summary and the legends beside the chambers'
// rows: it stages exactly the run's filters, whatever they are, and gives
// what the main session alone gives.
TEST_F(ReportDataSetsTest, ASecondSessionReadsTheSummaryAndLegendsTheMainOneReads)
{
    struct Case {
        const char* name;
        QVariantList destinos, lotes;
        std::vector<int> camaras;
    };
    const Case cases[] = {
        {"nothing staged", {}, {}, {}},
        {"destinations", {"CHN", "MI"}, {}, {}},
        {"lots", {}, {1, 2}, {}},
        {"chambers typed", {}, {}, {3, 7}},
    };
    int secondSessions = 0;
    ReportDataSets besides(library_.DBXConnection);
    // Only besides gets a factory for a second session. The count shows how many it opens.
    besides.setSecondSession([&] {
        ++secondSessions;
        return library_.openSecondSession();
    });
    for (const Case& c : cases) {
        stage(3, c.destinos);
        stage(4, c.lotes);
        const ReportRunParameters parameters = run(1, c.destinos.isEmpty() ? 0 : 1, c.lotes.isEmpty() ? 0 : 1);
        // alone has no second session and reads everything on the main connection. Its rows are
        // the reference.
        ReportDataSets alone(library_.DBXConnection);
        EXPECT_EQ(summaryAndLegends(besides, parameters, c.camaras), summaryAndLegends(alone, parameters, c.camaras))
            << c.name;
    }
    // One second session per generation: the four cases open four.
    EXPECT_EQ(secondSessions, int(std::size(cases)));
}

// ---------------------------------------------------------------------------
// Summary
// ---------------------------------------------------------------------------

TEST_F(ReportDataSetsTest, SummaryCountsConformingAndNotConformingSidesPerChamber)
{
    const QStringList all = summary({});
    QStringList chamberOne = all.filter(QRegularExpression("^1 - CAMARA UM\\|"));
    // Rows are camera, classification, status, anomalies, conforming, not conforming and total.
    // Carcass 6's sides A and B share UE with no status or anomaly, so they make one row counting
    // 2. Carcass 2's side A, non-conforming with anomaly 12, counts 1 not conforming.
    EXPECT_EQ(chamberOne, (QStringList{
                              "1 - CAMARA UM|CHN|-|12|0|1|1",
                              "1 - CAMARA UM|CHN|UE,MI|15|1|0|1",
                              "1 - CAMARA UM|HIL|CHN,MI|-|1|0|1",
                              "1 - CAMARA UM|UE|-|-|2|0|2",
                              "1 - CAMARA UM|UE|UE,CHN,HIL,MI|-|1|0|1",
                              "1 - CAMARA UM|UE|UE,CHN,MI|-|1|0|1",
                              "1 - CAMARA UM|UE|UE,CHN,MI|30,31,32,33,34,35,36,37,38,39,40,41,42,4|1|0|1",
                          }));
}

TEST_F(ReportDataSetsTest, SummaryCoversTheTypedChambersOnlyAndIgnoresStagedChambers)
{
    const QStringList every{"1 - CAMARA UM", "2 - CAMARA DOIS", "4 - CAMARA QUATRO"};
    EXPECT_EQ(summaryChambers({}), every);
    // Typed chambers 3 and 7 keep CAMARA UM and DOIS. Chamber 4 drops out.
    EXPECT_EQ(summaryChambers({3, 7}), (QStringList{"1 - CAMARA UM", "2 - CAMARA DOIS"}));
    EXPECT_EQ(dataSets_.Q_Resumo->sql().text().count(report_sql::chamberCondition({3, 7})), 4)
        << "the condition stands in each of the four branches";

    // The next run restores the designed text; what is staged under key 1 does
    // not narrow the summary.
    stage(1, {3});
    // Chamber 3 staged under key 1 still gives all three chambers, and the condition text is gone.
    // So setUpSummary builds again from report_sql::resumo() on each run.
    EXPECT_EQ(summaryChambers({}), every);
    EXPECT_FALSE(dataSets_.Q_Resumo->sql().text().contains("CODIGO_CAMARA IN ("));
}

// ---------------------------------------------------------------------------
// Legends from the day's summary
// ---------------------------------------------------------------------------

TEST_F(ReportDataSetsTest, LegendsExplainTheCodesOfTheSummary)
{
    summary({});
    dataSets_.openLegends();

    // Each classification's PH limit is as the legend holds it. MI's PH is empty, leaving "<= "
    // alone.
    QStringList classifications = rows(*dataSets_.cds_Legenda, {"CLASSIFICACAO_RASTREABILIDADE", "PH"});
    classifications.sort();
    EXPECT_EQ(classifications, (QStringList{"CHN|<= 6", "MI|<= ", "UE|<= 5.8"}))
        << "HIL is a quota (kind 'C'): no classification legend";

    QStringList conforming = rows(*dataSets_.cds_ConformePara, {"DESCRICAO"});
    conforming.sort();
    EXPECT_EQ(conforming, (QStringList{"CHN - CHINA", "GRAX - GRAXARIA", "HIL - COTA HILTON",
                                       "MI - MERCADO INTERNO", "UE - UNIAO EUROPEIA"}))
        << "GRAX comes from the rendering reason";

    QStringList anomalies{"12", "15"};
    for (int code = 30; code <= 42; ++code)
        anomalies << QString::number(code);  // 43 was cut to "4", which is no reason's code
    EXPECT_EQ(rows(*dataSets_.cds_LegendaAnomalias, {"CODIGO"}), anomalies);
    // openLegends leaves the summary's cursor at its end.
    EXPECT_TRUE(dataSets_.cds_Resumo->eof());
}

} // namespace
