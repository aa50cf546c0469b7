// Child reports: newspaper and left-to-right columns, keep-together groups
// in columns, continuation on the next page, stacked child reports.
#include "EngineFixture.h"

namespace r08::test {
namespace {

class ColumnLayoutTest : public ReportFixture {
protected:
    // Page footer 10 mm: with no page header the body runs from y 10 to 80.
    void SetUp() override
    {
        band<TppFooterBand>(report, QStringLiteral("footer"), 10);
        mainRows = table(QStringLiteral("main"), {QStringLiteral("KEY:s")}, {{QStringLiteral("X")}});
        report->setDataPipeline(mainRows.pipeline);
    }

    // Items "G-n" of groups with the given sizes.
    sample::Table items(const std::vector<std::pair<QString, int>>& groups)
    {
        std::vector<Record> rows;
        for (const auto& [key, size] : groups)
            for (int i = 1; i <= size; ++i)
                rows.push_back({key, QStringLiteral("%1-%2").arg(key).arg(i)});
        return table(QStringLiteral("items"), {QStringLiteral("KEY:s"), QStringLiteral("ITEM:s")}, rows);
    }

    // A child in the main detail band with two newspaper columns 90 mm apart,
    // a 5 mm column header and 10 mm rows: six rows per column.
    TppChildReport* newspaperChild(const sample::Table& rows)
    {
        auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 5, true);
        TppChildReport* child = subReport(detail, QStringLiteral("sub"), 0, 0, 180, 5, rows.pipeline)->childReport();
        child->setColumns(2);
        child->setColumnWidth(90);
        child->setColumnPositions({0, 90});
        label(band<TppColumnHeaderBand>(child, QStringLiteral("colHeader"), 5), QStringLiteral("hdr"),
              QStringLiteral("Item"), 0, 0);
        dbText(band<TppDetailBand>(child, QStringLiteral("row"), 10), QStringLiteral("item"), rows.pipeline,
               QStringLiteral("ITEM"), 2, 0);
        return child;
    }

    static std::vector<double> lefts(const Page& page, const QString& source)
    {
        std::vector<double> out;
        for (const auto& t : textsOf(page, source))
            out.push_back(t->box.left());
        return out;
    }

    sample::Table mainRows;
};

TEST_F(ColumnLayoutTest, newspaperColumnsFillDownThenAcrossThenTheNextPage)
{
    const sample::Table rows = items({{"A", 15}});
    newspaperChild(rows);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    const Page& p1 = pages->page(1);
    EXPECT_EQ(lefts(p1, "hdr"), (std::vector<double>{10, 100}));
    EXPECT_EQ(topsOn(p1, "hdr"), (std::vector<double>{10, 10}));
    EXPECT_EQ(textsOn(p1, "item").mid(0, 7), (QStringList{"A-1", "A-2", "A-3", "A-4", "A-5", "A-6", "A-7"}));
    EXPECT_EQ(topsOn(p1, "item"), (std::vector<double>{15, 25, 35, 45, 55, 65, 15, 25, 35, 45, 55, 65}));
    EXPECT_EQ(lefts(p1, "item"), (std::vector<double>{12, 12, 12, 12, 12, 12, 102, 102, 102, 102, 102, 102}));
    const Page& p2 = pages->page(2);
    EXPECT_EQ(lefts(p2, "hdr"), std::vector<double>{10});
    EXPECT_EQ(textsOn(p2, "item"), (QStringList{"A-13", "A-14", "A-15"}));
    EXPECT_EQ(topsOn(p2, "item"), (std::vector<double>{15, 25, 35}));
}

TEST_F(ColumnLayoutTest, leftToRightColumnsFillRowsOfEightWithoutDrift)
{
    std::vector<Record> lots;
    for (int i = 1; i <= 19; ++i)
        lots.push_back({i});
    const sample::Table rows = table(QStringLiteral("lots"), {QStringLiteral("LOTE:i")}, lots);
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 5, true);
    TppChildReport* child = subReport(detail, QStringLiteral("sub"), 100, 2, 48.7, 4, rows.pipeline)->childReport();
    const std::vector<double> positions{3.810, 8.842, 13.874, 18.905, 23.937, 28.969, 34.001, 39.032};
    child->setColumns(8);
    child->setColumnWidth(5.033);
    child->setColumnPositions(positions);
    child->setColumnTraversal(ctLeftToRight);
    dbText(band<TppDetailBand>(child, QStringLiteral("row"), 4), QStringLiteral("lot"), rows.pipeline,
           QStringLiteral("LOTE"), 0.8, 0.3, 3.2, 3.2);
    label(band<TppSummaryBand>(report, QStringLiteral("summary"), 5), QStringLiteral("after"),
          QStringLiteral("depois"), 0, 0);

    const Page& page = generate()->page(1);
    const auto lots19 = textsOf(page, "lot");
    ASSERT_EQ(lots19.size(), 19u);
    for (size_t i = 0; i < lots19.size(); ++i) {
        EXPECT_EQ(lots19[i]->text, QString::number(i + 1));
        EXPECT_NEAR(lots19[i]->box.left(), 10 + 100 + positions[i % 8] + 0.8, kTolerance) << i;
        EXPECT_NEAR(lots19[i]->box.top(), 10 + 2 + double(i / 8) * 4 + 0.3, kTolerance) << i;
    }
    // The band grows with the three rows: what follows starts below them.
    EXPECT_NEAR(findText(page, "after")->box.top(), 10 + 2 + 12, kTolerance);
}

TEST_F(ColumnLayoutTest, keptTogetherGroupsMoveWholeToTheNextColumnOrPage)
{
    const sample::Table rows = items({{"A", 3}, {"B", 3}, {"C", 5}});
    TppChildReport* child = newspaperChild(rows);
    TppGroup* g = group(child, QStringLiteral("grp"), QStringLiteral("KEY"), 0, 10);
    g->setKeepTogether(true);
    dbText(g->footerBand(), QStringLiteral("total"), rows.pipeline, QStringLiteral("KEY"), 2, 0);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    const Page& p1 = pages->page(1);
    // A and its footer take four of column 1's six rows; B (four rows) moves
    // to column 2; C (six rows) does not fit what is left and moves on.
    EXPECT_EQ(textsOn(p1, "item"), (QStringList{"A-1", "A-2", "A-3", "B-1", "B-2", "B-3"}));
    EXPECT_EQ(lefts(p1, "item"), (std::vector<double>{12, 12, 12, 102, 102, 102}));
    EXPECT_EQ(topsOn(p1, "item"), (std::vector<double>{15, 25, 35, 15, 25, 35}));
    EXPECT_EQ(textsOn(p1, "total"), (QStringList{"A", "B"}));
    const Page& p2 = pages->page(2);
    EXPECT_EQ(textsOn(p2, "item"), (QStringList{"C-1", "C-2", "C-3", "C-4", "C-5"}));
    EXPECT_EQ(lefts(p2, "item"), (std::vector<double>(5, 12)));
    EXPECT_EQ(topsOn(p2, "total"), std::vector<double>{65});
}

TEST_F(ColumnLayoutTest, groupTallerThanAColumnIsSplitWhereItStarts)
{
    const sample::Table rows = items({{"A", 2}, {"B", 8}});
    TppChildReport* child = newspaperChild(rows);
    TppGroup* g = group(child, QStringLiteral("grp"), QStringLiteral("KEY"), 0, 10);
    g->setKeepTogether(true);

    const Page& p1 = generate()->page(1);
    // B needs nine rows, a column holds six: it starts right below A.
    EXPECT_EQ(textsOn(p1, "item"),
              (QStringList{"A-1", "A-2", "B-1", "B-2", "B-3", "B-4", "B-5", "B-6", "B-7", "B-8"}));
    EXPECT_EQ(topsOn(p1, "item"), (std::vector<double>{15, 25, 45, 55, 65, 15, 25, 35, 45, 55}));
}

// Whether a kept-together group that does not fit where it starts moves to
// a fresh column is decided to the hair: one exactly as tall as a fresh
// column moves, one a fraction of a millimetre taller stays and is split.
TEST_F(ColumnLayoutTest, aGroupMovesWholeOnlyWhenAFreshColumnHoldsAllOfIt)
{
    const sample::Table rows = items({{"A", 2}, {"B", 5}});
    TppChildReport* child = newspaperChild(rows);
    TppGroup* g = group(child, QStringLiteral("grp"), QStringLiteral("KEY"), 5, 10);
    g->setKeepTogether(true);
    label(g->headerBand(), QStringLiteral("title"), QStringLiteral("Grupo"), 0, 0);

    struct Case {
        double headerHeight;
        std::vector<double> titleLefts, titleTops;
    };
    // A fresh column counts the 70 mm of the page's body (10..80) that
    // column 1 began with. B is its header, five 10 mm rows and a 10 mm
    // footer; A takes 30 mm less, from 15 on.
    const Case cases[] = {
        {10.0, {10, 100}, {15, 15}},   // B takes 70 mm: it moves to column 2
        // B takes 70.5 mm: it starts below A, its header repeated where it
        // goes on in column 2
        {10.5, {10, 10, 100}, {15, 55.5, 15}},
    };
    for (const Case& c : cases) {
        g->headerBand()->setHeight(c.headerHeight);
        const Page& p1 = generate()->page(1);
        EXPECT_EQ(lefts(p1, "title"), c.titleLefts) << c.headerHeight;
        EXPECT_EQ(topsOn(p1, "title"), c.titleTops) << c.headerHeight;
    }
}

TEST_F(ColumnLayoutTest, continuedChildUsesTheSpaceLeftUnderTheReprintedHeader)
{
    const sample::Table groups = table(QStringLiteral("groups"), {QStringLiteral("KEY:s")}, {{QStringLiteral("G")}});
    report->setDataPipeline(groups.pipeline);
    TppGroup* g = group(report, QStringLiteral("grp"), QStringLiteral("KEY"), 15);
    label(g->headerBand(), QStringLiteral("groupTitle"), QStringLiteral("Grupo"), 0, 0);
    const sample::Table rows = items({{"A", 8}});
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 30, true);
    // Designed 30 mm tall: the continuation must not keep that height.
    TppChildReport* child = subReport(detail, QStringLiteral("sub"), 0, 0, 180, 30, rows.pipeline)->childReport();
    dbText(band<TppDetailBand>(child, QStringLiteral("row"), 10), QStringLiteral("item"), rows.pipeline,
           QStringLiteral("ITEM"), 2, 0);
    label(band<TppSummaryBand>(report, QStringLiteral("summary"), 5), QStringLiteral("after"),
          QStringLiteral("depois"), 0, 0);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_EQ(topsOn(pages->page(1), "item"), (std::vector<double>{25, 35, 45, 55, 65}));
    const Page& p2 = pages->page(2);
    EXPECT_EQ(textsOn(p2, "groupTitle"), QStringList{"Grupo"});
    EXPECT_EQ(topsOn(p2, "item"), (std::vector<double>{25, 35, 45}));
    EXPECT_NEAR(findText(p2, "after")->box.top(), 55, kTolerance);
}

class StackedChildrenTest : public ColumnLayoutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StackedChildrenTest, childBelowAnotherKeepsItsGapBelowTheOthersEnd)
{
    const bool middleShown = GetParam();
    auto* summary = band<TppSummaryBand>(report, QStringLiteral("summary"), 25, true);
    TppSubReport* previous = nullptr;
    const int rowCounts[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        std::vector<Record> records;
        for (int r = 1; r <= rowCounts[i]; ++r)
            records.push_back({QStringLiteral("%1.%2").arg(i + 1).arg(r)});
        const sample::Table rows = table(QStringLiteral("t%1").arg(i), {QStringLiteral("ITEM:s")}, records);
        const QString name = QStringLiteral("sub%1").arg(i + 1);
        TppSubReport* sub = subReport(summary, name, 0, i * 8, 180, 5, rows.pipeline);
        sub->setShiftRelativeTo(previous);
        dbText(band<TppDetailBand>(sub->childReport(), name + "Row", 5), name + "Item", rows.pipeline,
               QStringLiteral("ITEM"), 0, 0);
        previous = sub;
    }
    summary->findChild<TppSubReport*>(QStringLiteral("sub2"))->setVisible(middleShown);

    const Page& page = generate()->page(1);
    // The first child ends at 10 + 15; each gap is 3 mm as designed.
    EXPECT_EQ(topsOn(page, "sub1Item"), (std::vector<double>{10, 15, 20}));
    if (middleShown) {
        EXPECT_EQ(topsOn(page, "sub2Item"), (std::vector<double>{28, 33}));
        EXPECT_EQ(topsOn(page, "sub3Item"), std::vector<double>{41});
    } else {
        EXPECT_TRUE(topsOn(page, "sub2Item").empty());
        EXPECT_EQ(topsOn(page, "sub3Item"), std::vector<double>{28});
    }
}

INSTANTIATE_TEST_SUITE_P(MiddleShownOrHidden, StackedChildrenTest, ::testing::Bool());

TEST_F(ColumnLayoutTest, keptTogetherChildMovesToTheNextPageWhenItDoesNotFit)
{
    auto* summary = band<TppSummaryBand>(report, QStringLiteral("summary"), 25, true);
    TppSubReport* previous = nullptr;
    const int rowCounts[] = {10, 5, 2};
    for (int i = 0; i < 3; ++i) {
        std::vector<Record> records;
        for (int r = 1; r <= rowCounts[i]; ++r)
            records.push_back({QStringLiteral("%1.%2").arg(i + 1).arg(r)});
        const sample::Table rows = table(QStringLiteral("t%1").arg(i), {QStringLiteral("ITEM:s")}, records);
        const QString name = QStringLiteral("sub%1").arg(i + 1);
        TppSubReport* sub = subReport(summary, name, 0, i * 8, 180, 5, rows.pipeline);
        sub->setShiftRelativeTo(previous);
        sub->setKeepTogether(true);
        dbText(band<TppDetailBand>(sub->childReport(), name + "Row", 5), name + "Item", rows.pipeline,
               QStringLiteral("ITEM"), 0, 0);
        previous = sub;
    }

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    // The first child ends at 60; the second needs 25 mm from 63 and moves
    // whole to the top of page 2; the third follows it 3 mm below.
    EXPECT_EQ(topsOn(pages->page(1), "sub1Item").size(), 10u);
    EXPECT_TRUE(topsOn(pages->page(1), "sub2Item").empty());
    EXPECT_EQ(topsOn(pages->page(2), "sub2Item"), (std::vector<double>{10, 15, 20, 25, 30}));
    EXPECT_EQ(topsOn(pages->page(2), "sub3Item"), (std::vector<double>{38, 43}));
}

TEST_F(ColumnLayoutTest, emptyBottomAlignedColumnFooterLeavesTheChildWhereItEnds)
{
    const sample::Table rows = items({{"A", 2}});
    TppChildReport* child = newspaperChild(rows);
    band<TppColumnFooterBand>(child, QStringLiteral("colFooter"), 0)->setAlignToBottom(true);
    label(band<TppSummaryBand>(report, QStringLiteral("summary"), 5), QStringLiteral("after"),
          QStringLiteral("depois"), 0, 0);
    const Page& page = generate()->page(1);
    EXPECT_NEAR(findText(page, "after")->box.top(), 10 + 5 + 20, kTolerance);
}

// Without records a child report prints nothing and takes no room, unless
// it is told to print its bands without rows: its title, column header and
// summary then print, calcs at zero, and what follows comes below them.
TEST_F(ColumnLayoutTest, childWithoutRecordsPrintsWhatItsNoRecordsSettingSays)
{
    const sample::Table rows = items({});
    TppChildReport* child = newspaperChild(rows);
    label(band<TppTitleBand>(child, QStringLiteral("childTitle"), 5), QStringLiteral("title"),
          QStringLiteral("Título"), 0, 0);
    auto* count = new TppDBCalc(band<TppSummaryBand>(child, QStringLiteral("childSummary"), 5));
    count->setObjectName(QStringLiteral("count"));
    count->setBounds(0, 0, 20, 4);
    count->setDataPipeline(rows.pipeline);
    count->setDataField(QStringLiteral("ITEM"));
    count->setDBCalcType(dcCount);
    label(band<TppSummaryBand>(report, QStringLiteral("summary"), 5), QStringLiteral("after"),
          QStringLiteral("depois"), 0, 0);

    struct Case {
        TppNoRecords noRecords;
        QStringList title, header, count;
        double after;  // the detail band keeps its designed 5 mm when the child prints nothing
    };
    const Case cases[] = {
        {nrPrintNothing, {}, {}, {}, 10 + 5},
        {nrPrintWithoutRows, {QStringLiteral("Título")}, {QStringLiteral("Item")}, {QStringLiteral("0")},
         10 + 5 + 5 + 5},
    };
    for (const Case& c : cases) {
        child->setNoRecords(c.noRecords);
        const Page& page = generate()->page(1);
        EXPECT_EQ(textsOn(page, "title"), c.title) << c.noRecords;
        EXPECT_EQ(textsOn(page, "hdr"), c.header) << c.noRecords;
        EXPECT_EQ(textsOn(page, "count"), c.count) << c.noRecords;
        EXPECT_TRUE(textsOn(page, "item").isEmpty()) << c.noRecords;
        EXPECT_NEAR(findText(page, "after")->box.top(), c.after, kTolerance) << c.noRecords;
    }
}

} // namespace
} // namespace r08::test
