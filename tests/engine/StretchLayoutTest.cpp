// Growing bands: stretching texts and memos, band-height boxes and lines,
// rows that continue on the next page, regions.
#include "EngineFixture.h"

#include "TextMeasurer.h"

namespace r08::test {
namespace {

// Each test adds bands and items to the fixture's report and then calls generate(), so helpers
// such as notes and memoRow must run before it; results are found on the pages by each item's
// object name and by its index in print order.
class StretchLayoutTest : public ReportFixture {
protected:
    // Page footer 10 mm: the body runs from y 10 to 80.
    void SetUp() override { band<TppFooterBand>(report, QStringLiteral("footer"), 10); }

    // Builds the table "notes" with N counting from 1 in the order given and TEXT holding each
    // string, e.g. {"a", "b"} gives rows (1, "a") and (2, "b").
    sample::Table notes(const QStringList& texts)
    {
        std::vector<Record> rows;
        int n = 0;
        for (const QString& t : texts)
            rows.push_back({++n, t});
        sample::Table t = table(QStringLiteral("notes"), {QStringLiteral("N:i"), QStringLiteral("TEXT:s")}, rows);
        // The detail bands print once per record of this pipeline, which is why three texts give
        // three memos and three cells in the first test.
        report->setDataPipeline(t.pipeline);
        return t;
    }

    // A row like a summary table's: a number, a memo that stretches, a cell
    // box and vertical lines that take the row's height.
    TppDetailBand* memoRow(const sample::Table& rows, bool charWrap)
    {
        // Designed 5 mm tall, so rows that do not grow sit at 10, 15, 20 and so on below the page
        // top.
        auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 5, true);
        dbText(row, QStringLiteral("number"), rows.pipeline, QStringLiteral("N"), 0, 0.5, 10, 4);
        // The memo stands in a region, as a column that can be switched off.
        auto* region = new TppRegion(row);
        region->setObjectName(QStringLiteral("memoRegion"));
        // The region spans x 18 to 63 around the memo at 20 to 60 and matches the row's 5 mm
        // height; with stretch on, it grows along with the memo inside it.
        region->setBounds(18, 0, 45, 5);
        region->setStretch(true);
        auto* memo = new TppDBMemo(region);
        memo->setObjectName(QStringLiteral("memo"));
        memo->setDataPipeline(rows.pipeline);
        memo->setDataField(QStringLiteral("TEXT"));
        memo->setBounds(20, 0.5, 40, 4);
        memo->font().setSize(8);
        memo->setCharWrap(charWrap);
        // Parent height makes the cell box take the row's final height, so a grown row gives a
        // taller cell rather than a 5 mm one.
        box(row, QStringLiteral("cell"), 15, 0, 50, 5)->setParentHeight(true);
        // lineA marks the cell's left edge and is reprinted on each continuation page; lineB marks
        // the right edge at 65 and is not, which the continuation test checks.
        for (const auto& [name, x, reprint] : {std::tuple{"lineA", 15.0, true}, std::tuple{"lineB", 65.0, false}}) {
            auto* line = new TppLine(row);
            line->setObjectName(QString::fromLatin1(name));
            // Each line is 0.3 mm wide and drawn at its left edge; stretching with the parent
            // makes its end point follow the row's bottom.
            line->setBounds(x, 0, 0.3, 5);
            line->setPosition(lpLeft);
            line->setStretchWithParent(true);
            line->setReprintOnOverFlow(reprint);
        }
        return row;
    }

    // The tests use this as the memo's line height, since the memo is set to 8 points, and
    // multiply it by a line count to predict heights.
    static double lineHeight8() { return TextMeasurer::instance().lineHeight({QStringLiteral("Arial"), 8.0}); }
};

TEST_F(StretchLayoutTest, rowGrowsWithItsMemoAndCellsTakeTheRowsHeight)
{
    const sample::Table rows = notes({QStringLiteral("curto"), QStringLiteral("UE, CHI, RUS, EUA, HK, ARAB, LIS, COTA HILTON"),
                                      QStringLiteral("fim")});
    memoRow(rows, false);

    const Page& page = generate()->page(1);
    const auto memos = textsOf(page, "memo");
    ASSERT_EQ(memos.size(), 3u);
    const QStringList lines = memos[1]->text.split(u'\n');
    ASSERT_GE(lines.size(), 2);
    // The 0.5 above is the memo's top offset; with two lines of about 3.25 mm each, grown comes to
    // about 7.5 mm.
    const double grown = 0.5 + lines.size() * lineHeight8() + 0.5;  // keeps the designed 0.5 mm below
    const auto cells = [&] {
        std::vector<FoundItem<BoxItem>> out;
        // findBox returns an empty result past the last box, which ends the loop; index i counts
        // the cells in print order.
        for (int i = 0; const auto b = findBox(page, "cell", i); ++i)
            out.push_back(std::move(b));
        return out;
    }();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_NEAR(cells[0]->rect.height(), 5, kTolerance);
    // Row 1 starts at 10 and keeps its 5 mm, so row 2 starts at 15 and row 3 right below row 2's
    // grown height.
    EXPECT_NEAR(cells[1]->rect.top(), 15, kTolerance);
    EXPECT_NEAR(cells[1]->rect.height(), grown, kTolerance);
    EXPECT_NEAR(cells[2]->rect.top(), 15 + grown, kTolerance);
    // Index 1 picks the second row's lineB, the one that must span the grown row.
    const auto line = findLine(page, "lineB", 1);
    EXPECT_NEAR(line->from.y(), 15, kTolerance);
    EXPECT_NEAR(line->to.y(), 15 + grown, kTolerance);
}

TEST_F(StretchLayoutTest, memoWrapsAtAnyCharacterAndKeepsEmptyLines)
{
    const QString text = QStringLiteral("A1 - HEMATOMA\n\nA3 - CONTUSÃO MÚLTIPLA EM QUARTO TRASEIRO");
    const sample::Table rows = notes({text});
    memoRow(rows, true);

    const auto memo = findText(generate()->page(1), "memo");
    const QStringList lines = memo->text.split(u'\n');
    EXPECT_EQ(lines.at(0), "A1 - HEMATOMA");
    // The blank line between A1 and A3 must survive the wrapping as an empty line.
    EXPECT_EQ(lines.at(1), "");
    // Filled to the width, then continued mid-word; nothing lost.
    EXPECT_EQ(lines.mid(2).join(QString()), QStringLiteral("A3 - CONTUSÃO MÚLTIPLA EM QUARTO TRASEIRO"));
    EXPECT_GE(lines.size(), 4);
    // The memo's own box is exactly its lines high, with no padding; the extra 0.5 mm belongs to
    // the row.
    EXPECT_NEAR(memo->box.height(), lines.size() * lineHeight8(), kTolerance);
}

TEST_F(StretchLayoutTest, rowContinuesOnTheNextPageWithReprintedLines)
{
    QStringList long60;
    for (int i = 1; i <= 60; ++i)
        long60 << QStringLiteral("linha %1").arg(i);
    const sample::Table rows = notes({QStringLiteral("primeira"), long60.join(u'\n')});
    memoRow(rows, false);

    const auto pages = generate();
    // Sixty lines of about 3.25 mm need about 195 mm, against 70 mm of body per page, so the row
    // is cut twice: about 19 lines on page 1, 21 on page 2 and the rest on page 3.
    ASSERT_EQ(pages->pageCount(), 3);
    // The second row starts at 15 and is cut at the body's bottom (80): as
    // many lines as fit stay, the rest continue at the top of page 2.
    const auto head = findText(pages->page(1), "memo", 1);
    // The memo starts at 15.5, the second row's top plus the memo's 0.5 mm offset; e.g. int(64.5 /
    // 3.25) = 19 lines.
    const int fitting = int((80 - 15.5) / lineHeight8());
    EXPECT_EQ(head->text.split(u'\n').size(), fitting);
    QStringList printed = head->text.split(u'\n');
    for (int n = 2; n <= 3; ++n) {
        const auto rest = findText(pages->page(n), "memo");
        ASSERT_TRUE(rest);
        EXPECT_NEAR(rest->box.top(), 10, kTolerance);
        printed += rest->text.split(u'\n');
        // Reprinted line from the top of the piece; the other line is not.
        const auto reprinted = findLine(pages->page(n), "lineA");
        ASSERT_TRUE(reprinted) << "page " << n;
        EXPECT_NEAR(reprinted->from.y(), 10, kTolerance);
        EXPECT_FALSE(findLine(pages->page(n), "lineB"));
    }
    // The pieces joined in page order equal the original, so no line is lost or doubled at a cut.
    EXPECT_EQ(printed, long60);
    // On page 1 both lines reach the body's bottom.
    EXPECT_NEAR(findLine(pages->page(1), "lineB", 1)->to.y(), 80, kTolerance);
    for (int n = 1; n <= 3; ++n)
        expectAbove(pages->page(n), 80, {});
}

// Holds the stretch and auto-size settings of the wrapped field and whether its row is expected to
// grow past the designed 5 mm.
struct GrowCase {
    bool stretch;
    bool autoSize;
    bool grows;
};

class WrappedFieldTest : public StretchLayoutTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(WrappedFieldTest, wrappedFieldGrowsItsRowOnlyWhenAllowedTo)
{
    const GrowCase& c = GetParam();
    const sample::Table rows = notes({QStringLiteral("UE, CHI, RUS, EUA, HK, ARAB, LIS, COTA HILTON"), QStringLiteral("x")});
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 5, true);
    TppDBText* text = dbText(row, QStringLiteral("text"), rows.pipeline, QStringLiteral("TEXT"), 0, 0, 30, 4);
    text->setWordWrap(true);
    text->setStretch(c.stretch);
    text->setAutoSize(c.autoSize);

    const Page& page = generate()->page(1);
    const auto texts = textsOf(page, "text");
    ASSERT_EQ(texts.size(), 2u);
    const int lines = int(texts[0]->text.split(u'\n').size());
    ASSERT_GE(lines, 2);
    // A field that may not grow is marked to be clipped to its 4 mm box, though its text is still
    // broken into lines.
    EXPECT_EQ(texts[0]->clip, !c.grows);
    // The text sits at 0 and is 4 mm tall in a 5 mm row, which leaves the 1 mm below.
    const double rowHeight = c.grows ? lines * lineHeight8() + 1 : 5;  // 1 mm designed below the text
    EXPECT_NEAR(texts[1]->box.top(), 10 + rowHeight, kTolerance);
}

// Either stretch or auto-size alone is enough to grow the row; with neither, the row stays at 5
// mm.
INSTANTIATE_TEST_SUITE_P(StretchOrAutoSize, WrappedFieldTest,
                         ::testing::Values(GrowCase{true, false, true}, GrowCase{false, true, true},
                                           GrowCase{false, false, false}));

TEST_F(StretchLayoutTest, keptTogetherRegionMovesTheRowWhole)
{
    std::vector<QString> texts(6, QStringLiteral("x"));
    texts.push_back(QStringLiteral("UE, CHI, RUS, EUA, HK, ARAB, LIS, COTA HILTON, MÉXICO, CHILE, JAPÃO, EGITO"));
    const sample::Table rows = notes(QStringList(texts.begin(), texts.end()));
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 10, true);
    dbText(row, QStringLiteral("number"), rows.pipeline, QStringLiteral("N"), 0, 0, 10, 4);
    auto* region = new TppRegion(row);
    region->setObjectName(QStringLiteral("region"));
    region->setBounds(20, 0, 30, 10);
    // Keep-together moves the region, and the whole row with it, to the next page instead of
    // cutting it at 80 as the memo row is cut in the continuation test.
    region->setKeepTogether(true);
    region->setStretch(true);
    TppDBText* text = dbText(region, QStringLiteral("text"), rows.pipeline, QStringLiteral("TEXT"), 20, 0, 30, 4);
    text->setWordWrap(true);
    text->setStretch(true);

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    // Six 10 mm rows end at 70; the seventh is taller than the 10 mm left.
    EXPECT_EQ(textsOn(pages->page(1), "number").size(), 6);
    EXPECT_EQ(textsOn(pages->page(2), "number"), QStringList{"7"});
    // On page 2 the kept-together row starts at the body's top, 10.
    EXPECT_NEAR(findText(pages->page(2), "text")->box.top(), 10, kTolerance);
}

TEST_F(StretchLayoutTest, hiddenRegionHidesEverythingInside)
{
    notes({QStringLiteral("um")});
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 10);
    auto* region = new TppRegion(row);
    region->setObjectName(QStringLiteral("region"));
    region->setBounds(0, 0, 50, 10);
    // A solid brush makes the region print as a box named "region", so the test can check that the
    // region itself disappears too.
    region->brush().setStyle(bsSolid);
    box(region, QStringLiteral("inner"), 1, 1, 10, 5);
    label(region, QStringLiteral("innerText"), QStringLiteral("dentro"), 12, 1);
    label(row, QStringLiteral("outside"), QStringLiteral("fora"), 60, 1);

    // Visibility is read on each generation, so the same report is run twice, once hidden and once
    // shown.
    region->setVisible(false);
    const Page& hidden = generate()->page(1);
    EXPECT_FALSE(findBox(hidden, "region"));
    EXPECT_FALSE(findBox(hidden, "inner"));
    EXPECT_FALSE(findText(hidden, "innerText"));
    EXPECT_TRUE(findText(hidden, "outside"));

    region->setVisible(true);
    const Page& shown = generate()->page(1);
    EXPECT_TRUE(findBox(shown, "region"));
    EXPECT_TRUE(findText(shown, "innerText"));
}

TEST_F(StretchLayoutTest, bottomAnchoredRegionStaysBelowGrowingContent)
{
    const sample::Table rows = notes({QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh")});
    // The summary band is 30 mm tall and, with no detail band, starts at the body's top, 10.
    auto* summary = band<TppSummaryBand>(report, QStringLiteral("summary"), 30, true);
    auto* memo = new TppDBMemo(summary);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setDataPipeline(rows.pipeline);
    memo->setDataField(QStringLiteral("TEXT"));
    memo->setBounds(0, 0, 40, 5);
    memo->font().setSize(8);
    auto* signatures = new TppRegion(summary);
    signatures->setObjectName(QStringLiteral("signatures"));
    signatures->setBounds(0, 15, 100, 10);
    // Anchored to the bottom, the region keeps its designed gap below the content above it, moving
    // down as the memo grows.
    signatures->setAnchorBottom(true);
    label(signatures, QStringLiteral("sign"), QStringLiteral("Assinatura"), 10, 20);

    const Page& page = generate()->page(1);
    // Designed 10 mm below the memo's bottom (5 -> 15); kept as it grows.
    const double memoBottom = 10 + 8 * lineHeight8();
    // The label's designed top is 20 in band terms, 15 below the memo's designed bottom at 5; e.g.
    // with lines of about 3.25 mm the memo ends near 36 and the label near 51.
    EXPECT_NEAR(findText(page, "sign")->box.top(), memoBottom + 15, kTolerance);
}

} // namespace
} // namespace r08::test
