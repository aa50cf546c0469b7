// The report window printing on a queue of the system's print service, as a
// user prints on the plant's printer: the print dialog lists the queues of
// the service (the tests' own, scripts/print-service) and the user chooses
// one, from the window's print button or from the preview's. A queue that
// cannot print is a message naming it, and the window goes on working.
#include "PreviewForm.h"
#include "PrintQueueFixture.h"
#include "ReportWindow.h"
#include "SpeedButton.h"
#include "TppViewer.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace r08::test {
namespace {

class PrintQueueWindowTest : public ReportWindowTest {
protected:
    // The PDF the queue wrote for one printed report: its page count must be
    // the report's, and it holds the report's texts.
    void expectPrinted(const PrintQueueFixture& queue, const std::shared_ptr<const PageModel>& pages)
    {
        ASSERT_NE(pages, nullptr) << messages_.join(u'\n').toStdString();
        const QStringList pdfs = queue.waitForPdfs();
        ASSERT_EQ(pdfs.size(), 1);
        EXPECT_EQ(pdfPageCount(pdfs[0]), pages->pageCount());
        const QString text = pdfLayoutText(pdfs[0]);
        for (const char* expected : {"Mapeamento de Câmaras de Resfriamento", "Câmara: 1 - CAMARA UM",
                                     "Total de Meias Carcaças na Câmara:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
};

// Clicks a button of the preview once it shows the whole report; then
// closes it.
void onceThePreviewIsWhole(const std::function<void(TCF_Preview7&)>& act)
{
    QTimer::singleShot(0, [act] {
        QElapsedTimer waited;
        waited.start();
        while (!(CF_Preview7 && CF_Preview7->Executed) && waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!CF_Preview7) {
            ADD_FAILURE() << "the preview did not open";
            return;
        }
        act(*CF_Preview7);
        CF_Preview7->close();
    });
}

TEST_F(PrintQueueWindowTest, printChoosesTheQueueInThePrintDialog)
{
    PrintQueueFixture queue(queueOfThisProcess(QStringLiteral("r08-janela")));
    setFilters({});
    const LastWholeRun printed(*window_->ppRel);
    PrinterChooser chooser(queue.name());
    window_->B_Imprime->click();
    EXPECT_EQ(chooser.asked(), 1);
    EXPECT_EQ(messages_, QStringList());
    expectPrinted(queue, printed.pages());
}

TEST_F(PrintQueueWindowTest, thePreviewsPrintButtonChoosesTheQueueToo)
{
    PrintQueueFixture queue(queueOfThisProcess(QStringLiteral("r08-visualizacao")));
    setFilters({});
    const LastWholeRun printed(*window_->ppRel);
    PrinterChooser chooser(queue.name());
    int previewPages = 0;
    onceThePreviewIsWhole([&](TCF_Preview7& preview) {
        previewPages = preview.ppViewer1->pageCount();
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
    });
    window_->B_Visualiza->click();
    EXPECT_EQ(chooser.asked(), 1);
    EXPECT_EQ(messages_, QStringList());
    expectPrinted(queue, printed.pages());
    EXPECT_EQ(printed.pages() ? printed.pages()->pageCount() : -1, previewPages);
}

// A stopped queue, or one that rejects jobs, is said before anything is
// generated; the preview and the window stay, and print once the queue is
// back.
TEST_F(PrintQueueWindowTest, aQueueThatCannotPrintIsAMessageAndTheWindowsStayUsable)
{
    PrintQueueFixture queue(queueOfThisProcess(QStringLiteral("r08-parada")));
    setFilters({});
    PrinterChooser chooser(queue.name());
    for (const ClosedQueue& c : closedQueues(queue.name())) {
        SCOPED_TRACE(c.what);
        (queue.*c.close)();
        messages_.clear();
        bool previewAnswered = false;
        onceThePreviewIsWhole([&](TCF_Preview7& preview) {
            QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
            // The message was shown over the preview, which still pages.
            QTest::mouseClick(preview.SpeedButton6, Qt::LeftButton);
            previewAnswered = preview.isVisible() && preview.ppViewer1->absolutePageNo() == preview.ppViewer1->pageCount()
                              && preview.B_Imprime->isEnabled();
        });
        window_->B_Visualiza->click();
        EXPECT_TRUE(previewAnswered);
        window_->B_Imprime->click();
        EXPECT_EQ(messages_, QStringList({c.message, c.message}));
        EXPECT_EQ(queue.pendingJobs(), QStringList());
        (queue.*c.reopen)();
    }
    EXPECT_EQ(queue.pdfs(), QStringList());

    messages_.clear();
    const LastWholeRun printed(*window_->ppRel);
    window_->B_Imprime->click();
    EXPECT_EQ(messages_, QStringList());
    expectPrinted(queue, printed.pages());
}

} // namespace
} // namespace r08::test
