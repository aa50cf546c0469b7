// The viewer, offscreen: pages, navigation, zoom, scroll box, printing.
#include "EngineFixture.h"
#include "PrintDestination.h"
#include "ReportRun.h"
#include "SampleReport.h"
#include "TppScrollBox.h"
#include "TppViewer.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace r08::test {
namespace {

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.resize(941, 588);
        viewer.show();
        viewer.setReport(sample.report());
        shown = std::make_unique<ReportRun>(*sample.report());
        viewer.follow(shown.get());
        shown->finish();
        QApplication::processEvents();
    }

    // A run of the sample followed by the viewer, filled from the event
    // loop until it ends.
    std::unique_ptr<ReportRun> followNewRun()
    {
        auto run = std::make_unique<ReportRun>(*sample.report());
        viewer.follow(run.get());
        return run;
    }
    static void fillFromTheEventLoop(ReportRun& run)
    {
        QSignalSpy finished(&run, &ReportRun::finished);
        run.start();
        ASSERT_TRUE(finished.wait(30000));
    }

    sample::SampleReport sample;
    TppViewer viewer;
    std::unique_ptr<ReportRun> shown;
};

TEST_F(ViewerTest, showsTheGeneratedPagesFromThFirstOne)
{
    const int count = shown->pages()->pageCount();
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
    const auto before = viewer.pages();
    viewer.gotoPage(2);
    const auto printed = viewer.print();
    EXPECT_EQ(generations, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
    EXPECT_EQ(report->deviceType(), TppReport::dtScreen);
    // The viewer keeps the pages it shows; the printer got pages of its own.
    EXPECT_EQ(viewer.pages(), before);
    EXPECT_NE(printed, before);
    EXPECT_EQ(viewer.absolutePageNo(), 2);
}

TEST_F(ViewerTest, forwardsTheRunsProgress)
{
    QStringList statuses;
    QObject::connect(&viewer, &TppViewer::statusChange, [&] { statuses << viewer.status(); });
    const auto run = followNewRun();
    run->finish();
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
    viewer.gotoPage(3);
    const auto run = followNewRun();
    struct Seen {
        int pages = 0;        // filled so far
        int viewerPages = 0;  // the viewer's page count then
        int shown = 0;        // the page it shows
        QString count;        // the count on the page just filled
    };
    std::vector<Seen> seen;
    int darkOnFirst = 0;
    QObject::connect(run.get(), &ReportRun::pageFilled, &viewer, [&] {
        const auto soFar = run->pages();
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
    fillFromTheEventLoop(*run);
    const int total = run->pages()->pageCount();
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
    EXPECT_TRUE(run->isWhole());
    for (int n = 1; n <= total; ++n)
        EXPECT_EQ(countOn(*run->pages(), n), QStringLiteral("Página %1 de %2").arg(n).arg(total));
}

// A cancel stops the generation at the end of the page being filled: the
// pages so far stay, count themselves and are marked incomplete; the next
// generation is whole again.
TEST_F(ViewerTest, cancelKeepsThePagesSoFarMarkedIncomplete)
{
    const auto run = followNewRun();
    QObject::connect(run.get(), &ReportRun::pageFilled, &viewer, [&] {
        if (run->pages()->pageCount() == 2)
            run->cancel();
    });
    fillFromTheEventLoop(*run);
    const auto pages = run->pages();
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_FALSE(pages->complete());
    EXPECT_FALSE(run->isWhole());
    EXPECT_EQ(viewer.pageCount(), 2);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de 2 (relatório incompleto: geração cancelada)"));
    EXPECT_EQ(countOn(*pages, 1), QStringLiteral("Página 1 de 2"));
    EXPECT_EQ(countOn(*pages, 2), QStringLiteral("Página 2 de 2"));

    run->cancel();  // over: nothing to stop
    EXPECT_EQ(run->pages(), pages);
    const auto next = followNewRun();
    fillFromTheEventLoop(*next);
    EXPECT_TRUE(next->isWhole());
    EXPECT_GT(viewer.pageCount(), 4);
}

// Printing fills every page before it returns, without going back to the
// event loop: nothing posted meanwhile runs inside it, nothing can stop it
// half-way.
TEST_F(ViewerTest, printingFillsWithoutProcessingEvents)
{
    QTemporaryDir dir;
    TppReport* report = sample.report();
    report->setPrintDestination(PrintDestination::pdfFile(dir.filePath(QStringLiteral("out.pdf"))));
    bool posted = false;
    QTimer::singleShot(0, &viewer, [&] { posted = true; });
    const auto printed = viewer.print();
    EXPECT_FALSE(posted);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->complete());
    QApplication::processEvents();
    EXPECT_TRUE(posted);
}

} // namespace
} // namespace r08::test
