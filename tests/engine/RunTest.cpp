// A run of a report: filled from the event loop a page per turn, or at
// once; one run of a report at a time; a run that goes away mid-fill
// unwinds the fill and frees its report.
#include "EngineFixture.h"
#include "ReportRun.h"
#include "SampleReport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace r08::test {
namespace {

class RunTest : public ::testing::Test {
protected:
    // Turns the event loop until the run has `pages` pages or is over.
    static void waitForPages(ReportRun& run, int pages)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return run.isFinished() || (run.pages() && run.pages()->pageCount() >= pages); }, 30000));
    }

    sample::SampleReport sample;
};

// start() returns before anything is filled; then the pages come one per
// turn of the event loop, which runs what was posted in between.
TEST_F(RunTest, startFillsAPagePerTurnOfTheEventLoop)
{
    int generations = 0;
    const TNotifyEvent designed = sample.report()->beforePrint();
    sample.report()->setBeforePrint([&](QObject* sender) {
        ++generations;
        designed(sender);
    });
    ReportRun run(*sample.report());
    int turns = 0;
    std::vector<int> turnsAtPage;
    QObject::connect(&run, &ReportRun::pageFilled, [&] {
        turnsAtPage.push_back(turns);
        QTimer::singleShot(0, [&] { ++turns; });
    });
    QSignalSpy finished(&run, &ReportRun::finished);
    run.start();
    EXPECT_EQ(generations, 0) << "nothing is filled inside start()";
    EXPECT_TRUE(run.isRunning());
    ASSERT_TRUE(finished.wait(30000));
    const int pages = run.pages()->pageCount();
    ASSERT_GT(pages, 4);
    ASSERT_EQ(int(turnsAtPage.size()), pages);
    for (int n = 1; n < pages; ++n)
        EXPECT_GE(turnsAtPage[size_t(n)], n) << "the event loop ran before page " << n + 1;
    EXPECT_TRUE(run.isWhole());
    EXPECT_EQ(finished.count(), 1);
}

// finish() fills what a started run has left, before it returns.
TEST_F(RunTest, finishCompletesAStartedRun)
{
    ReportRun run(*sample.report());
    QSignalSpy finished(&run, &ReportRun::finished);
    run.start();
    waitForPages(run, 2);
    const auto soFar = run.pages();
    const auto pages = run.finish();
    EXPECT_EQ(pages, soFar) << "the same pages, grown to the end";
    EXPECT_TRUE(run.isWhole());
    EXPECT_EQ(finished.count(), 1);
    QApplication::processEvents();
    EXPECT_EQ(finished.count(), 1) << "its pending turn does nothing more";
    EXPECT_EQ(pages->pageCount(), ReportRun(*sample.report()).finish()->pageCount());
}

// The report's pipelines and calcs keep their place while a run walks
// them: a second run while one fills is refused, and the first goes on.
TEST_F(RunTest, aSecondRunOfTheReportWhileOneFillsIsRefused)
{
    ReportRun first(*sample.report());
    first.start();
    waitForPages(first, 1);
    try {
        ReportRun(*sample.report()).finish();
        FAIL() << "a second run filled the report";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O relatório já está sendo gerado."));
    }
    EXPECT_TRUE(first.finish()->complete());
}

// A run dropped between two pages lets its fill stop there: every frame
// of the fill is unwound, and the report is free for the next run.
TEST_F(RunTest, aRunDroppedMidFillUnwindsItAndFreesTheReport)
{
    auto run = std::make_unique<ReportRun>(*sample.report());
    run->start();
    waitForPages(*run, 2);
    ASSERT_TRUE(run->isRunning());
    QSignalSpy finished(run.get(), &ReportRun::finished);
    run.reset();
    EXPECT_EQ(finished.count(), 0) << "nobody hears a run that goes away";
    QApplication::processEvents();
    EXPECT_TRUE(ReportRun(*sample.report()).finish()->complete());
}

// A cancel asked before the first turn stops the run at its first page.
TEST_F(RunTest, aCancelBeforeTheFirstTurnKeepsOnlyThePageBeingFilled)
{
    ReportRun run(*sample.report());
    QSignalSpy finished(&run, &ReportRun::finished);
    run.start();
    run.cancel();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(run.pages()->pageCount(), 1);
    EXPECT_FALSE(run.pages()->complete());
    EXPECT_FALSE(run.isWhole());
    EXPECT_FALSE(run.error());
}

} // namespace
} // namespace r08::test
