// The host's report window driven as a user drives it, with the mouse and
// the keyboard, from the module's exported functions to the paper: choose
// the line in its list, type the date, Visualiza, go to the last page,
// print on the plant's printer (a PDF queue of the tests' print service),
// close the preview and the window. Under scripts/test --xvfb the windows,
// the line's list and the dialogs are real windows of an X server.
#include "r08.h"

#include "DBLookupComboBox.h"
#include "DateEdit.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "PreviewForm.h"
#include "PrintQueueFixture.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ReportSession.h"
#include "SpeedButton.h"
#include "TestDatabase.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "WidgetTesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace r08::test {
namespace {

// What the user does, one step after the other: each step waits until the
// screen shows what it needs (its window active, its list open), then acts.
// A step that does not become ready in time fails the test, naming it, and
// closes every window so the run ends.
class User {
public:
    struct Step {
        const char* waitsFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit User(std::vector<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(50);
    }

    bool done() const { return next_ == steps_.size(); }

private:
    void poll()
    {
        if (done() || acting_)
            return;
        const Step& step = steps_[next_];
        if (!step.ready()) {
            if (deadline_.hasExpired())
                giveUp(step.waitsFor);
            return;
        }
        ++next_;
        deadline_.setRemainingTime(kStepTimeoutMs);
        // Acting may open a modal window, whose loop runs this timer: the
        // action runs after this poll returns.
        acting_ = true;
        QTimer::singleShot(0, [this, act = step.act] {
            acting_ = false;
            act();
        });
    }

    void giveUp(const char* waitsFor)
    {
        ADD_FAILURE() << "waited in vain for: " << waitsFor;
        next_ = steps_.size();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
    }

    static constexpr int kStepTimeoutMs = 60000;
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool acting_ = false;
    QDeadlineTimer deadline_{kStepTimeoutMs};
    QTimer timer_;
};

// The window is active, as a window manager leaves a window the user
// clicked (an X server without one gives the focus to nobody).
bool activeWindow(QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    if (!window->isActiveWindow())
        window->activateWindow();
    return window->isActiveWindow();
}

TEST(UserPath, fromChoosingTheLineToClosingTheWindowAfterPrinting)
{
    PrintQueueFixture queue(queueOfThisProcess(QStringLiteral("r08-usuario")));
    const QByteArray settings = fixtureDatabase().settingsText(QStringLiteral("1")).toLocal8Bit();
    module::ModuleApplication::start();
    DBSyncXE(nullptr, nullptr, settings.constData());

    TF_RMapeamentoCamaraResfriamentoV6* window = nullptr;
    QPrintDialog* dialog = nullptr;
    int pageCount = 0;
    bool lastPageShown = false;
    const auto preview = [] { return CF_Preview7.data(); };
    User user({
        {"the report window",
         [&] {
             window = F_RMapeamentoCamaraResfriamentoV6;
             return activeWindow(window);
         },
         [&] { QTest::mouseClick(window->DBLookupComboBoxLinha, Qt::LeftButton); }},
        {"the list of lines",
         [&] { return window->DBLookupComboBoxLinha->view()->isVisible(); },
         [&] {
             // Line 1 is the first of the list.
             QAbstractItemView* list = window->DBLookupComboBoxLinha->view();
             QTest::keyClick(list, Qt::Key_Home);
             QTest::keyClick(list, Qt::Key_Return);
         }},
        {"the line chosen, the list closed",
         [&] {
             return !window->DBLookupComboBoxLinha->view()->isVisible()
                    && window->DBLookupComboBoxLinha->keyValue().toInt() == 1 && activeWindow(window);
         },
         [&] {
             QLineEdit* date = window->cxDateEditDataAbate->lineEdit();
             QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(4, date->height() / 2));
             QTest::keyClick(date, Qt::Key_Home);
             typeText(date, QStringLiteral("10052024"));
         }},
        {"the date typed",
         [&] { return window->cxDateEditDataAbate->date() == kFixtureDay; },
         [&] { QTest::mouseClick(window->B_Visualiza, Qt::LeftButton); }},
        {"the preview with the whole report",
         [&] { return preview() && preview()->Executed && activeWindow(preview()); },
         [&] {
             pageCount = preview()->ppViewer1->pageCount();
             QTest::keyClick(preview()->NumEdit1, Qt::Key_End, Qt::ControlModifier);
         }},
        {"the last page",
         [&] { return preview()->ppViewer1->absolutePageNo() == pageCount; },
         [&] {
             lastPageShown = preview()->NumEdit1->value() == pageCount;
             QTest::keyClick(preview()->NumEdit1, Qt::Key_P, Qt::ControlModifier);
         }},
        {"the print dialog",
         [&] {
             dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
             return activeWindow(dialog);
         },
         [&] {
             if (!choosePrinter(*dialog, queue.name())) {
                 ADD_FAILURE() << "the print dialog does not list " << queue.name().toStdString();
                 dialog->reject();
             }
         }},
        {"the job printed, the preview active again",
         [&] { return !queue.pdfs().isEmpty() && queue.pendingJobs().isEmpty() && activeWindow(preview()); },
         [&] { QTest::keyClick(preview()->NumEdit1, Qt::Key_Escape); }},
        {"the preview closed, the report window active",
         [&] { return !preview() && activeWindow(window); },
         [&] { QTest::mouseClick(window->B_Sair, Qt::LeftButton); }},
    });
    MessageBoxCloser boxes;
    Ex_F_RMapeamentoCamaraResfriamentoV6(nullptr, 1);  // returns when the window closes

    EXPECT_TRUE(user.done());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_TRUE(lastPageShown) << "the page box shows the last page";
    EXPECT_GT(pageCount, 1);
    const QStringList pdfs = queue.pdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pdfPageCount(pdfs[0]), pageCount);
    const QString text = pdfLayoutText(pdfs[0]);
    for (const char* expected : {"Linha Produção: 1 - ABATE UM", "Câmara: 1 - CAMARA UM", "Legenda Habilitações"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    LibExit();
}

} // namespace
} // namespace r08::test
