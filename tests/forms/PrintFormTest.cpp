#include "Error.h"
#include "PopupMenu.h"
#include "PrintForm.h"
#include "SpeedButton.h"
#include "ToolBar.h"
#include "WidgetTesting.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace r08;
using namespace r08::test;

namespace {

// A report window that binds one handler to both buttons, as the module's
// report window does, and notes what it was called with.
class ReportWindow : public TCF_Print_Form7 {
public:
    ReportWindow()
    {
        EventoImprimeFilho = EventoVisualizaFilho;
        field = new QLineEdit(this);
        field->setGeometry(20, 60, 120, 22);
        field->installEventFilter(&exitWatcher);
    }

    // The field's exit handler.
    struct ExitWatcher : QObject {
        explicit ExitWatcher(QStringList& log) : log_(log) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                log_ << QStringLiteral("exit");
            return false;
        }
        QStringList& log_;
    };

    void B_VisualizaClick(QObject* sender) override
    {
        calls << (sender == B_Visualiza ? QStringLiteral("visualiza") : QStringLiteral("imprime"));
        log << calls.last();
        if (whileRunning)
            whileRunning();
    }

    QStringList calls;  // the commands run
    QStringList log;    // the commands and the field's exits, in order
    std::function<void()> whileRunning;
    ExitWatcher exitWatcher{log};
    QLineEdit* field;
};

TEST(PrintForm, ToolBarButtonsStandWhereTheWindowWasDesigned)
{
    ReportWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(window.size(), QSize(481, 199));
    EXPECT_EQ(window.B_Visualiza->geometry(), QRect(5, 2, 65, 26));
    EXPECT_EQ(window.B_Imprime->geometry(), QRect(70, 2, 65, 26));
    EXPECT_EQ(window.B_Sair->geometry(), QRect(143, 2, 65, 26));
    EXPECT_EQ(window.ToolBar1->geometry(), QRect(0, 5, 481, 30));
    EXPECT_EQ(window.B_Visualiza->toolTip(), QStringLiteral("Exibir o relatório em vídeo"));
    EXPECT_EQ(window.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(window.B_Visualiza->focusPolicy(), Qt::NoFocus);
}

TEST(PrintForm, OneHandlerServesBothButtonsAndLearnsWhichWasClicked)
{
    ReportWindow window;
    showActive(&window);
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window.calls, QStringList({"imprime", "visualiza"}));
    EXPECT_FALSE(window.BotaoClicado);
}

TEST(PrintForm, ASecondCommandWhileAModalWindowRunsIsDropped)
{
    ReportWindow window;
    showActive(&window);
    int nested = 0;
    window.whileRunning = [&] {
        if (nested++)
            return;
        QDialog preview(&window);
        QTimer::singleShot(0, &preview, [&] {
            window.B_Visualiza->click();
            window.B_Imprime->click();
            window.Visualiza1->trigger();
            preview.accept();
        });
        preview.exec();
    };
    window.B_Visualiza->click();
    EXPECT_EQ(window.calls, QStringList({"visualiza"}));
    EXPECT_FALSE(window.BotaoClicado);

    window.B_Imprime->click();
    EXPECT_EQ(window.calls, QStringList({"visualiza", "imprime"})) << "the guard is free again";
}

TEST(PrintForm, AnErrorIsShownAndTheGuardIsFreedFirst)
{
    ReportWindow window;
    showActive(&window);
    bool guardHeldDuringBox = true;
    window.whileRunning = [&] { throw Error(QStringLiteral("Falha no servidor")); };
    MessageBoxCloser closer;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget())
            guardHeldDuringBox = window.BotaoClicado;
    });
    probe.start(5);

    window.B_Visualiza->click();

    EXPECT_EQ(closer.texts(), QStringList({"Falha no servidor"}));
    EXPECT_FALSE(guardHeldDuringBox);
    window.whileRunning = nullptr;
    window.B_Visualiza->click();
    EXPECT_EQ(window.calls.size(), 2);
}

TEST(PrintForm, TheFocusedFieldFinishesBeforeTheCommand)
{
    ReportWindow window;
    showActive(&window);
    window.field->setFocus();
    QTest::keyClicks(window.field, "3");
    ASSERT_TRUE(window.field->hasFocus());

    window.log.clear();

    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);

    EXPECT_EQ(window.log, QStringList({"exit", "visualiza"}));
}

struct ShortcutCase {
    const char* name;
    QKeyCombination keys;
    const char* expected;
};

class PrintFormShortcuts : public testing::TestWithParam<ShortcutCase> {};

TEST_P(PrintFormShortcuts, MenuShortcutsClickTheButtons)
{
    const ShortcutCase& c = GetParam();
    ReportWindow window;
    attachPopupMenu(&window, window.Print_PopupMenu);
    showActive(&window);
    window.field->setFocus();
    window.log.clear();

    QTest::keyClick(window.field, c.keys.key(), c.keys.keyboardModifiers());

    EXPECT_EQ(window.log, QStringList({"exit", c.expected}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintFormShortcuts, testing::Values(
    ShortcutCase{"CtrlI", Qt::CTRL | Qt::Key_I, "visualiza"},
    ShortcutCase{"CtrlP", Qt::CTRL | Qt::Key_P, "imprime"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintForm, SairClosesFromTheButtonAndTheMenu)
{
    ReportWindow window;
    attachPopupMenu(&window, window.Print_PopupMenu);
    showActive(&window);
    QTest::mouseClick(window.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    showActive(&window);
    QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

TEST(PrintForm, ThePrintDialogOffersThePageRange)
{
    ReportWindow window;
    EXPECT_TRUE(window.PrintDialog1()->testOption(QAbstractPrintDialog::PrintPageRange));
}

} // namespace
