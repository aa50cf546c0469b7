// What the printed report shows, read on its page model: the page header,
// one section per chamber, the carcass list, the page footer.
#include "ReportWindow.h"

#include "ClientDataSet.h"
#include "ReportDataSets.h"
#include "TestDatabase.h"

#include <QImage>

#include <map>
#include <set>

namespace r08::test {

namespace {


// The value of a header text on every page, to be the same on all.
QStringList onEveryPage(const PageModel& model, const QString& source)
{
    // Fills one entry per page, using the "<missing>" marker where the page lacks the item, so the
    // list always has pageCount() entries. A page without the header then shows up as a mismatch
    // at its own position instead of shortening the list.
    QStringList texts;
    for (const Page& page : model.pages()) {
        const auto item = findText(page, source);
        texts << (item ? item->text : QStringLiteral("<missing>"));
    }
    return texts;
}

// Each chamber's section, by its header: the sides it lists (the day
// numbers of its rows, across its pages) and the count its header shows.
struct ChamberSections {
    // Keyed by the section header text. Day numbers from every page of a section are appended in
    // page order, so a chamber spanning pages yields one combined list.
    std::map<QString, QStringList> listed;
    // Overwritten on each page of the section, so the count from the section's last page is kept.
    std::map<QString, QString> counted;
};

// Only pages with a ppDBText20 header take part. Two chambers with the same header text would be
// merged into one entry, so the tests rely on headers differing.
ChamberSections chamberSections(const PageModel& model)
{
    ChamberSections sections;
    for (const Page& page : model.pages()) {
        const QStringList chamber = textsOn(page, QStringLiteral("ppDBText20"));
        if (chamber.isEmpty())
            continue;  // the summary
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void. A page with several headers is reported, and its first header is still
        // used.
        EXPECT_EQ(chamber.size(), 1) << "page " << page.number;
        sections.listed[chamber.first()] += textsOn(page, QStringLiteral("ppDBTextNumeroDia"));
        // value(0) yields an empty string when the page shows no count, so a missing count
        // compares unequal to any number.
        sections.counted[chamber.first()] = textsOn(page, QStringLiteral("ppDBText17")).value(0);
    }
    return sections;
}

} // namespace

// All printing, window, database and message state comes from ReportWindowTest; this fixture adds
// nothing.
class ReportPagesTest : public ReportWindowTest {};

TEST_F(ReportPagesTest, headerShowsTheFiltersOnEveryPage)
{
    // The filter lists handed to the window, and the three header labels they must produce.
    struct Case {
        QStringList destinos, lotes, camaras;
        QString procedencia, lote, camara;
    };
    // Worked trace of the second case: " " is dropped from the destinations and the rest are
    // joined with ", ", keeping the trailing space ("UE, MI "). The lots keep their leading space,
    // giving two spaces in "1,  2". With no filters, each label reads "<Todas>".
    const Case cases[] = {
        {{}, {}, {}, QStringLiteral("<Todas>"), QStringLiteral("<Todas>"), QStringLiteral("<Todas>")},
        // As typed, blank lines left out, the chambers as the server joins them.
        {{QStringLiteral("UE"), QStringLiteral(" "), QStringLiteral("MI ")},
         {QStringLiteral("1"), QStringLiteral(" 2")},
         {QStringLiteral("3")},
         QStringLiteral("UE, MI "), QStringLiteral("1,  2"), QStringLiteral("3")},
    };
    for (const Case& c : cases) {
        Filters filters;
        filters.destinos = c.destinos;
        filters.lotes = c.lotes;
        filters.camaras = c.camaras;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        // Each expectation below builds a list of n equal strings, so every page must show the
        // same value.
        const int n = pages->pageCount();
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("ppLabel11")),
                  QStringList(n, QStringLiteral("Mapeamento de Câmaras de Resfriamento")));
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("ppDBText5")), QStringList(n, QStringLiteral("1 - ABATE UM")));
        // The date of the chamber's lots: chamber 4 holds a lot dated the day before.
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("ppDBText8")).value(0), QStringLiteral("10/05/2024"));
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("pplblProcedencia")), QStringList(n, c.procedencia));
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("pplblLote")), QStringList(n, c.lote));
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("pplblCamara")), QStringList(n, c.camara));
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("ppDBText18")),
                  QStringList(n, QStringLiteral("Serviço de Inspeção Federal - 1234 - CAMPO GRANDE-MS")));
        EXPECT_EQ(onEveryPage(*pages, QStringLiteral("ppLabel22")), QStringList(n, QStringLiteral("R08")));
        // Empties the fixture's collected messages so the next case starts with none from this
        // one.
        messages_.clear();
    }
}

TEST_F(ReportPagesTest, logoPrintsWhenTheCompanyHasOne)
{
    // Printed before any logo is set, so the image item must be absent.
    auto pages = printReport({});
    EXPECT_EQ(findImage(pages->page(1), QStringLiteral("ppImage2")), nullptr);

    // A 2:1 image. The frame below is about 40.7 by 15.3, a different ratio, so a kept aspect
    // ratio would fail the size checks.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    setCompanyLogo(1, logo);
    // The logo is set before the window is reopened. Printing without reopening would not be
    // guaranteed to pick up the new logo.
    reopenWindow();
    pages = printReport({});
    // Cleared before the assertions, so an ASSERT failure that leaves the loop early still leaves
    // company 1 without a logo for later tests.
    setCompanyLogo(1, QImage());
    for (const Page& page : pages->pages()) {
        const auto image = findImage(page, QStringLiteral("ppImage2"));
        ASSERT_NE(image, nullptr) << "page " << page.number;
        EXPECT_EQ(image->image.pixelColor(5, 5), QColor(Qt::red));
        // Stretched to its frame, proportions not kept.
        EXPECT_NEAR(image->rect.width(), 40.7, 0.01);
        EXPECT_NEAR(image->rect.height(), 15.3, 0.01);
    }
}

// Chambers 1, 2 and 4 of the day, each from a new page; chamber 2 has two
// closing records (two main rows) and is listed once.
TEST_F(ReportPagesTest, eachChamberStartsAPageAndListsItsSidesOnce)
{
    const auto pages = printReport({});
    ASSERT_NE(pages, nullptr);
    // try_emplace keeps the first page a chamber appears on; rows sums that chamber's rows over
    // all its pages.
    std::map<QString, int> firstPage;
    std::map<QString, int> rows;
    QString counted;
    for (const Page& page : pages->pages()) {
        const QStringList chamber = textsOn(page, QStringLiteral("ppDBText20"));
        if (chamber.isEmpty())
            continue;  // the summary
        ASSERT_EQ(chamber.size(), 1) << "page " << page.number;
        firstPage.try_emplace(chamber.first(), page.number);
        rows[chamber.first()] += int(textsOn(page, QStringLiteral("ppDBTextSequencia")).size());
        // Every section page carries exactly one count, including the repeated headers of a
        // section that spans pages.
        EXPECT_EQ(textsOn(page, QStringLiteral("ppDBText17")).size(), 1);
    }
    // Exactly three sections. A second section for chamber 2, printed from its other closing
    // record, would still be keyed once here, but its rows would inflate the sum checked below.
    ASSERT_EQ(firstPage.size(), 3u);
    EXPECT_LT(firstPage[QStringLiteral("1 - CAMARA UM")], firstPage[QStringLiteral("2 - CAMARA DOIS")]);
    EXPECT_LT(firstPage[QStringLiteral("2 - CAMARA DOIS")], firstPage[QStringLiteral("4 - CAMARA QUATRO")]);
    // The count in each header is the number of sides listed under it.
    for (const auto& [chamber, page] : firstPage) {
        const QString count = textsOn(pages->page(page), QStringLiteral("ppDBText17")).value(0);
        EXPECT_EQ(count.toInt(), rows[chamber]) << chamber.toStdString();
    }
}

// Only the chamber's code is unique: two chilling chambers may carry the
// same number (here 101 and an annex, both number 1, their closings of the
// day interleaved). Each still gets its own section, its own count and its
// own sides, every side listed once.
TEST_F(ReportPagesTest, chambersSharingANumberEachHaveTheirOwnSection)
{
    // Chamber 106 gets number 1 like chamber 101. Closings 40 and 42 belong to 101 and closing 41
    // to 106, so their times interleave. Carcass 30001 goes to address 1011, and 30002 and 30003
    // to address 1061 of chamber 106.
    fixtureDatabase().execAsAdmin(QStringLiteral(
        "INSERT INTO zelmo_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara)"
        " VALUES (106, 13, 1, 'CAMARA UM ANEXO', 1, 'C');"
        "INSERT INTO zelmo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara,"
        " descricao) VALUES (1061, 10, 106, 'C1A T1');"
        "INSERT INTO zelmo_pec.historico_abertura_camara (id_historico_abertura_camara, id_camara, data_abate,"
        " data_abertura, data_fechamento_camara, maturacao) VALUES"
        " (40, 101, '2024-05-25', '2024-05-25 06:00', '2024-05-25 11:00', 0),"
        " (41, 106, '2024-05-25', '2024-05-25 06:00', '2024-05-25 12:00', 0),"
        " (42, 101, '2024-05-25', '2024-05-25 12:00', '2024-05-25 17:00', 0);"
        "INSERT INTO zelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, sequencia, data)"
        " VALUES (901, 1, 1, 301, '2024-05-25');"
        "INSERT INTO zelmo_pec.registro_abate (id_registro_abate, id_lote_abate, codigo_empresa, data_abate,"
        " sequencia_abate, numero_brinco, id_tipificacao, id_tipificacao_b, id_endereco_almoxarifado,"
        " resultado_classificacao) VALUES"
        " (30001, 901, 1, '2024-05-25', 1, 105000000030001, 11, 12, 1011, 'EX'),"
        " (30002, 901, 1, '2024-05-25', 2, 105000000030002, 11, 12, 1061, 'EX'),"
        " (30003, 901, 1, '2024-05-25', 3, 105000000030003, 11, 12, 1061, 'EX');"));
    // The destructor runs when the test body exits, including after a failed ASSERT. It removes
    // the rows in reverse order of insertion.
    struct Drop {
        ~Drop()
        {
            fixtureDatabase().execAsAdmin(QStringLiteral(
                "DELETE FROM zelmo_pec.registro_abate WHERE id_registro_abate BETWEEN 30001 AND 30003;"
                "DELETE FROM zelmo_pec.lote_abate WHERE id_lote_abate = 901;"
                "DELETE FROM zelmo_pec.historico_abertura_camara WHERE id_historico_abertura_camara IN (40, 41, 42);"
                "DELETE FROM zelmo_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 1061;"
                "DELETE FROM zelmo_mat.camara WHERE id_camara = 106;"));
        }
    } drop;
    Filters day;
    day.date = QStringLiteral("25/05/2024");
    const auto pages = printReport(day);
    ASSERT_NE(pages, nullptr);
    auto [listed, counted] = chamberSections(*pages);
    // Each carcass appears twice, once per listed side. One carcass gives 2 entries for chamber
    // 101 and two carcasses give 4 for the annex, matching the counts below.
    const std::map<QString, QStringList> expected{
        {QStringLiteral("1 - CAMARA UM"), {"105000000030001", "105000000030001"}},
        {QStringLiteral("1 - CAMARA UM ANEXO"),
         {"105000000030002", "105000000030002", "105000000030003", "105000000030003"}},
    };
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(counted[QStringLiteral("1 - CAMARA UM")], QStringLiteral("2"));
    EXPECT_EQ(counted[QStringLiteral("1 - CAMARA UM ANEXO")], QStringLiteral("4"));
    // Two header pages: each section fits on one page, and chamber 101's two closings do not open
    // a second section.
    EXPECT_EQ(pagesWith(*pages, QStringLiteral("ppDBText20")).size(), 2u) << "one section per chamber";
}

// Identifiers are the suite's, and 0 is one of them: the chamber with
// identifier 0, first of the day, lists its own sides under its own count
// like any other (after a run of another day in the same window, whose last
// chamber's rows are still loaded), and the next chamber lists only its own.
TEST_F(ReportPagesTest, aChamberWhoseIdentifierIsZeroListsItsOwnSides)
{
    // Chamber 0 gets address 1001 with carcasses 30011 and 30013. Carcass 30012 goes to address
    // 1011, which the expectation below places under chamber 1.
    fixtureDatabase().execAsAdmin(QStringLiteral(
        "INSERT INTO zelmo_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara)"
        " VALUES (0, 14, 0, 'CAMARA ZERO', 1, 'C');"
        "INSERT INTO zelmo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara,"
        " descricao) VALUES (1001, 10, 0, 'C0 T1');"
        "INSERT INTO zelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, sequencia, data)"
        " VALUES (902, 1, 1, 302, '2024-05-26');"
        "INSERT INTO zelmo_pec.registro_abate (id_registro_abate, id_lote_abate, codigo_empresa, data_abate,"
        " sequencia_abate, numero_brinco, id_tipificacao, id_tipificacao_b, id_endereco_almoxarifado,"
        " resultado_classificacao) VALUES"
        " (30011, 902, 1, '2024-05-26', 1, 105000000030011, 11, 12, 1001, 'EX'),"
        " (30012, 902, 1, '2024-05-26', 2, 105000000030012, 11, 12, 1011, 'EX'),"
        " (30013, 902, 1, '2024-05-26', 3, 105000000030013, 11, 12, 1001, 'EX');"));
    struct Drop {
        ~Drop()
        {
            fixtureDatabase().execAsAdmin(QStringLiteral(
                "DELETE FROM zelmo_pec.registro_abate WHERE id_registro_abate IN (30011, 30012, 30013);"
                "DELETE FROM zelmo_pec.lote_abate WHERE id_lote_abate = 902;"
                "DELETE FROM zelmo_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 1001;"
                "DELETE FROM zelmo_mat.camara WHERE id_camara = 0;"));
        }
    } drop;
    // This earlier print of the default day is the other run in the same window. Without it, the
    // new day would start with nothing already loaded and the case would not be exercised.
    ASSERT_NE(printReport({}), nullptr);
    Filters day;
    day.date = QStringLiteral("26/05/2024");
    const auto pages = printReport(day);
    ASSERT_NE(pages, nullptr);
    const auto [listed, counted] = chamberSections(*pages);
    // Two carcasses times two sides gives 4 for chamber 0. One carcass gives 2 for chamber 1, and
    // none of chamber 0's sides may leak into it.
    const std::map<QString, QStringList> expected{
        {QStringLiteral("0 - CAMARA ZERO"), {"105000000030011", "105000000030011", "105000000030013", "105000000030013"}},
        {QStringLiteral("1 - CAMARA UM"), {"105000000030012", "105000000030012"}},
    };
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(counted, (std::map<QString, QString>{{QStringLiteral("0 - CAMARA ZERO"), QStringLiteral("4")},
                                                   {QStringLiteral("1 - CAMARA UM"), QStringLiteral("2")}}));
}

TEST_F(ReportPagesTest, chamberSpanningPagesRepeatsItsHeaderAndIsQueriedOnce)
{
    int loads = 0;
    // Connected before printing, so every open of cds_classificado during the run is counted.
    QObject::connect(window_->DataSets->cds_classificado, &TDataSet::afterOpen, [&] { ++loads; });
    Filters busyDay;
    busyDay.date = QStringLiteral("20/05/2024");
    const auto pages = printReport(busyDay);
    ASSERT_NE(pages, nullptr);
    const std::vector<int> sections = pagesWith(*pages, QStringLiteral("ppDBText20"));
    // At least three header pages means chamber 1 spans three or more pages. Each repeats the same
    // header and the full count of 360, not a per-page count.
    ASSERT_GE(sections.size(), 3u);
    for (const int number : sections) {
        EXPECT_EQ(textsOn(pages->page(number), QStringLiteral("ppDBText17")), QStringList{QStringLiteral("360")});
        EXPECT_EQ(textsOn(pages->page(number), QStringLiteral("ppDBText20")),
                  QStringList{QStringLiteral("1 - CAMARA UM")});
    }
    // One open for the whole section, however many pages repeat its header.
    EXPECT_EQ(loads, 1);
}

TEST_F(ReportPagesTest, lotNumbersRunEightAcrossInRows)
{
    Filters busyDay;
    busyDay.date = QStringLiteral("20/05/2024");
    const auto pages = printReport(busyDay);
    ASSERT_NE(pages, nullptr);
    const auto lots = textsOf(pages->page(1), QStringLiteral("ppDBText3"));
    // Page 1 is expected to show twelve lot numbers, 101 through 112 in order.
    ASSERT_EQ(lots.size(), 12u);
    for (size_t i = 0; i < lots.size(); ++i) {
        EXPECT_EQ(lots[i]->text, QString::number(101 + int(i)));
        // lots[i - column] is the first lot of i's row. For example, i = 10 gives column 2 and
        // compares against lots[8].
        const size_t column = i % 8;
        EXPECT_NEAR(lots[i]->box.top(), lots[i - column]->box.top(), 0.01) << i;
        if (column > 0) {
            EXPECT_GT(lots[i]->box.left(), lots[i - 1]->box.left()) << i;
        }
    }
    // Lot 8 wraps to start the second row directly under lot 0, 4.0 units lower.
    EXPECT_NEAR(lots[8]->box.left(), lots[0]->box.left(), 0.01);
    EXPECT_NEAR(lots[8]->box.top() - lots[0]->box.top(), 4.0, 0.01);
}

// Sides run down the left column, then the right one; each lot ends with
// its count, and a lot that does not fit below another moves whole.
TEST_F(ReportPagesTest, carcassesFillTwoColumnsGroupedByLot)
{
    Filters busyDay;
    busyDay.date = QStringLiteral("20/05/2024");
    const auto pages = printReport(busyDay);
    ASSERT_NE(pages, nullptr);
    // The set of (page, right column) places where each lot prints. A lot split across columns or
    // pages gets more than one entry.
    std::map<QString, std::set<std::pair<int, bool>>> placesOfLot;
    std::set<double> columnLefts;
    int totals = 0;
    for (const Page& page : pages->pages()) {
        for (const auto& lot : textsOf(page, QStringLiteral("ppDBTextSeqLote"))) {
            const bool right = lot->box.left() > 145.0;
            placesOfLot[lot->text].insert({page.number, right});
            // Rounded to 0.1 so tiny position differences between rows do not count as extra
            // columns; exactly two must remain.
            columnLefts.insert(std::round(lot->box.left() * 10) / 10);
        }
        for (const auto& total : textsOf(page, QStringLiteral("ppDBCalc1"))) {
            EXPECT_EQ(total->text, QStringLiteral("30"));
            ++totals;
        }
    }
    EXPECT_EQ(columnLefts.size(), 2u);
    // One total of 30 per lot, for twelve lots.
    EXPECT_EQ(totals, 12);
    ASSERT_EQ(placesOfLot.size(), 12u);
    for (const auto& [lot, places] : placesOfLot)
        EXPECT_EQ(places.size(), 1u) << "lot " << lot.toStdString() << " is split";
}

// Carcass 4 goes to rendering: its reason prints white on red, wraps, and
// every cell of its row takes the row's new height.
TEST_F(ReportPagesTest, renderingRowIsWhiteOnRedAndGrowsWithItsReason)
{
    const auto pages = printReport({});
    ASSERT_NE(pages, nullptr);
    bool seen = false;
    for (const Page& page : pages->pages()) {
        const auto statuses = textsOf(page, QStringLiteral("ppDBText4"));
        for (size_t i = 0; i < statuses.size(); ++i) {
            const auto status = statuses[i];
            // Shapes are matched to statuses by their order on the page, so the i-th ppShape45
            // must be the i-th status's cell.
            const auto cell = findBox(page, QStringLiteral("ppShape45"), int(i));
            ASSERT_NE(cell, nullptr);
            // The reason text prefix is what marks a row as rendering here; every other row must
            // keep a white cell with black text.
            const bool rendering = status->text.startsWith(QLatin1String("GRAX - LINFADENITE"));
            EXPECT_EQ(cell->brushColor, rendering ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
            EXPECT_EQ(status->color, rendering ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            if (!rendering)
                continue;
            seen = true;
            EXPECT_TRUE(status->text.contains(u'\n')) << "the reason wraps";
            const double height = cell->rect.height();
            EXPECT_GT(height, 2.9 + 1.0);
            // Every other cell of the same row, found by the same index, must share the grown
            // height and the top edge.
            for (const char* other : {"ppShapeLote", "ppShapeSeq", "ppShapeBanda", "ppShapeHabilitacao",
                                      "ppShapeSisbov", "ppShapeMotivo"}) {
                const auto box = findBox(page, QLatin1String(other), int(i));
                ASSERT_NE(box, nullptr) << other;
                EXPECT_NEAR(box->rect.height(), height, 0.01) << other;
                EXPECT_NEAR(box->rect.top(), cell->rect.top(), 0.01) << other;
            }
        }
    }
    // Fails if no rendering row printed at all, so the checks above cannot pass vacuously.
    EXPECT_TRUE(seen);
}

// The company of the first line in the list decides the count's caption;
// the chosen line's company decides the emission date.
TEST_F(ReportPagesTest, companySwitchesDecideCaptionAndEmissionDate)
{
    struct Case {
        int company;
        int line;
        QString caption;
        bool emission;
    };
    const Case cases[] = {
        {1, 1, QStringLiteral("Total de Meias Carcaças na Câmara:"), true},
        {2, 2, QStringLiteral("Total de Carcaças na Câmara:"), false},
    };
    for (const Case& c : cases) {
        // The session is opened before the window is reopened, so the window starts under the
        // case's company.
        openSession(c.company);
        reopenWindow();
        Filters filters;
        filters.line = c.line;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        for (const Page& page : pages->pages()) {
            // The caption is checked only on section pages; the summary page has no chamber
            // header.
            if (findText(page, QStringLiteral("ppDBText20"))) {
                EXPECT_EQ(textsOn(page, QStringLiteral("ppLabel18")), QStringList{c.caption});
            }
            // The label and the system variable for the emission date appear or disappear
            // together, following the case.
            EXPECT_EQ(findText(page, QStringLiteral("ppLabel40")) != nullptr, c.emission) << page.number;
            EXPECT_EQ(findText(page, QStringLiteral("ppSystemVariable2")) != nullptr, c.emission);
            // Every page shows its own position, for example "Página 2 de 5" on page 2 of five.
            EXPECT_EQ(textsOn(page, QStringLiteral("ppSystemVariable4")),
                      QStringList{QStringLiteral("Página %1 de %2").arg(page.number).arg(pages->pageCount())});
        }
    }
}

} // namespace r08::test
