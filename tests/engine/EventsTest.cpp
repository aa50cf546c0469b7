// Band events: when they fire, what their changes do, datasets reopened by
// a handler, errors leaving the generation, generating again.
#include "EngineFixture.h"

#include <QSignalSpy>

namespace r08::test {
namespace {

class EventsTest : public ReportFixture {
protected:
    // Sections A (7 items: two pages) and B (1 item); each section's items
    // are loaded into their own dataset by the section header's event.
    void SetUp() override
    {
        sections = table(QStringLiteral("sections"), {QStringLiteral("SECTION:s")},
                         {{QStringLiteral("A")}, {QStringLiteral("B")}});
        items = table(QStringLiteral("items"), {QStringLiteral("ITEM:s"), QStringLiteral("FLAG:d")}, {});
        report->setDataPipeline(sections.pipeline);
        report->setBeforePrint([this](QObject*) { ++reportEvents; });
        header = band<TppHeaderBand>(report, QStringLiteral("header"), 10);
        header->setBeforePrint([this](QObject*) { ++headerEvents; });
        section = group(report, QStringLiteral("section"), QStringLiteral("SECTION"), 10);
        section->setNewPage(true);
        section->headerBand()->setBeforePrint([this](QObject*) { loadSection(); });
        auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 5, true);
        TppChildReport* child = subReport(detail, QStringLiteral("sub"), 0, 0, 180, 5, items.pipeline)->childReport();
        auto* row = band<TppDetailBand>(child, QStringLiteral("row"), 10);
        itemText = dbText(row, QStringLiteral("item"), items.pipeline, QStringLiteral("ITEM"), 0, 0);
        row->setBeforePrint([this](QObject*) {
            ++rowEvents;
            const bool flagged = items.pipeline->fieldValue(QStringLiteral("FLAG")).toDouble() == 1.0;
            itemText->font().setColor(flagged ? ppColor::clRed : ppColor::clBlack);
            flagText->setVisible(flagged);
        });
        flagText = label(row, QStringLiteral("flag"), QStringLiteral("!"), 40, 0);
    }

    void loadSection()
    {
        ++sectionEvents;
        const QString key = sections.pipeline->fieldValue(QStringLiteral("SECTION")).toString();
        if (key == loaded)
            return;  // reprinted on a continuation page: already loaded
        ++loads;
        RowSet rows;
        rows.fieldDefs = {FieldDef{QStringLiteral("ITEM"), DataType::String},
                          FieldDef{QStringLiteral("FLAG"), DataType::Double}};
        const int count = key == u"A" ? itemsInA : 1;
        for (int i = 1; i <= count; ++i)
            rows.records.push_back({QStringLiteral("%1-%2").arg(key).arg(i), i == 2 ? 1.0 : 0.0});
        items.dataSet->loadRows(rows);
        loaded = key;
    }

    sample::Table sections;
    sample::Table items;
    TppHeaderBand* header = nullptr;
    TppGroup* section = nullptr;
    TppDBText* itemText = nullptr;
    TppLabel* flagText = nullptr;
    QString loaded;
    int itemsInA = 7;
    int reportEvents = 0;
    int headerEvents = 0;
    int sectionEvents = 0;
    int rowEvents = 0;
    int loads = 0;
};

TEST_F(EventsTest, eventsFireOncePerGenerationPagePrintAndRow)
{
    const auto pages = generate();
    // Body 20..90: section header 10 mm, then six 10 mm rows; A's seventh
    // row continues on page 2 under the reprinted header; B on page 3.
    ASSERT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(reportEvents, 1);
    EXPECT_EQ(headerEvents, 3);
    EXPECT_EQ(sectionEvents, 3);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(rowEvents, 8);
    EXPECT_EQ(textsOn(pages->page(2), "item"), QStringList{"A-7"});
    EXPECT_EQ(textsOn(pages->page(3), "item"), QStringList{"B-1"});

    loaded.clear();
    generate();
    EXPECT_EQ(reportEvents, 2);
    EXPECT_EQ(headerEvents, 6);
    EXPECT_EQ(rowEvents, 16);
}

TEST_F(EventsTest, changesMadeByAHandlerApplyToThatPrintOfTheBand)
{
    const Page& page = generate()->page(1);
    const auto texts = textsOf(page, "item");
    ASSERT_EQ(texts.size(), 6u);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->color, (i == 1 ? QColor(Qt::red) : QColor(Qt::black)).rgba()) << i;
    // Shown only on the flagged row.
    ASSERT_EQ(textsOf(page, "flag").size(), 1u);
    EXPECT_NEAR(findText(page, "flag")->box.top(), texts[1]->box.top(), kTolerance);
}

TEST_F(EventsTest, reopenedDatasetPrintsFromItsFirstRecord)
{
    // Leave the cursor at the end: the section's reload must restart it.
    const auto pages = generate();
    EXPECT_EQ(textsOn(pages->page(1), "item").first(), "A-1");
    EXPECT_EQ(textsOn(pages->page(3), "item").first(), "B-1");
}

// A handler's error ends the run with that error, whether it fills at once
// or from the event loop; the report is free for the next run.
TEST_F(EventsTest, handlerErrorEndsTheRunWithIt)
{
    section->headerBand()->setBeforePrint([](QObject*) { throw Error(QStringLiteral("falha ao ler a câmara")); });
    ReportRun atOnce(*report);
    try {
        atOnce.finish();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("falha ao ler a câmara"));
    }
    EXPECT_TRUE(atOnce.isFinished());
    EXPECT_FALSE(atOnce.isWhole());
    EXPECT_TRUE(atOnce.status().isEmpty());

    ReportRun stepped(*report);
    QSignalSpy finished(&stepped, &ReportRun::finished);
    stepped.start();
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(stepped.error());
    EXPECT_THROW(std::rethrow_exception(stepped.error()), Error);
    EXPECT_FALSE(stepped.isWhole());

    section->headerBand()->setBeforePrint({});
    EXPECT_TRUE(ReportRun(*report).finish()->complete());
}

// A handler that reloads the section's items on every reprint of its header
// sends the child back to its first item on every page: the fill stops with
// an error naming the report instead of making pages until memory runs out.
TEST_F(EventsTest, reloadingOnEveryReprintStopsWithAnErrorNamingTheReport)
{
    section->headerBand()->setBeforePrint([this](QObject*) {
        loaded.clear();
        loadSection();
    });
    try {
        generate();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'ppTest'"))) << e.message().toStdString();
    }
    EXPECT_GT(sectionEvents, 100);
    expectNoRunLeft();
}

// Far more pages than the guard lets pass without progress, each moving on
// through the items: the section prints whole.
TEST_F(EventsTest, longSectionMovingOnEveryPagePrintsWhole)
{
    itemsInA = 6 * 300;
    const auto pages = generate();
    EXPECT_EQ(pages->pageCount(), 301);
    EXPECT_EQ(textsOn(pages->page(300), "item").last(), QStringLiteral("A-1800"));
}

TEST_F(EventsTest, pageHeaderHandlerDecidesTheFooterOfItsPage)
{
    auto* footer = band<TppFooterBand>(report, QStringLiteral("footer"), 5);
    TppLabel* emission = label(footer, QStringLiteral("emission"), QStringLiteral("Emissão:"), 0, 0);
    int page = 0;
    header->setBeforePrint([&](QObject*) { emission->setVisible(++page % 2 == 1); });
    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(textsOn(pages->page(1), "emission").size(), 1);
    EXPECT_EQ(textsOn(pages->page(2), "emission").size(), 0);
    EXPECT_EQ(textsOn(pages->page(3), "emission").size(), 1);
}

TEST_F(EventsTest, statusReportsProgressWhilePagesFill)
{
    QStringList statuses;
    ReportRun run(*report);
    QObject::connect(&run, &ReportRun::statusChange, [&] { statuses << run.status(); });
    run.finish();
    EXPECT_EQ(statuses, (QStringList{"Gerando página 1...", "Gerando página 2...", "Gerando página 3...", ""}));
}

TEST_F(EventsTest, unknownDeviceTypeIsRefused)
{
    EXPECT_THROW(report->setDeviceType(QStringLiteral("Fax")), Error);
    EXPECT_EQ(report->deviceType(), TppReport::dtScreen);
    report->setDeviceType(QStringLiteral("printer"));
    EXPECT_EQ(report->deviceType(), TppReport::dtPrinter);
}

} // namespace
} // namespace r08::test
