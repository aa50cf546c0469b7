// The viewer, offscreen: pages, navigation, zoom, scroll box, printing.
#include "EngineFixture.h"
#include "PrinterOutput.h"
#include "SampleReport.h"
#include "TppScrollBox.h"
#include "TppViewer.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace r08::test {
namespace {

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.resize(941, 588);
        viewer.show();
        viewer.setReport(sample.report());
        sample.report()->printToDevices();
        QApplication::processEvents();
    }

    sample::SampleReport sample;
    TppViewer viewer;
};

TEST_F(ViewerTest, showsTheGeneratedPagesFromThFirstOne)
{
    const int count = sample.report()->pageModel()->pageCount();
    EXPECT_EQ(viewer.pageCount(), count);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de %1").arg(count));
    EXPECT_EQ(viewer.zoomSetting(), zsPageWidth);
    // The page is drawn: white paper with dark text on the grey background.
    const QImage shot = viewer.grab().toImage();
    const QPoint inPage(viewer.deadSpace() + 5, viewer.deadSpace() + 5);
    EXPECT_EQ(shot.pixelColor(inPage), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(5, 5), viewer.backgroundColor());
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 64;
    EXPECT_GT(dark, 500);
}

TEST_F(ViewerTest, navigatesAndClampsPageNumbers)
{
    const int count = viewer.pageCount();
    QSignalSpy changes(&viewer, &TppViewer::pageChange);
    struct Step {
        std::function<void()> action;
        int page;
    };
    const std::vector<Step> steps = {
        {[&] { viewer.nextPage(); }, 2},        {[&] { viewer.nextPage(); }, 3},
        {[&] { viewer.priorPage(); }, 2},       {[&] { viewer.lastPage(); }, count},
        {[&] { viewer.nextPage(); }, count},    {[&] { viewer.firstPage(); }, 1},
        {[&] { viewer.priorPage(); }, 1},       {[&] { viewer.gotoPage(3); }, 3},
        {[&] { viewer.gotoPage(0); }, 1},       {[&] { viewer.gotoPage(999); }, count},
        {[&] { viewer.gotoPage(-5); }, 1},
    };
    int expectedChanges = 0;
    int current = 1;
    for (const Step& step : steps) {
        step.action();
        expectedChanges += step.page != current;
        current = step.page;
        EXPECT_EQ(viewer.absolutePageNo(), step.page);
        EXPECT_EQ(viewer.status(), QStringLiteral("Página %1 de %2").arg(step.page).arg(count));
    }
    EXPECT_EQ(changes.count(), expectedChanges);
}

TEST_F(ViewerTest, zoomsToPageWidthWholePageAndPercentages)
{
    TppScrollBox* box = viewer.scrollBox();
    const int dead = viewer.deadSpace();
    viewer.setZoomSetting(zsPageWidth);
    QApplication::processEvents();
    // A4 landscape at page width is shorter than the area: no scroll bar.
    EXPECT_NEAR(viewer.pixelsPerMm() * 297, box->clientWidth() - 2 * dead, 1.0);

    viewer.setZoomSetting(zsWholePage);
    QApplication::processEvents();
    EXPECT_LE(viewer.pixelsPerMm() * 210 + 2 * dead, box->clientHeight() + 1.0);
    EXPECT_LE(viewer.pixelsPerMm() * 297 + 2 * dead, box->clientWidth() + 1.0);

    viewer.setZoomPercentage(100);
    EXPECT_EQ(viewer.zoomSetting(), zsPercentage);
    EXPECT_NEAR(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4, 1e-9);
    viewer.setZoomPercentage(50);
    EXPECT_NEAR(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4 / 2, 1e-9);
}

TEST_F(ViewerTest, scrollBoxReportsPositionRangeAndIncrement)
{
    viewer.setZoomPercentage(150);
    QApplication::processEvents();
    TppScrollBox* box = viewer.scrollBox();
    TppScrollBar& vert = box->vertScrollBar();
    const int contentHeight = int(std::lround(viewer.pixelsPerMm() * 210)) + 2 * viewer.deadSpace();
    EXPECT_EQ(vert.range(), contentHeight);
    EXPECT_GT(vert.increment(), 0);
    EXPECT_EQ(vert.position(), 0);
    const int pageBottom = vert.range() - box->clientHeight();
    vert.setPosition(pageBottom + 100);
    EXPECT_EQ(vert.position(), pageBottom);
    vert.setPosition(vert.position() - 10 * vert.increment());
    EXPECT_EQ(vert.position(), pageBottom - 10 * vert.increment());
    // Another page starts at its top.
    viewer.nextPage();
    EXPECT_EQ(vert.position(), 0);
    EXPECT_GT(box->horzScrollBar().range(), box->clientWidth());

    // Content shorter than the client area: range equals the client height.
    viewer.setZoomSetting(zsWholePage);
    QApplication::processEvents();
    EXPECT_EQ(vert.range(), box->clientHeight());
}

TEST_F(ViewerTest, printRegeneratesTheReportOnThePrinter)
{
    QTemporaryDir dir;
    int generations = 0;
    TppReport* report = sample.report();
    const TNotifyEvent original = report->beforePrint();
    report->setBeforePrint([&](QObject* sender) {
        ++generations;
        original(sender);
    });
    report->setPrintDestination(PrintDestination::pdfFile(dir.filePath(QStringLiteral("out.pdf"))));
    const auto shown = report->pageModel();
    viewer.gotoPage(2);
    viewer.print();
    EXPECT_EQ(generations, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
    EXPECT_EQ(report->deviceType(), TppReport::dtScreen);
    // The viewer keeps the pages it shows.
    EXPECT_EQ(report->pageModel(), shown);
    EXPECT_EQ(viewer.absolutePageNo(), 2);
}

TEST_F(ViewerTest, forwardsTheReportsProgress)
{
    QStringList statuses;
    QObject::connect(&viewer, &TppViewer::statusChange, [&] { statuses << viewer.status(); });
    sample.report()->printToDevices();
    ASSERT_GE(statuses.size(), 3);
    EXPECT_EQ(statuses.first(), QStringLiteral("Gerando página 1..."));
    EXPECT_EQ(statuses.last(), QStringLiteral("Página 1 de %1").arg(viewer.pageCount()));
}

// "Página n de m" on a page of the pages so far.
QString countOn(const PageModel& pages, int number)
{
    const auto text = findText(pages.page(number), QStringLiteral("ppSystemVariable4"));
    return text ? text->text : QStringLiteral("<none>");
}

// The pages show as they are filled: page 1 is on screen while the later
// pages are still to come, paging goes through the pages known so far, each
// page counts the pages known when it was filled, and once the last page is
// filled the page shown stays and every page shows the final count.
TEST_F(ViewerTest, showsEachPageAsItIsFilledThenTheFinalCountOnEveryPage)
{
    TppReport* report = sample.report();
    viewer.gotoPage(3);
    struct Seen {
        int pages = 0;        // filled so far
        int viewerPages = 0;  // the viewer's page count then
        int shown = 0;        // the page it shows
        QString count;        // the count on the page just filled
    };
    std::vector<Seen> seen;
    int darkOnFirst = 0;
    QObject::connect(report, &TppReport::pageFilled, &viewer, [&] {
        const auto soFar = report->fillingPages();
        const int n = soFar->pageCount();
        seen.push_back({n, viewer.pageCount(), viewer.absolutePageNo(), countOn(*soFar, n)});
        if (n == 1) {
            const QImage shot = viewer.grab().toImage();
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    darkOnFirst += qGray(shot.pixel(x, y)) < 64;
        }
        if (n == 3) {
            viewer.lastPage();
            viewer.nextPage();
        }
    });
    report->printToDevices();
    const int total = report->pageModel()->pageCount();
    ASSERT_GT(total, 4);
    ASSERT_EQ(int(seen.size()), total);
    EXPECT_GT(darkOnFirst, 500) << "page 1 is drawn before the others are filled";
    for (const Seen& s : seen) {
        EXPECT_EQ(s.viewerPages, s.pages);
        EXPECT_EQ(s.shown, s.pages <= 3 ? 1 : 3) << "page " << s.pages;
        EXPECT_EQ(s.count, QStringLiteral("Página %1 de %1").arg(s.pages));
    }
    EXPECT_EQ(viewer.absolutePageNo(), 3) << "the page shown stays once the last is filled";
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 3 de %1").arg(total));
    EXPECT_TRUE(report->pageModel()->complete());
    for (int n = 1; n <= total; ++n)
        EXPECT_EQ(countOn(*report->pageModel(), n), QStringLiteral("Página %1 de %2").arg(n).arg(total));
}

// A cancel stops the generation at the end of the page being filled: the
// pages so far stay, count themselves and are marked incomplete; the next
// generation is whole again.
TEST_F(ViewerTest, cancelKeepsThePagesSoFarMarkedIncomplete)
{
    TppReport* report = sample.report();
    const auto connection = QObject::connect(report, &TppReport::pageFilled, &viewer, [&] {
        if (report->fillingPages()->pageCount() == 2)
            report->cancel();
    });
    report->printToDevices();
    const auto pages = report->pageModel();
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_FALSE(pages->complete());
    EXPECT_FALSE(report->printing());
    EXPECT_EQ(viewer.pageCount(), 2);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de 2 (relatório incompleto: geração cancelada)"));
    EXPECT_EQ(countOn(*pages, 1), QStringLiteral("Página 1 de 2"));
    EXPECT_EQ(countOn(*pages, 2), QStringLiteral("Página 2 de 2"));

    QObject::disconnect(connection);
    report->cancel();  // idle: nothing to stop
    report->printToDevices();
    EXPECT_TRUE(report->pageModel()->complete());
    EXPECT_GT(viewer.pageCount(), 4);
}

// Printing on the printer fills without telling anyone of each page: no
// event is processed and nothing can stop it half-way.
TEST_F(ViewerTest, printingOnThePrinterAnnouncesNoPage)
{
    QTemporaryDir dir;
    TppReport* report = sample.report();
    report->setPrintDestination(PrintDestination::pdfFile(dir.filePath(QStringLiteral("out.pdf"))));
    QSignalSpy filled(report, &TppReport::pageFilled);
    viewer.print();
    EXPECT_EQ(filled.count(), 0);
    EXPECT_TRUE(report->printedPages()->complete());
}

} // namespace
} // namespace r08::test
