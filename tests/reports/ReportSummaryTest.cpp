// The summary section: its rows and totals, the three legends and the
// signature lines, with the two switches of the window.
#include "ReportWindow.h"

#include "ClientDataSet.h"
#include "Field.h"
#include "ReportDataSets.h"

namespace r08::test {

namespace {


// Pages of the summary: those after the last chamber section.
std::vector<const Page*> summaryPages(const PageModel& model)
{
    const std::vector<int> sections = pagesWith(model, QStringLiteral("ppDBText20"));
    std::vector<const Page*> pages;
    for (const Page& page : model.pages())
        if (page.number > sections.back())
            pages.push_back(&page);
    return pages;
}

QStringList summaryTexts(const PageModel& model, const QString& source)
{
    QStringList texts;
    for (const Page* page : summaryPages(model))
        texts << textsOn(*page, source);
    return texts;
}

// Top and bottom of everything a legend printed (its title box, rows and
// closing line), on the summary's pages in order.
struct Extent {
    int page = 0;
    double top = 1e9;
    double bottom = -1e9;
};

Extent legendExtent(const PageModel& model, const QString& child)
{
    Extent extent;
    for (const Page* page : summaryPages(model)) {
        const auto title = findBox(*page, child + QStringLiteral("Caixa"));
        const auto closing = findLine(*page, child + QStringLiteral("LinhaFecho"));
        if (!title && !closing)
            continue;
        if (extent.page == 0)
            extent.page = page->number;
        if (title)
            extent.top = std::min(extent.top, title->rect.top());
        if (closing)
            extent.bottom = std::max(extent.bottom, closing->from.y());
    }
    return extent;
}

bool before(const Extent& a, const Extent& b)
{
    return a.page < b.page || (a.page == b.page && a.bottom <= b.top + 0.01);
}

} // namespace

class ReportSummaryTest : public ReportWindowTest {};

TEST_F(ReportSummaryTest, summaryStartsANewPageWithTheRowsAndTheirTotals)
{
    const auto pages = printReport({});
    ASSERT_NE(pages, nullptr);
    const auto summary = summaryPages(*pages);
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(findText(*summary.front(), QStringLiteral("ppDBText20")), nullptr);

    TClientDataSet& resumo = *window_->DataSets->cds_Resumo;
    EXPECT_EQ(summaryTexts(*pages, QStringLiteral("ppDBText32")), rows(resumo, {QStringLiteral("CAMARA")}));
    double total = 0;
    double desclassificados = 0;
    double classificados = 0;
    for (resumo.first(); !resumo.eof(); resumo.next()) {
        total += resumo.fieldByName(QStringLiteral("TOTAL_CAMARA")).asFloat();
        desclassificados += resumo.fieldByName(QStringLiteral("DESCLASSIFICADOS")).asFloat();
        classificados += resumo.fieldByName(QStringLiteral("CLASSIFICADOS")).asFloat();
    }
    EXPECT_EQ(summaryTexts(*pages, QStringLiteral("ppDBCalc4")), QStringList{QString::number(total)});
    EXPECT_EQ(summaryTexts(*pages, QStringLiteral("ppDBCalc5")), QStringList{QString::number(desclassificados)});
    EXPECT_EQ(summaryTexts(*pages, QStringLiteral("ppDBCalc6")), QStringList{QString::number(classificados)});
}

// The legends list the codes of the summary, one under the other, each
// below the end of the one before however long it is; a legend with no code
// prints nothing, and the next one takes its place.
// The summary is read when the report reaches it, after every chamber: a
// server error there ends the run in the error box, as an error anywhere
// else in the run does, and leaves the window ready for the next run.
TEST_F(ReportSummaryTest, aServerErrorReadingTheSummaryEndsTheRunInTheErrorBox)
{
    const QString designed = window_->sqlResumoOriginal;
    window_->sqlResumoOriginal.replace(QStringLiteral("SELECT /*PRG# 8425*/"),
                                       QStringLiteral("SELECT /*PRG# 8425*/ 1 / 0 falha,"));
    ASSERT_NE(window_->sqlResumoOriginal, designed);
    int chambersRead = 0;
    QObject::connect(window_->DataSets->cds_classificado, &TDataSet::afterOpen, window_.get(),
                     [&] { ++chambersRead; });
    setFilters({});
    EXPECT_EQ(print(), nullptr);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.first().contains(QStringLiteral("division by zero"))) << messages_.first().toStdString();
    EXPECT_EQ(chambersRead, 3) << "the chambers are read before the summary";
    EXPECT_FALSE(window_->DataSets->cds_Resumo->active());

    messages_.clear();
    window_->sqlResumoOriginal = designed;
    const auto pages = printReport({});
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(summaryPages(*pages).empty());
}

TEST_F(ReportSummaryTest, legendsStackWithoutOverlap)
{
    struct Case {
        QString date;
        bool conformePara;
    };
    // On the busy day no side conforms to any destination.
    for (const Case& c : {Case{QStringLiteral("10/05/2024"), true}, Case{QStringLiteral("20/05/2024"), false}}) {
        Filters filters;
        filters.date = c.date;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        const Extent classificacoes = legendExtent(*pages, QStringLiteral("ppChildReport6"));
        const Extent conformePara = legendExtent(*pages, QStringLiteral("ppChildReport3"));
        const Extent anomalias = legendExtent(*pages, QStringLiteral("ppChildReport2"));
        ASSERT_GT(classificacoes.page, 0);
        ASSERT_EQ(conformePara.page > 0, c.conformePara) << c.date.toStdString();
        if (c.conformePara) {
            EXPECT_TRUE(before(classificacoes, conformePara)) << c.date.toStdString();
            EXPECT_TRUE(before(conformePara, anomalias)) << c.date.toStdString();
        } else if (anomalias.page > 0) {
            EXPECT_TRUE(before(classificacoes, anomalias)) << c.date.toStdString();
        }
    }
    // The day's anomalies: 12 and 15, and those of carcass 8's sixteen that
    // survive the cut of its list at 40 characters (30 to 42, then "4").
    const auto pages = printReport({});
    const QStringList anomalies = summaryTexts(*pages, QStringLiteral("ppChildReport2Descricao"));
    EXPECT_EQ(anomalies.value(0), QStringLiteral("12 - HEMATOMA"));
    EXPECT_TRUE(anomalies.contains(QStringLiteral("42 - MOTIVO 42")));
    EXPECT_FALSE(anomalies.contains(QStringLiteral("43 - MOTIVO 43")));
}

TEST_F(ReportSummaryTest, conformeParaSwitchHidesItsColumnAndLegendButKeepsTheLines)
{
    for (const bool on : {true, false}) {
        Filters filters;
        filters.conformePara = on;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        // In the carcass list: the column's cells and the lot totals; its
        // header box and caption stay.
        EXPECT_EQ(!pagesWith(*pages, QStringLiteral("ppDBText4")).empty(), on);
        EXPECT_EQ(!pagesWith(*pages, QStringLiteral("ppShape45")).empty(), on);
        EXPECT_EQ(!pagesWith(*pages, QStringLiteral("ppLabel5")).empty(), on);
        EXPECT_EQ(!pagesWith(*pages, QStringLiteral("ppLabel33")).empty(), on);
        EXPECT_FALSE(pagesWith(*pages, QStringLiteral("ppLabel17")).empty());
        EXPECT_FALSE(pagesWith(*pages, QStringLiteral("ppShape33")).empty());
        // In the summary: title, memos, totals box and legend.
        for (const char* source : {"ppLabel1", "ppShape3", "ppDbmStatus", "ppShape4", "ppChildReport3Legenda"})
            EXPECT_EQ(!summaryTexts(*pages, QLatin1String(source)).isEmpty()
                          || !pagesWith(*pages, QLatin1String(source)).empty(),
                      on)
                << source;
        EXPECT_FALSE(pagesWith(*pages, QStringLiteral("ppLineResumo2")).empty());
        EXPECT_FALSE(pagesWith(*pages, QStringLiteral("ppLineResumo3")).empty());
        messages_.clear();
    }
}

TEST_F(ReportSummaryTest, signatureLinesFollowTheirSwitchBelowTheLegends)
{
    for (const bool on : {false, true}) {
        Filters filters;
        filters.assinaturas = on;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        const std::vector<int> signed_ = pagesWith(*pages, QStringLiteral("ppLabelAssinatura1"));
        EXPECT_EQ(!signed_.empty(), on);
        EXPECT_EQ(!pagesWith(*pages, QStringLiteral("ppLabel15")).empty(), on);
        if (!on)
            continue;
        const Extent last = legendExtent(*pages, QStringLiteral("ppChildReport2"));
        const auto caption = findText(pages->page(signed_.front()), QStringLiteral("ppLabelAssinatura1"));
        EXPECT_TRUE(signed_.front() > last.page || caption->box.top() > last.bottom);
        EXPECT_EQ(caption->text, QStringLiteral("Inspetor da Rastreabilidade"));
    }
}

} // namespace r08::test
