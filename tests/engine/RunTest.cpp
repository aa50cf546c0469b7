// A run of a report: filled from the event loop a page per turn, or at
// once; one run of a report at a time; a run that goes away mid-fill
// unwinds the fill and frees its report; a print filled from the event
// loop writes its job only when every page is filled.
#include "EngineFixture.h"
#include "Error.h"
#include "PrintDestination.h"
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

// A destination whose job notes what it is given; it may decline, or fail
// as it writes.
class NotingDestination : public PrintDestination {
public:
    struct Log {
        int pagesFilled = 0;
        int written = 0;
        bool fillOverWhenWritten = false;
        bool dropped = false;
    };

    NotingDestination(Log& log, bool decline, bool failWrite, const ReportRun*& run)
        : log_(log), decline_(decline), failWrite_(failWrite), run_(run)
    {
    }

    std::unique_ptr<PrintJob> beginJob(const QString&) override
    {
        if (decline_)
            return nullptr;
        return std::make_unique<Job>(*this);
    }

private:
    class Job : public PrintJob {
    public:
        explicit Job(NotingDestination& d) : d_(d) {}
        ~Job() override { d_.log_.dropped = true; }
        void pageFilled(const PageModel&, int, const std::vector<std::size_t>&) override { ++d_.log_.pagesFilled; }
        void write(const std::shared_ptr<const PageModel>& pages, const Progress& progress) override
        {
            d_.log_.fillOverWhenWritten = pages->complete() && d_.run_->isWriting();
            progress(1, pages->pageCount());
            if (d_.failWrite_)
                throw Error(QStringLiteral("a impressora recusou"));
            ++d_.log_.written;
        }

    private:
        NotingDestination& d_;
    };

    Log& log_;
    bool decline_;
    bool failWrite_;
    const ReportRun*& run_;
};

// startPrinting fills from the event loop and writes the job once, after
// the last page; a declined job costs no fill, a cancel writes nothing, a
// failed write is the run's error. The job goes away in every case.
TEST_F(RunTest, aPrintFromTheEventLoopWritesOnlyWholeReports)
{
    struct Case {
        const char* what;
        bool decline, cancelAtPage2, failWrite;
        bool begun;
        int written;
        const char* error;
    };
    const Case cases[] = {
        {"whole", false, false, false, true, 1, nullptr},
        {"declined", true, false, false, false, 0, nullptr},
        {"cancelled", false, true, false, true, 0, nullptr},
        {"write fails", false, false, true, true, 0, "a impressora recusou"},
    };
    const int pages = ReportRun(*sample.report()).finish()->pageCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingDestination::Log log;
        const ReportRun* current = nullptr;
        NotingDestination destination(log, c.decline, c.failWrite, current);
        ReportRun run(*sample.report());
        current = &run;
        QSignalSpy finished(&run, &ReportRun::finished);
        QObject::connect(&run, &ReportRun::pageFilled, [&] {
            if (c.cancelAtPage2 && run.pages()->pageCount() == 2)
                run.cancel();
        });
        ASSERT_EQ(run.startPrinting(destination), c.begun);
        if (!c.begun) {
            EXPECT_FALSE(run.isRunning());
            QApplication::processEvents();
            EXPECT_EQ(run.pages(), nullptr) << "nothing was filled";
            continue;
        }
        EXPECT_EQ(log.pagesFilled, 0) << "nothing is filled inside startPrinting()";
        ASSERT_TRUE(finished.wait(30000));
        EXPECT_EQ(log.written, c.written);
        EXPECT_TRUE(log.dropped);
        EXPECT_FALSE(run.isWriting());
        EXPECT_TRUE(run.status().isEmpty());
        if (c.written || c.failWrite) {
            EXPECT_TRUE(log.fillOverWhenWritten);
        }
        if (!c.cancelAtPage2) {
            EXPECT_EQ(log.pagesFilled, pages);
        } else {
            EXPECT_EQ(run.pages()->pageCount(), 2);
        }
        if (c.error) {
            ASSERT_TRUE(run.error());
            EXPECT_THROW(std::rethrow_exception(run.error()), Error);
        } else {
            EXPECT_FALSE(run.error());
        }
    }
}

} // namespace
} // namespace r08::test
