// The report's layout over the sample day, as a whole: every page sound,
// the JSON of the page model, two runs alike.
#include "EngineFixture.h"
#include "JsonWriter.h"
#include "ReportLayout.h"
#include "SampleReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace r08::test {
namespace {

class SampleReportTest : public ::testing::Test {
protected:
    std::shared_ptr<const PageModel> generate() { return ReportRun(*sample.report()).finish(); }

    sample::SampleReport sample;
};

// Every page carries one title and its footer, down to the page count,
// within the footer's space at the bottom of the paper.
TEST_F(SampleReportTest, everyPageHasItsTitleAndFooterWithTheFinalCount)
{
    const auto pages = generate();
    const int count = pages->pageCount();
    ASSERT_GE(count, 8);
    const double footerTop = 210 - 6.35 - 7.9;
    const QStringList footer{"ppLine21",   "ppLabel34",         "ppLabel37",        "ppDBText31",
                             "ppLabel40",  "ppSystemVariable2", "ppSystemVariable4"};
    for (int n = 1; n <= count; ++n) {
        const Page& page = pages->page(n);
        expectAbove(page, footerTop, footer);
        EXPECT_EQ(textsOn(page, "ppSystemVariable4"), QStringList{QStringLiteral("Página %1 de %2").arg(n).arg(count)});
        EXPECT_EQ(textsOn(page, "ppLabel11").size(), 1);
    }
}

// A switched-off region in the carcass list's column header, printed on
// every column of every page: nothing inside it prints anywhere.
TEST_F(SampleReportTest, aHiddenRegionPrintsOnNoPage)
{
    addHiddenRegion(sample.layout().ppRegionConformePara->band());
    const auto pages = generate();
    for (const Page& page : pages->pages())
        EXPECT_TRUE(textsOn(page, kHiddenText).isEmpty()) << "page " << page.number;
}

// Each section's data are loaded once, however many pages it spans.
TEST_F(SampleReportTest, eachSectionLoadsItsDataOnce)
{
    generate();
    EXPECT_EQ(sample.sectionLoads(), 4);
}

// Every carcass row of section 1 is printed once, in order, across its
// pages and columns.
TEST_F(SampleReportTest, aSectionsRowsPrintOnceInOrder)
{
    const auto pages = generate();
    QStringList numbers;
    for (const Page& page : pages->pages())
        if (textsOn(page, "ppDBText20").value(0).startsWith(u"1 - "))
            numbers += textsOn(page, "ppDBTextNumeroDia");
    ASSERT_EQ(numbers.size(), 260);
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], QStringLiteral("105%1").arg(1005000 + i));
}

// The summary ends with the legends, each once, and the signatures below
// them on the last page.
TEST_F(SampleReportTest, theLegendsPrintOnceAndTheSignaturesCloseTheReport)
{
    const auto pages = generate();
    const int count = pages->pageCount();
    EXPECT_EQ(textsOn(pages->page(count), "ppLabelAssinatura1"), QStringList{"Inspetor da Rastreabilidade"});
    int legendPage = 0;
    for (int n = 1; n <= count; ++n) {
        if (!textsOn(pages->page(n), "ppChildReport2Legenda").isEmpty()) {
            EXPECT_EQ(legendPage, 0) << "printed twice";
            legendPage = n;
        }
    }
    ASSERT_GT(legendPage, 0);
    if (legendPage == count) {
        EXPECT_LT(findText(pages->page(count), "ppChildReport2Legenda")->box.top(),
                  findText(pages->page(count), "ppLabelAssinatura1")->box.top());
    }
}

TEST_F(SampleReportTest, jsonHoldsEveryPrimitiveAndTwoRunsAreAlike)
{
    const auto first = ReportRun(*sample.report()).finish();
    const QByteArray json = toJson(*first);
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    ASSERT_EQ(root.value("pageCount").toInt(), first->pageCount());
    const QJsonArray pages = root.value("pages").toArray();
    ASSERT_EQ(pages.size(), first->pageCount());
    const QJsonObject page1 = pages.at(0).toObject();
    EXPECT_EQ(page1.value("width").toDouble(), 297);
    EXPECT_EQ(page1.value("height").toDouble(), 210);
    EXPECT_EQ(page1.value("items").toArray().size(), qsizetype(first->page(1).items.size()));
    QJsonObject title;
    for (const QJsonValue& item : page1.value("items").toArray())
        if (item.toObject().value("source") == "ppLabel11")
            title = item.toObject();
    EXPECT_EQ(title.value("text").toString(), QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    EXPECT_EQ(title.value("x").toDouble(), 186.25);  // 6.35 + 179.9
    EXPECT_EQ(title.value("y").toDouble(), 15.05);
    EXPECT_TRUE(title.value("font").toObject().value("bold").toBool());
    EXPECT_EQ(title.value("font").toObject().value("size").toDouble(), 14);

    // Apart from the moment of printing, a second generation is identical.
    const auto second = ReportRun(*sample.report()).finish();
    static const QRegularExpression when(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
    EXPECT_EQ(QString::fromUtf8(toJson(*second)).replace(when, "T"), QString::fromUtf8(json).replace(when, "T"));
}

} // namespace
} // namespace r08::test
