/*
 * Tests the preview window TCF_Preview7 on the engine's sample report, driving it as a user does
 * with keys, clicks and zoom choices. preview() queues each test's steps on a zero-time timer
 * before the blocking Execute call. It waits until the report is generated and the page box has
 * the focus, runs the steps, then closes the window. SampleFixture wraps the report's beforePrint
 * to count generations and sends printing to a PDF in a temporary folder. onPageFilled hooks each
 * run as its pages fill, which lets the cancel and close tests act in mid-generation. The last
 * tests open the preview through TCF_Print_Form7 and watch the global CF_Preview7.
 */
#include "Error.h"
#include "NumEdit.h"
#include "PreviewForm.h"
#include "PrintForm.h"
#include "PrintDestination.h"
#include "PrintProgressWindow.h"
#include "SampleReport.h"
#include "SpeedButton.h"
#include "PageModel.h"
#include "ReportRun.h"
#include "TppReport.h"
#include "TppScrollBox.h"
#include "TppViewer.h"
#include "WidgetTesting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace r08;
using namespace r08::test;

namespace {

// The engine's multi-page sample report, counting its generations and
// printing to a PDF file instead of asking for a printer.
class SampleFixture : public testing::Test {
protected:
    // ASSERT in SetUp skips the test body if the temporary folder could not be made. The report's
    // own beforePrint is kept and called from the replacement, so the sample still prepares itself
    // while generations counts each run. Tests that set beforePrint again replace this counting.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        TppReport* report = sample.report();
        report->setPrintDestination(PrintDestination::pdfFile(pdfPath()));
        const TNotifyEvent designed = report->beforePrint();
        report->setBeforePrint([this, designed](QObject* sender) {
            ++generations;
            // The kept handler may be empty, so it is called only when set.
            if (designed)
                designed(sender);
        });
    }

    // The file lies in the temporary folder, which goes with the fixture, so each test starts
    // without it and a missing file means nothing was printed.
    QString pdfPath() const { return folder.filePath(QStringLiteral("impresso.pdf")); }

    // Calls filled(pages so far) as each page of the sample's runs is
    // filled, for as long as `context` lives.
    void onPageFilled(QObject* context, const std::function<void(int)>& filled)
    {
        // Both connections are tied to context and end when it is destroyed. The inner one is made
        // per run, since each run reports its own pages, and reads the page count at every fill.
        QObject::connect(sample.report(), &TppReport::runStarted, context, [=](ReportRun* run) {
            QObject::connect(run, &ReportRun::pageFilled, context, [=] { filled(run->pages()->pageCount()); });
        });
    }

    // Opens the preview on the sample and runs the steps once the report
    // shows; the preview closes afterwards unless the steps closed it.
    void preview(const std::function<void(TCF_Preview7&)>& steps)
    {
        // Execute does not return before the window closes, so the steps are queued first on a
        // zero-time timer owned by the window and run from inside its event loop.
        TCF_Preview7 window;
        QTimer::singleShot(0, &window, [&] {
            // qWaitFor keeps processing events until the report is generated, the page box has the
            // focus and the window is active, or until its default five seconds run out.
            const bool shown = QTest::qWaitFor([&] {
                return window.Executed && window.NumEdit1->hasFocus() && window.isActiveWindow();
            });
            EXPECT_TRUE(shown) << "the preview opens with the report generated";
            if (shown)
                steps(window);
            // Steps such as Esc may already have closed the window.
            if (window.isVisible())
                window.close();
        });
        window.Execute(*sample.report());
    }

    static int verticalPosition(TCF_Preview7& w) { return w.ppViewer1->scrollBox()->vertScrollBar().position(); }
    // One arrow-key step of the vertical scroll bar.
    static int step(TCF_Preview7& w) { return w.ppViewer1->scrollBox()->vertScrollBar().increment(); }
    static int pageBottom(TCF_Preview7& w)
    {
        // The largest scroll position, the one with the page's end in view: the scroll range less
        // the visible height.
        TppScrollBox* box = w.ppViewer1->scrollBox();
        return box->vertScrollBar().range() - box->clientHeight();
    }
    // Chooses a zoom item as the user does; the focus returns to the page box.
    static void zoomTo(TCF_Preview7& w, const QString& item)
    {
        const int index = w.AdrockComboBox1->findText(item);
        w.AdrockComboBox1->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which only user choices emit, so it is emitted
        // by hand to make the preview react as it would to a user.
        Q_EMIT w.AdrockComboBox1->activated(index);
    }
    static void press(TCF_Preview7& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Keys go to whatever holds the focus, as they would for a user, or else to the window
        // itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, key, modifiers);
    }

    sample::SampleReport sample;
    QTemporaryDir folder;
    int generations = 0;
};

TEST_F(SampleFixture, OpensOnPageOneAtPageWidth)
{
    preview([&](TCF_Preview7& w) {
        EXPECT_TRUE(w.isMaximized());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_GT(w.ppViewer1->pageCount(), 3);
        EXPECT_EQ(w.ppViewer1->zoomSetting(), zsPageWidth);
        EXPECT_EQ(w.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(w.NumEdit1->value(), 1);
        EXPECT_EQ(w.NumEdit1->text(), QStringLiteral("1"));
        EXPECT_EQ(w.L_Status->text(), w.ppViewer1->status());
        EXPECT_FALSE(w.L_Status->text().isEmpty());
        QStringList items;
        for (int i = 0; i < w.AdrockComboBox1->count(); ++i)
            items << w.AdrockComboBox1->itemText(i);
        EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%",
                                      "25%", "50%", "75%", "100%", "150%"}));
    });
    // Read after the preview has closed: opening it generated the report once.
    EXPECT_EQ(generations, 1) << "generated once per showing";
}

TEST_F(SampleFixture, ATypedPageIsShownOnEnterOrWhenTheFocusLeaves)
{
    preview([&](TCF_Preview7& w) {
        // Return shows page 3 and keeps the focus in the box. Tab, after typing 2 over the
        // selected text, shows page 2 and moves on to the zoom list.
        QTest::keyClicks(w.NumEdit1, "3");
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
        EXPECT_TRUE(w.NumEdit1->hasFocus());
        EXPECT_EQ(w.NumEdit1->text(), QStringLiteral("3"));

        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, "2");
        QTest::keyClick(w.NumEdit1, Qt::Key_Tab);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_TRUE(w.AdrockComboBox1->hasFocus());
    });
}

// A number past either end shows the nearest page, and the box then says
// which page that is, also when it is the page already shown.
TEST_F(SampleFixture, APageNumberPastEitherEndShowsTheNearestPageInTheBox)
{
    preview([&](TCF_Preview7& w) {
        const int last = w.ppViewer1->pageCount();
        struct Case {
            int from;
            QString typed;
            Qt::Key leaving;
            int shown;
        };
        // 0 shows page 1, and last + 5 shows the last page. Coming from the last page itself the
        // view does not change, but the box must still be rewritten from last + 5 to last, after
        // Return or after Tab.
        const Case cases[] = {
            {1, QStringLiteral("0"), Qt::Key_Return, 1},
            {1, QString::number(last + 5), Qt::Key_Return, last},
            {last, QString::number(last + 5), Qt::Key_Return, last},
            {last, QString::number(last + 5), Qt::Key_Tab, last},
        };
        for (const Case& c : cases) {
            w.ppViewer1->gotoPage(c.from);
            w.NumEdit1->setFocus();
            // Selecting all makes the typed number replace the one shown.
            w.NumEdit1->selectAll();
            QTest::keyClicks(w.NumEdit1, c.typed);
            QTest::keyClick(w.NumEdit1, c.leaving);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), c.shown) << c.typed.toStdString();
            EXPECT_EQ(w.NumEdit1->value(), c.shown) << "from page " << c.from << ", typed " << c.typed.toStdString();
        }
    });
}

TEST_F(SampleFixture, PageButtonsFollowedByThePageBox)
{
    preview([&](TCF_Preview7& w) {
        const int last = w.ppViewer1->pageCount();
        // SpeedButton6 goes to the last page, 4 one page back, 3 to the first page and 5 one page
        // forward; after each click the page box holds the new number.
        const std::pair<TSpeedButton*, int> clicks[] = {
            {w.SpeedButton6, last}, {w.SpeedButton4, last - 1}, {w.SpeedButton3, 1}, {w.SpeedButton5, 2}};
        for (const auto& [button, page] : clicks) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), page) << button->toolTip().toStdString();
            EXPECT_EQ(w.NumEdit1->value(), page);
        }
    });
}

TEST_F(SampleFixture, PageDownScrollsThroughThePageAndOnToTheNext)
{
    preview([&](TCF_Preview7& w) {
        zoomTo(w, QStringLiteral("150%"));
        // At 150% the page must be more than 30 steps taller than the view, so that several
        // PageDown presses scroll within it.
        ASSERT_GT(pageBottom(w), 30 * step(w)) << "the page is taller than the window";
        int presses = 0;
        // The cap of 100 presses ends the loop should the page never change.
        while (w.ppViewer1->absolutePageNo() == 1 && presses < 100) {
            const int before = verticalPosition(w);
            press(w, Qt::Key_PageDown);
            ++presses;
            if (w.ppViewer1->absolutePageNo() == 1) {
                // Each PageDown scrolls ten steps and stops at the bottom. With a step of 20 and a
                // bottom of 700, position 0 goes to 200, 400, 600, then 700, and the next press
                // turns to page 2 at its top.
                EXPECT_EQ(verticalPosition(w), std::min(before + 10 * step(w), pageBottom(w)));
            }
        }
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(verticalPosition(w), 0);
        EXPECT_EQ(w.NumEdit1->value(), 2);

        // PageUp at the top of page 2 goes back to page 1 at its bottom; the next one goes ten
        // steps up, not past 0.
        press(w, Qt::Key_PageUp);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(verticalPosition(w), pageBottom(w)) << "back at the bottom of the previous page";
        press(w, Qt::Key_PageUp);
        EXPECT_EQ(verticalPosition(w), std::max(0, pageBottom(w) - 10 * step(w)));
    });
}

TEST_F(SampleFixture, HomeEndAndArrowKeys)
{
    preview([&](TCF_Preview7& w) {
        zoomTo(w, QStringLiteral("150%"));
        const int last = w.ppViewer1->pageCount();
        // Ctrl+End and Ctrl+Home change the page; End, Home and the arrows only scroll within page
        // 1.
        press(w, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), last);
        press(w, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);

        press(w, Qt::Key_End);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(verticalPosition(w), pageBottom(w));
        press(w, Qt::Key_Up);
        EXPECT_EQ(verticalPosition(w), pageBottom(w) - step(w));
        press(w, Qt::Key_Home);
        EXPECT_EQ(verticalPosition(w), 0);
        press(w, Qt::Key_Down);
        EXPECT_EQ(verticalPosition(w), step(w));

        // With Shift added, Ctrl+End only scrolls, and the focus stays in the page box through all
        // these keys.
        press(w, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1) << "Ctrl+Shift+End only scrolls";
        EXPECT_EQ(verticalPosition(w), pageBottom(w));
        EXPECT_TRUE(w.NumEdit1->hasFocus());
    });
}

struct ZoomCase {
    // Index of the item in the zoom list.
    int item;
    TppZoomSettingType setting;
    int percentage;  // checked for zsPercentage
};

TEST_F(SampleFixture, ZoomItemsSetTheViewerAndReturnToThePageBox)
{
    // Item 2 gives 100 percent, as item 7 does. The last row goes back to item 0, page width, the
    // zoom the preview opened with.
    const ZoomCase cases[] = {{1, zsWholePage, 0},  {2, zsPercentage, 100}, {3, zsPercentage, 10},
                              {4, zsPercentage, 25}, {5, zsPercentage, 50},  {6, zsPercentage, 75},
                              {7, zsPercentage, 100}, {8, zsPercentage, 150}, {0, zsPageWidth, 0}};
    preview([&](TCF_Preview7& w) {
        // Ctrl+Z in the page box moves the focus to the zoom list.
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(w.AdrockComboBox1->hasFocus()) << "Ctrl+Z goes to the zoom list";
        for (const ZoomCase& c : cases) {
            // The zoom list takes the focus before each choice, so the return to the page box
            // shows every time.
            w.AdrockComboBox1->setFocus();
            const QString item = w.AdrockComboBox1->itemText(c.item);
            zoomTo(w, item);
            EXPECT_EQ(w.ppViewer1->zoomSetting(), c.setting) << item.toStdString();
            if (c.setting == zsPercentage) {
                EXPECT_EQ(w.ppViewer1->zoomPercentage(), c.percentage) << item.toStdString();
            }
            EXPECT_TRUE(w.NumEdit1->hasFocus()) << item.toStdString();
        }
    });
}

TEST_F(SampleFixture, WholePageThenLeavingTheBoxStaysOnTheCurrentPage)
{
    preview([&](TCF_Preview7& w) {
        // Moving to page 2 first tells staying on the current page apart from going back to page
        // 1.
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
        zoomTo(w, QStringLiteral("Página Inteira"));
        ASSERT_TRUE(w.NumEdit1->hasFocus());
        // Leaving the box with Tab shows the page the box holds, which must still be 2 at
        // whole-page zoom. Ctrl+G from the zoom list then brings the focus back.
        QTest::keyClick(w.NumEdit1, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(w.NumEdit1, Qt::Key_Tab);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(w.ppViewer1->zoomSetting(), zsWholePage);
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(w.NumEdit1->hasFocus()) << "Ctrl+G puts the cursor in the page box";
    });
}

TEST_F(SampleFixture, CtrlPPrintsTheReportAgainAndEscCloses)
{
    bool closedByEsc = false;
    preview([&](TCF_Preview7& w) {
        // Ctrl+P generates the report a second time, and a PDF over 1000 bytes shows pages were
        // written; the view is still on page 1 afterwards.
        QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(generations, 2) << "printing runs the report again";
        EXPECT_GT(QFileInfo(pdfPath()).size(), 1000);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        // Esc in the zoom list closes the preview. Visibility is read inside the steps, because
        // preview() closes the window afterwards anyway.
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_Escape);
        closedByEsc = !w.isVisible();
    });
    EXPECT_TRUE(closedByEsc);
}

// Printing from the preview shows the print's progress over the preview;
// Esc there stops the print while its pages fill: nothing is written, the
// preview stays as it was, and the next print is whole.
TEST_F(SampleFixture, PrintingShowsItsProgressOverThePreviewAndEscStopsIt)
{
    // watch owns the page-fill hook and ends it when the test returns.
    QObject watch;
    QWidget* progressOver = nullptr;
    bool cancelled = false;
    onPageFilled(&watch, [&](int pages) {
        auto* progress = qobject_cast<PrintProgressWindow*>(QApplication::activeModalWidget());
        // Acts once, at the second page, and only while the progress window is the modal widget in
        // front; pages filled without it are passed over.
        if (!progress || cancelled || pages != 2)
            return;
        // The progress window's parent must be the preview, which is checked after the click
        // returns.
        progressOver = progress->parentWidget();
        cancelled = true;
        // As a user, who presses Esc in the window in front. (On an X
        // server it is made active a moment after it shows, and until then
        // the keys still go to the preview; the fill does not go on
        // meanwhile: its next page waits for this handler.)
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == progress; }));
        QTest::keyClick(progress, Qt::Key_Escape);
    });
    preview([&](TCF_Preview7& w) {
        const QString status = w.L_Status->text();
        // The click returns once the print has ended or been stopped.
        QTest::mouseClick(w.B_Imprime, Qt::LeftButton);
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(progressOver, &w);
        EXPECT_FALSE(QFile::exists(pdfPath()));
        EXPECT_TRUE(w.isVisible());
        // An unchanged status shows the stopped run did not replace the preview's pages.
        EXPECT_EQ(w.L_Status->text(), status) << "the pages shown are as they were";
        QTest::mouseClick(w.B_Imprime, Qt::LeftButton);
        // Three generations: the preview's, the stopped print's and this whole one.
        EXPECT_EQ(generations, 3);
        EXPECT_GT(QFileInfo(pdfPath()).size(), 1000);
    });
}

// Cancelling while the pages fill, with the cancel button or Esc: page 1
// is already shown, printing waits; the generation stops at the end of the
// page being filled and the window stays with the pages so far, says they
// are incomplete and prints nothing.
TEST_F(SampleFixture, CancellingWhileThePagesFillKeepsThePagesSoFarAndPrintsNothing)
{
    // Each way is tried on a fresh preview with the same checks.
    const std::pair<const char*, std::function<void(TCF_Preview7&)>> ways[] = {
        {"cancel button", [](TCF_Preview7& w) { QTest::mouseClick(w.B_Cancela, Qt::LeftButton); }},
        {"Esc", [](TCF_Preview7& w) { press(w, Qt::Key_Escape); }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        // Counts restart per way, so each way expects a single generation.
        generations = 0;
        bool firstPageShown = false;
        bool printWaits = false;
        // A new watch per way, reset before the next one, keeps the first way's hook from acting
        // on the second way's run.
        auto watch = std::make_unique<QObject>();
        // A lambda cannot capture a structured binding before C++20, so cancel is copied by an
        // init-capture.
        onPageFilled(watch.get(), [&, cancel = cancel](int pagesSoFar) {
            // CF_Preview7 points at the open preview and is null until it exists. Acting at the
            // second page means page 1 is already on screen.
            if (pagesSoFar != 2 || !CF_Preview7)
                return;
            TCF_Preview7& w = *CF_Preview7;
            firstPageShown = w.ppViewer1->absolutePageNo() == 1 && w.NumEdit1->value() == 1;
            // While pages fill, both print routes are disabled and cancel is enabled.
            printWaits = !w.B_Imprime->isEnabled() && !w.Imprime1->isEnabled() && w.B_Cancela->isEnabled();
            cancel(w);
        });
        bool complete = true;
        preview([&](TCF_Preview7& w) {
            complete = w.ppViewer1->pages()->complete();
            // The run stops at the end of page 2, the page being filled when the cancel came.
            EXPECT_EQ(w.ppViewer1->pageCount(), 2);
            EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de 2 (relatório incompleto: geração cancelada)"));
            EXPECT_FALSE(w.B_Cancela->isEnabled());
            EXPECT_FALSE(w.B_Imprime->isEnabled());
            // The three print routes that follow, key, menu action and button, must all do nothing
            // and leave the window open.
            QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
            w.Imprime1->trigger();
            QTest::mouseClick(w.B_Imprime, Qt::LeftButton);
            EXPECT_TRUE(w.isVisible());
        });
        watch.reset();
        EXPECT_TRUE(firstPageShown);
        EXPECT_TRUE(printWaits);
        // Only the preview's own run happened; no print started.
        EXPECT_EQ(generations, 1);
        EXPECT_FALSE(QFileInfo::exists(pdfPath())) << "nothing printed";
        EXPECT_FALSE(complete);
    }
}

// Closing the window while the pages fill stops the generation; Execute
// returns normally.
TEST_F(SampleFixture, ClosingWhileThePagesFillStopsTheGeneration)
{
    TppReport* report = sample.report();
    // Execute is called without preview(), so closing at the second page is the only way out of
    // it.
    TCF_Preview7 window;
    onPageFilled(&window, [&](int pagesSoFar) {
        if (pagesSoFar == 2)
            window.close();
    });
    window.Execute(*report);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.ppViewer1->pages()->pageCount(), 2);
    // The pages so far remain, marked incomplete.
    EXPECT_FALSE(window.ppViewer1->pages()->complete());
    EXPECT_TRUE(ReportRun(*report).finish()->complete()) << "no generation is left under way";
}

// A report with nowhere to print of its own asks over the preview while it
// shows there, and is left as it was found when the preview closes.
TEST_F(SampleFixture, WithoutADestinationPrintingAsksOverThePreviewAndCancellingPrintsNothing)
{
    TppReport* report = sample.report();
    // With no destination of its own, printing asks with a print dialog.
    report->setPrintDestination(nullptr);
    // Gathers the texts of the message boxes that appear; none is expected here.
    MessageBoxCloser closer;
    QWidget* asked = nullptr;
    QWidget* askedOver = nullptr;
    preview([&](TCF_Preview7& w) {
        // Queued before Ctrl+P, this runs inside the print dialog's modal loop: it waits for the
        // dialog, records its parent and rejects it.
        QTimer::singleShot(0, &w, [&] {
            const auto dialog = [] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); };
            if (!QTest::qWaitFor([&] { return dialog() != nullptr; }))
                return;
            asked = dialog();
            askedOver = asked->parentWidget();
            dialog()->reject();
        });
        QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(asked) << "the print dialog asks";
        EXPECT_EQ(askedOver, &w);
        EXPECT_EQ(generations, 1) << "a cancelled dialog generates nothing";
    });
    EXPECT_EQ(closer.texts(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(pdfPath()));
    EXPECT_FALSE(report->printDestination());
}

TEST_F(SampleFixture, APageNumberThatIsNoWholeNumberIsAnErrorAndTheViewStays)
{
    LocaleScope locale(brazilianLocale());
    MessageBoxCloser closer;
    preview([&](TCF_Preview7& w) {
        // Going to page 2 first shows that the view did not move.
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
        w.NumEdit1->setText(QStringLiteral("2,5"));  // pasted: not filtered
        // Return reads "2,5", which is no whole number; the error box shows once and the page
        // stays on 2.
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
    });
    EXPECT_EQ(closer.texts(), QStringList({"'2,5' não é um valor inteiro válido"}));
}

TEST_F(SampleFixture, AGenerationErrorClosesThePreviewAndReachesTheCaller)
{
    // Replacing beforePrint drops the counting handler; the error is thrown during generation.
    sample.report()->setBeforePrint([](QObject*) { throw DatabaseError(QStringLiteral("ORA-00942: tabela não existe")); });
    TCF_Preview7 window;
    try {
        // Execute closes the window and passes the error on instead of returning.
        window.Execute(*sample.report());
        FAIL() << "Execute returned normally";
    } catch (const Error& e) {
        // Caught through the base Error with the message unchanged.
        EXPECT_EQ(e.message(), QStringLiteral("ORA-00942: tabela não existe"));
    }
    EXPECT_FALSE(window.isVisible());
}

// A report window that previews the sample from its preview button.
class SampleReportWindow : public TCF_Print_Form7 {
public:
    // The report must outlive the window, which keeps only a reference.
    explicit SampleReportWindow(TppReport& report) : report_(report) {}

    // Only calls that get past the guard reach this handler, so runs counts the previews started.
    void B_VisualizaClick(QObject* sender) override
    {
        ++runs;
        Preview(sender, report_);
    }

    int runs = 0;

private:
    TppReport& report_;
};

TEST_F(SampleFixture, TheGuardDropsASecondPreviewWhileOneIsOpen)
{
    SampleReportWindow window(*sample.report());
    showActive(&window);
    // seen becomes null when the preview is deleted, which is how its release is checked.
    QPointer<TCF_Preview7> seen;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // The click on the preview button does not return until the preview closes, so a 20 ms timer
    // does the checking from inside.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A preview that exists but is not ready within 10 seconds is closed with a failure, so
        // the click can return.
        if (CF_Preview7 && !seen && waited.elapsed() > 10000) {
            ADD_FAILURE() << "the preview did not open with its report";
            CF_Preview7->close();
            return;
        }
        if (!CF_Preview7 || !CF_Preview7->Executed || !CF_Preview7->isActiveWindow() || seen)
            return;
        seen = CF_Preview7;
        // Both routes to a preview, the button and the menu action, are tried while one preview is
        // open.
        window.B_Visualiza->click();
        window.Visualiza1->trigger();
        EXPECT_EQ(CF_Preview7, seen) << "no second preview";
        // Esc closes the preview, which lets the first click return.
        QTest::keyClick(CF_Preview7->NumEdit1, Qt::Key_Escape);
    });
    poll.start(20);
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);

    // The two tries made while the preview was open never reached the handler.
    EXPECT_EQ(window.runs, 1);
    EXPECT_FALSE(window.BotaoClicado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.isNull(); })) << "the preview window is released";
}

TEST_F(SampleFixture, AnErrorInsideThePreviewReleasesItAndReachesTheErrorBox)
{
    // The error thrown during generation goes to the message box, and the preview is released.
    sample.report()->setBeforePrint([](QObject*) { throw DatabaseError(QStringLiteral("ORA-01017: sem acesso")); });
    SampleReportWindow window(*sample.report());
    showActive(&window);
    MessageBoxCloser closer;

    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);

    EXPECT_EQ(closer.texts(), QStringList({"ORA-01017: sem acesso"}));
    EXPECT_FALSE(window.BotaoClicado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CF_Preview7; })) << "the preview window is released";
}

} // namespace
