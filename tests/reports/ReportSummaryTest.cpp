// The summary section: its rows and totals, the three legends and the
// signature lines, with the two switches of the window.
#include "ReportWindow.h"

#include "ClientDataSet.h"
#include "Field.h"
#include "PreviewForm.h"
#include "PrintDestination.h"
#include "ReportDataSets.h"
#include "SpeedButton.h"
#include "TppReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>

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

// Top and bottom of each summary row on a page, read from its first
// vertical line, which takes the row's full height.
std::vector<std::pair<double, double>> rowSpans(const Page& page)
{
    std::vector<std::pair<double, double>> spans;
    for (int i = 0; const auto line = findLine(page, QStringLiteral("ppLineResumo1"), i); ++i)
        spans.emplace_back(line->from.y(), line->to.y());
    return spans;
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

// The summary is read when the report reaches it, after every chamber: a
// server error there ends the run in the error box, as an error anywhere
// else in the run does. Nothing is printed (a PDF already there stays as it
// was, and no other file is left), a preview closes, and the window is
// ready for the next run.
TEST_F(ReportSummaryTest, aServerErrorReadingTheSummaryPrintsNothingAndTheNextRunSucceeds)
{
    const QByteArray earlier("a report printed earlier");
    const auto writeEarlier = [&] {
        QFile file(pdfPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(earlier);
    };
    const auto fileContents = [&] {
        QFile file(pdfPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString designed = window_->sqlResumoOriginal;
    QString failing = designed;
    failing.replace(QStringLiteral("SELECT /*PRG# 8425*/"), QStringLiteral("SELECT /*PRG# 8425*/ 1 / 0 falha,"));
    ASSERT_NE(failing, designed);
    int chambersRead = 0;
    QObject::connect(window_->DataSets->cds_classificado, &TDataSet::afterOpen, window_.get(),
                     [&] { ++chambersRead; });

    struct Case {
        const char* output;
        TSpeedButton* button;
    };
    for (const Case& c : {Case{"printer", window_->B_Imprime}, Case{"preview", window_->B_Visualiza}}) {
        writeEarlier();
        setFilters({});
        window_->sqlResumoOriginal = failing;
        window_->ppRel->setPrintDestination(PrintDestination::pdfFile(pdfPath()));
        const LastWholeRun whole(*window_->ppRel);
        chambersRead = 0;
        messages_.clear();
        // Watches the preview; one that stays open is closed, and fails.
        QPointer<TCF_Preview7> preview;
        bool leftOpen = false;
        QElapsedTimer clock;
        clock.start();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!CF_Preview7)
                return;
            preview = CF_Preview7;
            if (clock.elapsed() > 60000 && preview->isVisible()) {
                leftOpen = true;
                preview->close();
            }
        });
        watch.start(20);
        c.button->click();
        QApplication::processEvents();
        watch.stop();

        EXPECT_EQ(whole.pages(), nullptr) << c.output << ": no run ended whole";
        EXPECT_EQ(fileContents(), earlier) << c.output;
        EXPECT_EQ(QFileInfo(pdfPath()).dir().entryList(QDir::Files | QDir::Hidden), QStringList{"r08.pdf"})
            << c.output;
        ASSERT_EQ(messages_.size(), 1) << c.output;
        EXPECT_TRUE(messages_.first().contains(QStringLiteral("division by zero")))
            << c.output << ": " << messages_.first().toStdString();
        EXPECT_EQ(chambersRead, 3) << c.output << ": the chambers are read before the summary";
        EXPECT_FALSE(window_->DataSets->cds_Resumo->active()) << c.output;
        if (c.button == window_->B_Visualiza) {
            EXPECT_FALSE(leftOpen) << "the preview stays open after the error";
            EXPECT_TRUE(!preview || !preview->isVisible());
        }

        messages_.clear();
        window_->sqlResumoOriginal = designed;
        const auto pages = printReport({});
        ASSERT_NE(pages, nullptr) << c.output;
        EXPECT_FALSE(summaryPages(*pages).empty()) << c.output;
    }
}

// The seven title boxes share one top and the title band's 8.5 mm; a row
// is 4.5 mm high unless a memo wraps and grows it; with either setting of
// "Exibir Conforme Para".
TEST_F(ReportSummaryTest, titleBoxesAndRowsKeepTheirHeightsWithEitherConformeParaSetting)
{
    const QStringList alwaysShown{"ppShapeTituloCamara",        "ppShapeTituloClassificacao",
                                  "ppShapeTituloAnomalias",     "ppShapeTituloTotal",
                                  "ppShapeTituloDesclassificadas", "ppShapeTituloClassificadas"};
    for (const bool on : {true, false}) {
        Filters filters;
        filters.conformePara = on;
        const auto pages = printReport(filters);
        ASSERT_NE(pages, nullptr);
        const auto summary = summaryPages(*pages);
        ASSERT_FALSE(summary.empty());
        const Page& first = *summary.front();

        const QStringList titles = on ? alwaysShown + QStringList{"ppShape3"} : alwaysShown;
        EXPECT_EQ(bool(findBox(first, QStringLiteral("ppShape3"))), on);
        const auto camara = findBox(first, titles.front());
        ASSERT_TRUE(camara);
        EXPECT_NEAR(camara->rect.height(), 8.5, 0.01) << "on: " << on;
        for (const QString& title : titles) {
            const auto found = findBox(first, title);
            ASSERT_TRUE(found) << title.toStdString();
            EXPECT_NEAR(found->rect.top(), camara->rect.top(), 0.01) << title.toStdString() << ", on: " << on;
            EXPECT_NEAR(found->rect.bottom(), camara->rect.bottom(), 0.01) << title.toStdString() << ", on: " << on;
        }

        // The memos printed in a row tell whether it may have grown.
        int plainRows = 0;
        for (const Page* page : summary) {
            for (const auto& [top, bottom] : rowSpans(*page)) {
                bool wraps = false;
                for (const char* memo : {"ppDbmStatus", "ppDbmAnomalias"})
                    for (const auto& text : textsOf(*page, QLatin1String(memo)))
                        if (text->box.top() >= top - 0.01 && text->box.top() < bottom && text->text.contains(u'\n'))
                            wraps = true;
                if (wraps) {
                    EXPECT_GT(bottom - top, 4.5 + 0.01) << "on: " << on;
                } else {
                    ++plainRows;
                    EXPECT_NEAR(bottom - top, 4.5, 0.01) << "row at " << top << ", on: " << on;
                }
            }
        }
        EXPECT_GT(plainRows, 0) << "on: " << on;
        messages_.clear();
    }
}

// A day whose chambers hold no typed side has no summary row; the summary
// still shows its column titles and a totals row of zeros, so the report
// visibly ends there. The legends, with nothing to list, print nothing.
TEST_F(ReportSummaryTest, aSummaryWithoutRowsPrintsItsTitlesAndTotalsOfZero)
{
    Filters filters;
    filters.date = QStringLiteral("15/05/2024");
    const auto pages = printReport(filters);
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(window_->DataSets->cds_Resumo->active());
    ASSERT_TRUE(window_->DataSets->cds_Resumo->isEmpty());
    const auto summary = summaryPages(*pages);
    ASSERT_EQ(summary.size(), 1u);
    const Page& page = *summary.front();

    const std::pair<const char*, const char*> titles[] = {
        {"ppLabelTituloCamara", "Câmara"},
        {"ppLabelTituloClassificacao", "Habilitação"},
        {"ppLabel1", "Conforme Para"},
        {"ppLabelTituloAnomalias", "Motivo Desclassificação"},
        {"ppLabelTituloTotal", "Total"},
        {"ppLabelTituloDesclassificadas", "Desclassificadas Abate"},
        {"ppLabelTituloClassificadas", "Habilitadas p/ Exportação"},
    };
    for (const auto& [source, caption] : titles)
        EXPECT_EQ(textsOn(page, QString::fromUtf8(source)), QStringList{QString::fromUtf8(caption)}) << source;
    EXPECT_TRUE(textsOn(page, QStringLiteral("ppDBText32")).isEmpty());
    EXPECT_EQ(textsOn(page, QStringLiteral("ppLabel45")), QStringList{"Total"});
    for (const char* total : {"ppDBCalc4", "ppDBCalc5", "ppDBCalc6"})
        EXPECT_EQ(textsOn(page, QLatin1String(total)), QStringList{"0"}) << total;
    // The totals row stands right under the titles.
    EXPECT_NEAR(findBox(page, QStringLiteral("ppShape38"))->rect.top(),
                findBox(page, QStringLiteral("ppShapeTituloCamara"))->rect.bottom(), 0.01);
    for (const char* legend : {"ppChildReport6Caixa", "ppChildReport3Caixa", "ppChildReport2Caixa"})
        EXPECT_FALSE(findBox(page, QLatin1String(legend))) << legend;
}

// The legends list the codes of the summary, one under the other, each
// below the end of the one before however long it is; a legend with no code
// prints nothing, and the next one takes its place.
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
