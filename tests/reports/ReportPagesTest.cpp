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
    QStringList texts;
    for (const Page& page : model.pages()) {
        const auto item = findText(page, source);
        texts << (item ? item->text : QStringLiteral("<missing>"));
    }
    return texts;
}

} // namespace

class ReportPagesTest : public ReportWindowTest {};

TEST_F(ReportPagesTest, headerShowsTheFiltersOnEveryPage)
{
    struct Case {
        QStringList destinos, lotes, camaras;
        QString procedencia, lote, camara;
    };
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
        messages_.clear();
    }
}

TEST_F(ReportPagesTest, logoPrintsWhenTheCompanyHasOne)
{
    auto pages = printReport({});
    EXPECT_EQ(findImage(pages->page(1), QStringLiteral("ppImage2")), nullptr);

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    setCompanyLogo(1, logo);
    reopenWindow();
    pages = printReport({});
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
        EXPECT_EQ(textsOn(page, QStringLiteral("ppDBText17")).size(), 1);
    }
    ASSERT_EQ(firstPage.size(), 3u);
    EXPECT_LT(firstPage[QStringLiteral("1 - CAMARA UM")], firstPage[QStringLiteral("2 - CAMARA DOIS")]);
    EXPECT_LT(firstPage[QStringLiteral("2 - CAMARA DOIS")], firstPage[QStringLiteral("4 - CAMARA QUATRO")]);
    // The count in each header is the number of sides listed under it.
    for (const auto& [chamber, page] : firstPage) {
        const QString count = textsOn(pages->page(page), QStringLiteral("ppDBText17")).value(0);
        EXPECT_EQ(count.toInt(), rows[chamber]) << chamber.toStdString();
    }
}

TEST_F(ReportPagesTest, chamberSpanningPagesRepeatsItsHeaderAndIsQueriedOnce)
{
    int loads = 0;
    QObject::connect(window_->DataSets->cds_classificado, &TDataSet::afterOpen, [&] { ++loads; });
    Filters busyDay;
    busyDay.date = QStringLiteral("20/05/2024");
    const auto pages = printReport(busyDay);
    ASSERT_NE(pages, nullptr);
    const std::vector<int> sections = pagesWith(*pages, QStringLiteral("ppDBText20"));
    ASSERT_GE(sections.size(), 3u);
    for (const int number : sections) {
        EXPECT_EQ(textsOn(pages->page(number), QStringLiteral("ppDBText17")), QStringList{QStringLiteral("360")});
        EXPECT_EQ(textsOn(pages->page(number), QStringLiteral("ppDBText20")),
                  QStringList{QStringLiteral("1 - CAMARA UM")});
    }
    EXPECT_EQ(loads, 1);
}

TEST_F(ReportPagesTest, lotNumbersRunEightAcrossInRows)
{
    Filters busyDay;
    busyDay.date = QStringLiteral("20/05/2024");
    const auto pages = printReport(busyDay);
    ASSERT_NE(pages, nullptr);
    const auto lots = textsOf(pages->page(1), QStringLiteral("ppDBText3"));
    ASSERT_EQ(lots.size(), 12u);
    for (size_t i = 0; i < lots.size(); ++i) {
        EXPECT_EQ(lots[i]->text, QString::number(101 + int(i)));
        const size_t column = i % 8;
        EXPECT_NEAR(lots[i]->box.top(), lots[i - column]->box.top(), 0.01) << i;
        if (column > 0) {
            EXPECT_GT(lots[i]->box.left(), lots[i - 1]->box.left()) << i;
        }
    }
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
    std::map<QString, std::set<std::pair<int, bool>>> placesOfLot;
    std::set<double> columnLefts;
    int totals = 0;
    for (const Page& page : pages->pages()) {
        for (const auto& lot : textsOf(page, QStringLiteral("ppDBTextSeqLote"))) {
            const bool right = lot->box.left() > 145.0;
            placesOfLot[lot->text].insert({page.number, right});
            columnLefts.insert(std::round(lot->box.left() * 10) / 10);
        }
        for (const auto& total : textsOf(page, QStringLiteral("ppDBCalc1"))) {
            EXPECT_EQ(total->text, QStringLiteral("30"));
            ++totals;
        }
    }
    EXPECT_EQ(columnLefts.size(), 2u);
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
            const auto cell = findBox(page, QStringLiteral("ppShape45"), int(i));
            ASSERT_NE(cell, nullptr);
            const bool rendering = status->text.startsWith(QLatin1String("GRAX - LINFADENITE"));
            EXPECT_EQ(cell->brushColor, rendering ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
            EXPECT_EQ(status->color, rendering ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            if (!rendering)
                continue;
            seen = true;
            EXPECT_TRUE(status->text.contains(u'\n')) << "the reason wraps";
            const double height = cell->rect.height();
            EXPECT_GT(height, 2.9 + 1.0);
            for (const char* other : {"ppShapeLote", "ppShapeSeq", "ppShapeBanda", "ppShapeHabilitacao",
                                      "ppShapeSisbov", "ppShapeMotivo"}) {
                const auto box = findBox(page, QLatin1String(other), int(i));
                ASSERT_NE(box, nullptr) << other;
                EXPECT_NEAR(box->rect.height(), height, 0.01) << other;
                EXPECT_NEAR(box->rect.top(), cell->rect.top(), 0.01) << other;
            }
        }
    }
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
        openSession(c.company);
        reopenWindow();
        Filters filters;
        filters.line = c.line;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        for (const Page& page : pages->pages()) {
            if (findText(page, QStringLiteral("ppDBText20"))) {
                EXPECT_EQ(textsOn(page, QStringLiteral("ppLabel18")), QStringList{c.caption});
            }
            EXPECT_EQ(findText(page, QStringLiteral("ppLabel40")) != nullptr, c.emission) << page.number;
            EXPECT_EQ(findText(page, QStringLiteral("ppSystemVariable2")) != nullptr, c.emission);
            EXPECT_EQ(textsOn(page, QStringLiteral("ppSystemVariable4")),
                      QStringList{QStringLiteral("Página %1 de %2").arg(page.number).arg(pages->pageCount())});
        }
    }
}

} // namespace r08::test
