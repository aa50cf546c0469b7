// Printing on a queue of the system's print service: the tests' own service
// (scripts/print-service) with PDF queues, whose PDFs are read back with
// poppler. What a queue that cannot print looks like to the module: one
// that does not exist, is stopped or rejects jobs is refused before any
// page is generated; one that refuses the job once it is sent is an error.
#include "EngineFixture.h"
#include "PrintDestination.h"
#include "PrintQueueFixture.h"
#include "SampleReport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <cups/cups.h>

#include <functional>
#include <vector>

namespace r08::test {
namespace {

class PrintQueueTest : public ReportFixture {
protected:
    // Numbers 1 to 3, one page each.
    void threePages()
    {
        std::vector<Record> rows;
        for (int i = 1; i <= 3; ++i)
            rows.push_back({i});
        numbers = table(QStringLiteral("t"), {QStringLiteral("N:i")}, rows);
        report->setDataPipeline(numbers.pipeline);
        dbText(band<TppDetailBand>(report, QStringLiteral("row"), 80), QStringLiteral("n"), numbers.pipeline,
               QStringLiteral("N"), 0, 0);
        report->setBeforePrint([this](QObject*) { ++generations; });
        report->setDeviceType(TppReport::dtPrinter);
    }

    sample::Table numbers;
    int generations = 0;
};

TEST_F(PrintQueueTest, theSampleReportReachesTheQueueWithItsPagesAndTexts)
{
    PrintQueueFixture queue(QStringLiteral("r08-engine"));
    sample::SampleReport sample;
    TppReport* r = sample.report();
    r->setDeviceType(TppReport::dtPrinter);
    r->setPrintDestination(PrintDestination::printQueue(queue.name()));
    const auto pages = r->print();
    ASSERT_NE(pages, nullptr);

    const QStringList pdfs = queue.waitForPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pdfPageCount(pdfs[0]), pages->pageCount());
    const QString text = pdfLayoutText(pdfs[0]);
    for (const char* expected : {"Mapeamento de Câmaras de Resfriamento", "GRAX - CONTAMINAÇÃO GASTROINTESTINAL",
                                 "Legenda Anomalias"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(pages->pageCount())));
}

// The queue is asked before the destination is used and again as each job
// begins, so a queue stopped or closed meanwhile costs no generation.
TEST_F(PrintQueueTest, aQueueThatCannotPrintIsRefusedBeforeAnyPageIsGenerated)
{
    threePages();
    PrintQueueFixture queue(QStringLiteral("r08-engine-closed"));
    const auto destination = PrintDestination::printQueue(queue.name());
    report->setPrintDestination(destination);
    for (const ClosedQueue& c : closedQueues(queue.name())) {
        SCOPED_TRACE(c.what);
        (queue.*c.close)();
        EXPECT_EQ(errorOf([&] { report->print(); }), c.message);
        EXPECT_EQ(errorOf([&] { PrintDestination::printQueue(queue.name()); }), c.message);
        EXPECT_EQ(generations, 0);
        EXPECT_EQ(queue.pendingJobs(), QStringList());
        (queue.*c.reopen)();
    }
    ASSERT_NE(report->print(), nullptr) << "the queue prints again";
    const QStringList pdfs = queue.waitForPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pdfPageCount(pdfs[0]), 3);
}

TEST_F(PrintQueueTest, aQueueThatDoesNotExistIsNamed)
{
    PrintQueueFixture service(QStringLiteral("r08-engine-other"));
    EXPECT_EQ(errorOf([] { PrintDestination::printQueue(QStringLiteral("r08-nenhuma")); }),
              QStringLiteral("A impressora 'r08-nenhuma' não existe no serviço de impressão."));
}

// A printer the caller set up (or the print dialog did) is the queue's too.
TEST_F(PrintQueueTest, aCallersPrinterOnAStoppedQueueIsRefusedAsTheJobBegins)
{
    threePages();
    PrintQueueFixture queue(QStringLiteral("r08-engine-caller"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue.name());
    ASSERT_EQ(printer.printerName(), queue.name());
    report->setPrintDestination(PrintDestination::printer(printer));
    queue.stop();
    EXPECT_EQ(errorOf([&] { report->print(); }),
              QStringLiteral("A impressora 'r08-engine-caller' está parada: nada foi enviado."));
    EXPECT_EQ(generations, 0);
}

// A big day's pages take minutes to fill, and the queue may change
// meanwhile: it is asked once more before the pages are sent, so a queue
// stopped (which would hold the job unprinted), closed or removed, or a
// service gone, is named and is sent nothing.
TEST_F(PrintQueueTest, aQueueThatCannotPrintOnceThePagesAreFilledIsRefusedBeforeTheyAreSent)
{
    threePages();
    PrintQueueFixture queue(QStringLiteral("r08-engine-meanwhile"));
    const auto pages = generate();
    struct Meanwhile {
        const char* what;
        std::function<void()> close;
        std::function<void()> reopen;
        QString message;
    };
    std::vector<Meanwhile> cases;
    for (const ClosedQueue& c : closedQueues(queue.name()))
        cases.push_back({c.what, [&queue, c] { (queue.*c.close)(); }, [&queue, c] { (queue.*c.reopen)(); }, c.message});
    cases.push_back({"removed", [&] { queue.remove(); }, [&] { queue.add(); },
                     QStringLiteral("A impressora 'r08-engine-meanwhile' não existe no serviço de impressão.")});
    const QString nowhere = QDir::temp().filePath(QStringLiteral("r08-sem-servico.sock"));
    cases.push_back({"service out of reach", [&] { cupsSetServer(QFile::encodeName(nowhere).constData()); },
                     [] { cupsSetServer(nullptr); },
                     QStringLiteral("O serviço de impressão em %1 não respondeu: a impressora "
                                    "'r08-engine-meanwhile' não pôde ser consultada.")
                         .arg(nowhere)});
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PrintJob> job =
            PrintDestination::printQueue(queue.name())->beginJob(QStringLiteral("R08"));
        c.close();
        EXPECT_EQ(errorOf([&] { job->write(pages, {}); }), c.message);
        c.reopen();
        EXPECT_EQ(queue.pendingJobs(), QStringList());
    }
    EXPECT_EQ(queue.pdfs(), QStringList());
}

// Qt's print engine sends the job as its painter ends and keeps the
// service's answer to itself: a queue that closes while the pages are
// sent refuses the job then, and that is an error naming the queue and
// the reason.
TEST_F(PrintQueueTest, aJobRefusedWhenItIsSentIsAnError)
{
    threePages();
    PrintQueueFixture queue(QStringLiteral("r08-engine-late"));
    std::unique_ptr<PrintJob> job = PrintDestination::printQueue(queue.name())->beginJob(QStringLiteral("R08"));
    const auto pages = generate();
    const QString message = errorOf([&] {
        job->write(pages, [&](int page, int) {
            if (page == 1)
                queue.reject();
        });
    });
    EXPECT_TRUE(message.startsWith(QStringLiteral("A impressora 'r08-engine-late' recusou o trabalho: ")))
        << message.toStdString();
    EXPECT_GT(message.size(), QStringLiteral("A impressora 'r08-engine-late' recusou o trabalho: ").size());
    EXPECT_EQ(queue.pendingJobs(), QStringList());
    EXPECT_EQ(queue.pdfs(), QStringList());
}

} // namespace
} // namespace r08::test
