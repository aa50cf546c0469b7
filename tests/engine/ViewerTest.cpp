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
    report->setPrintDestination(engine::PrintDestination::pdfFile(dir.filePath(QStringLiteral("out.pdf"))));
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

} // namespace
} // namespace r08::test
