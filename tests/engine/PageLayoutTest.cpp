// Pages of the main report: page header and footer, groups that start new
// pages and reprint their header, the summary, page n of m, and bands that
// do not fit.
#include "EngineFixture.h"

namespace r08::test {
namespace {

class PageLayoutTest : public ReportFixture {
protected:
    // Page header 10 mm at the top (y 10), page footer 10 mm at the bottom
    // (y 80): the body runs from y 20 to y 80.
    void SetUp() override
    {
        header = band<TppHeaderBand>(report, QStringLiteral("header"), 10);
        label(header, QStringLiteral("title"), QStringLiteral("Título"), 0, 0);
        footer = band<TppFooterBand>(report, QStringLiteral("footer"), 10);
        auto* pageNo = new TppSystemVariable(footer);
        pageNo->setObjectName(QStringLiteral("pageNo"));
        pageNo->setBounds(100, 1, 50, 4);
        pageNo->setVarType(vtPageNoDesc);
    }

    // Rows of (group key, item) for a grouped main report.
    sample::Table groupedRows(const std::vector<std::pair<QString, int>>& groupSizes)
    {
        std::vector<Record> rows;
        for (const auto& [key, size] : groupSizes)
            for (int i = 1; i <= size; ++i)
                rows.push_back({key, QStringLiteral("%1-%2").arg(key).arg(i)});
        sample::Table t = table(QStringLiteral("rows"), {QStringLiteral("KEY:s"), QStringLiteral("ITEM:s")}, rows);
        report->setDataPipeline(t.pipeline);
        return t;
    }

    TppHeaderBand* header = nullptr;
    TppFooterBand* footer = nullptr;
};

TEST_F(PageLayoutTest, groupStartsNewPagesAndReprintsItsHeaderOnContinuationPages)
{
    const sample::Table rows = groupedRows({{"A", 7}, {"B", 2}});
    TppGroup* g = group(report, QStringLiteral("grp"), QStringLiteral("KEY"), 10);
    g->setNewPage(true);
    g->footerBand()->setVisible(false);  // hidden footer of height 0
    dbText(g->headerBand(), QStringLiteral("key"), rows.pipeline, QStringLiteral("KEY"), 0, 0);
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    dbText(detail, QStringLiteral("item"), rows.pipeline, QStringLiteral("ITEM"), 5, 1);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 3);
    // Page 1: header at 20, then five 10 mm rows from 30 to 80.
    const Page& p1 = pages->page(1);
    EXPECT_EQ(textsOn(p1, "key"), QStringList{"A"});
    EXPECT_NEAR(findText(p1, "key")->box.top(), 20, kTolerance);
    EXPECT_EQ(textsOn(p1, "item"), (QStringList{"A-1", "A-2", "A-3", "A-4", "A-5"}));
    EXPECT_EQ(topsOn(p1, "item"), (std::vector<double>{31, 41, 51, 61, 71}));
    // Page 2 continues group A under its reprinted header.
    const Page& p2 = pages->page(2);
    EXPECT_EQ(textsOn(p2, "key"), QStringList{"A"});
    EXPECT_EQ(textsOn(p2, "item"), (QStringList{"A-6", "A-7"}));
    EXPECT_NEAR(findText(p2, "item")->box.top(), 31, kTolerance);
    // Page 3: group B on a page of its own.
    EXPECT_EQ(textsOn(pages->page(3), "key"), QStringList{"B"});
    EXPECT_EQ(textsOn(pages->page(3), "item"), (QStringList{"B-1", "B-2"}));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(textsOn(pages->page(n), "title"), QStringList{"Título"});
        EXPECT_EQ(textsOn(pages->page(n), "pageNo"), QStringList{QStringLiteral("Página %1 de 3").arg(n)});
        EXPECT_NEAR(findText(pages->page(n), "pageNo")->box.top(), 81, kTolerance);
    }
}

struct PageCountCase {
    std::vector<std::pair<QString, int>> groups;
    bool summaryOnNewPage;
    int pages;
};

class PageCountTest : public PageLayoutTest, public ::testing::WithParamInterface<PageCountCase> {};

TEST_P(PageCountTest, pageNofMCountsEveryPage)
{
    const PageCountCase& c = GetParam();
    groupedRows(c.groups);
    TppGroup* g = group(report, QStringLiteral("grp"), QStringLiteral("KEY"), 10, 10);
    g->setNewPage(true);
    band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    auto* summary = band<TppSummaryBand>(report, QStringLiteral("summary"), 20);
    summary->setNewPage(c.summaryOnNewPage);
    label(summary, QStringLiteral("end"), QStringLiteral("Fim"), 0, 0);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), c.pages);
    for (int n = 1; n <= c.pages; ++n)
        EXPECT_EQ(textsOn(pages->page(n), "pageNo"), QStringList{QStringLiteral("Página %1 de %2").arg(n).arg(c.pages)});
    EXPECT_EQ(textsOn(pages->page(c.pages), "end"), QStringList{"Fim"});
}

INSTANTIATE_TEST_SUITE_P(
    Groups, PageCountTest,
    ::testing::Values(
        // One group that fits: summary below it, or on a page of its own.
        PageCountCase{{{"A", 2}}, false, 1}, PageCountCase{{{"A", 2}}, true, 2},
        // Group header + 4 rows + footer fill the body exactly (60 mm); the
        // next group starts a new page, the summary follows it there.
        PageCountCase{{{"A", 4}, {"B", 1}}, false, 2},
        // A footer that spills over makes a page of its own.
        PageCountCase{{{"A", 5}, {"B", 5}, {"C", 1}}, true, 6}));

// The page count is written in when the fill ends, into the texts it noted.
// A kept-together group is first tried where it starts, then undone and
// measured, then printed on the next page: only the texts it printed there
// may be written in, not what the page footer later put where the tries had
// been.
TEST_F(PageLayoutTest, pageCountOfAGroupMovedWholeIsWrittenWhereItLands)
{
    const sample::Table rows = groupedRows({{"A", 2}, {"B", 3}});
    TppGroup* g = group(report, QStringLiteral("grp"), QStringLiteral("KEY"), 10);
    g->setKeepTogether(true);
    g->footerBand()->setVisible(false);
    dbText(g->headerBand(), QStringLiteral("key"), rows.pipeline, QStringLiteral("KEY"), 0, 0);
    auto* groupPage = new TppSystemVariable(g->headerBand());
    groupPage->setObjectName(QStringLiteral("groupPage"));
    groupPage->setBounds(100, 1, 10, 4);
    groupPage->setVarType(vtPageNoDesc);
    groupPage->setAlignment(taRightJustified);
    band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    label(footer, QStringLiteral("footerNote"), QStringLiteral("Rodapé"), 0, 1);

    // A: header and two rows (20..50); B needs 40 mm and moves to page 2.
    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        const Page& page = pages->page(n);
        EXPECT_EQ(textsOn(page, "key"), QStringList{n == 1 ? "A" : "B"});
        EXPECT_EQ(textsOn(page, "groupPage"), QStringList{QStringLiteral("Página %1 de 2").arg(n)});
        EXPECT_NEAR(findText(page, "groupPage")->box.right(), 120, kTolerance);
        EXPECT_EQ(textsOn(page, "pageNo"), QStringList{QStringLiteral("Página %1 de 2").arg(n)});
        EXPECT_NEAR(findText(page, "footerNote")->box.width(), 30, kTolerance) << "page " << n;
    }
}

TEST_F(PageLayoutTest, bandAsTallAsTheBodyFillsExactlyOnePage)
{
    groupedRows({{"A", 3}});
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 60);  // body 20..80
    box(detail, QStringLiteral("frame"), 0, 0, 100, 60);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        const auto frame = findBox(pages->page(n), "frame");
        ASSERT_TRUE(frame) << "page " << n;
        EXPECT_NEAR(frame->rect.top(), 20, kTolerance);
        EXPECT_NEAR(frame->rect.height(), 60, kTolerance);
    }
}

TEST_F(PageLayoutTest, bandTallerThanTheBodyIsCutInsteadOfLoopingForever)
{
    groupedRows({{"A", 2}});
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 75);
    box(detail, QStringLiteral("frame"), 0, 0, 100, 75);
    label(detail, QStringLiteral("below"), QStringLiteral("abaixo"), 0, 70);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 4);
    for (int n = 1; n <= 4; ++n)
        expectAbove(pages->page(n), 80, {"pageNo"});
    // The box is cut at the body's bottom; the text below the cut continues
    // on the next page, 10 mm into the rest of the band.
    EXPECT_NEAR(findBox(pages->page(1), "frame")->rect.height(), 60, kTolerance);
    EXPECT_EQ(textsOn(pages->page(1), "below"), QStringList());
    EXPECT_NEAR(findText(pages->page(2), "below")->box.top(), 30, kTolerance);
}

TEST_F(PageLayoutTest, groupFooterAndSummaryNeverOverlapThePageFooter)
{
    const sample::Table rows = groupedRows({{"A", 5}, {"B", 3}});
    TppGroup* g = group(report, QStringLiteral("grp"), QStringLiteral("KEY"), 5, 8);
    label(g->footerBand(), QStringLiteral("total"), QStringLiteral("Total"), 0, 0);
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    dbText(detail, QStringLiteral("item"), rows.pipeline, QStringLiteral("ITEM"), 0, 0);
    auto* summary = band<TppSummaryBand>(report, QStringLiteral("summary"), 15);
    label(summary, QStringLiteral("end"), QStringLiteral("Fim"), 0, 0);

    const auto pages = generate();
    // Header 5 + five rows = 55 leaves 5 mm: the 8 mm footer moves on; then
    // group B ends at 71 and the 15 mm summary moves on too.
    ASSERT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(textsOn(pages->page(1), "total"), QStringList());
    EXPECT_EQ(topsOn(pages->page(2), "total"), (std::vector<double>{20, 63}));
    EXPECT_NEAR(findText(pages->page(3), "end")->box.top(), 20, kTolerance);
    for (int n = 1; n <= pages->pageCount(); ++n)
        expectAbove(pages->page(n), 80, {"pageNo"});
}

TEST_F(PageLayoutTest, reportWithoutRecordsPrintsOnePageWithHeaderAndFooter)
{
    groupedRows({});
    band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 1);
    EXPECT_EQ(textsOn(pages->page(1), "pageNo"), QStringList{"Página 1 de 1"});
}

// The page header of page 1 reads the first record, wherever the data
// stands when the generation begins: a preview leaves it on its last record,
// and a print from the preview generates the report again.
TEST_F(PageLayoutTest, theFirstPageHeaderReadsTheFirstRecordOfEveryGeneration)
{
    const sample::Table rows = groupedRows({{"A", 2}, {"B", 2}});
    dbText(header, QStringLiteral("headerKey"), rows.pipeline, QStringLiteral("KEY"), 40, 0);
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    dbText(detail, QStringLiteral("item"), rows.pipeline, QStringLiteral("ITEM"), 5, 1);

    const QStringList first = textsOn(generate()->page(1), "headerKey");
    EXPECT_EQ(first, QStringList{"A"});
    EXPECT_EQ(rows.pipeline->fieldValue(QStringLiteral("KEY")).toString(), QStringLiteral("B"))
        << "the generation ends on the last record";
    EXPECT_EQ(textsOn(generate()->page(1), "headerKey"), first);
}

// A group header with a child report listing rows (the lots of a chamber):
// it prints whole where the group begins. Repeated on a continuation page it
// prints whole only when it takes at most half of the room there; a taller
// one (a big day: more rows than a page holds) keeps its own objects and
// leaves the list out, so every record still prints.
struct RepeatedHeaderCase {
    int listed;          // rows of the header's list; the body holds 12
    bool repeatedWhole;
};

class RepeatedHeaderTest : public PageLayoutTest, public ::testing::WithParamInterface<RepeatedHeaderCase> {};

TEST_P(RepeatedHeaderTest, groupHeaderIsRepeatedWholeOnlyWhenItLeavesRoom)
{
    const RepeatedHeaderCase c = GetParam();
    const sample::Table rows = groupedRows({{"A", 12}});
    TppGroup* g = group(report, QStringLiteral("grp"), QStringLiteral("KEY"), 10);
    g->setNewPage(true);
    g->footerBand()->setVisible(false);
    g->headerBand()->setPrintHeight(phDynamic);
    label(g->headerBand(), QStringLiteral("groupTitle"), QStringLiteral("Grupo"), 0, 0);
    std::vector<Record> listed;
    QStringList allListed;
    for (int i = 1; i <= c.listed; ++i) {
        listed.push_back({QStringLiteral("L%1").arg(i)});
        allListed << QStringLiteral("L%1").arg(i);
    }
    const sample::Table list = table(QStringLiteral("list"), {QStringLiteral("NAME:s")}, listed);
    TppChildReport* child = subReport(g->headerBand(), QStringLiteral("sub"), 0, 5, 100, 5, list.pipeline)->childReport();
    dbText(band<TppDetailBand>(child, QStringLiteral("listRow"), 5), QStringLiteral("listed"), list.pipeline,
           QStringLiteral("NAME"), 0, 0);
    auto* detail = band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    dbText(detail, QStringLiteral("item"), rows.pipeline, QStringLiteral("ITEM"), 5, 1);

    const auto pages = generate();
    QStringList itemsSeen, allItems;
    for (int i = 1; i <= 12; ++i)
        allItems << QStringLiteral("A-%1").arg(i);
    for (int n = 1; n <= pages->pageCount(); ++n)
        itemsSeen += textsOn(pages->page(n), "item");
    EXPECT_EQ(itemsSeen, allItems);
    // The list's first print may run over several pages; count the pages it
    // takes, then look at the pages that repeat the header.
    int n = 1;
    QStringList firstPrint;
    while (n <= pages->pageCount() && firstPrint.size() < c.listed)
        firstPrint += textsOn(pages->page(n++), "listed");
    EXPECT_EQ(firstPrint, allListed);
    ASSERT_LE(n, pages->pageCount()) << "no continuation page";
    for (; n <= pages->pageCount(); ++n) {
        const Page& page = pages->page(n);
        EXPECT_EQ(textsOn(page, "groupTitle"), QStringList{"Grupo"}) << "page " << n;
        EXPECT_EQ(textsOn(page, "listed"), c.repeatedWhole ? allListed : QStringList{}) << "page " << n;
        EXPECT_NEAR(findText(page, "item")->box.top(), c.repeatedWhole ? 20 + 5 + 5 * c.listed + 1 : 31,
                    kTolerance)
            << "page " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, RepeatedHeaderTest,
                         ::testing::Values(RepeatedHeaderCase{2, true},     // 15 of 60 mm
                                           RepeatedHeaderCase{8, false},    // 45 of 60 mm: more than half
                                           RepeatedHeaderCase{20, false})); // taller than the body

TEST_F(PageLayoutTest, headerTallerThanThePageIsAnError)
{
    groupedRows({{"A", 1}});
    header->setHeight(85);
    box(header, QStringLiteral("tall"), 0, 0, 10, 85);
    band<TppDetailBand>(report, QStringLiteral("detail"), 10);
    EXPECT_THROW(generate(), Error);
    expectNoRunLeft();
}

} // namespace
} // namespace r08::test
