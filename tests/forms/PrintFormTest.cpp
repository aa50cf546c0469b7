/*
 * Tests the print form as a user meets it: where the tool bar buttons sit, one click handler for
 * both commands, a guard that drops a second command while one runs, errors, the field's exit
 * before a command, menu shortcuts, closing, and the print dialog's page range, language and
 * parent. ReportWindow subclasses the form, records each command and each focus-out of its field
 * in one shared log, and lets a test run code inside the handler through whileRunning. Most tests
 * first call showActive, so focus and keys behave as on a desktop.
 */
#include "Error.h"
#include "PopupMenu.h"
#include "PrintDialogDestination.h"
#include "PrintForm.h"
#include "QtTexts.h"
#include "SpeedButton.h"
#include "ToolBar.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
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
        // Points the print event at the view event, so both buttons reach B_VisualizaClick and the
        // handler must tell them apart by its sender.
        EventoImprimeFilho = EventoVisualizaFilho;
        field = new QLineEdit(this);
        field->setGeometry(20, 60, 120, 22);
        // The filter writes "exit" into log whenever the field loses focus, so a test can see
        // whether the field was left before a command ran.
        field->installEventFilter(&exitWatcher);
    }

    // The field's exit handler.
    struct ExitWatcher : QObject {
        explicit ExitWatcher(QStringList& log) : log_(log) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                log_ << QStringLiteral("exit");
            // Returning false lets the line edit still receive the focus-out itself.
            return false;
        }
        QStringList& log_;
    };

    void B_VisualizaClick(QObject* sender) override
    {
        // Only B_Visualiza counts as "visualiza"; any other sender, including B_Imprime, is logged
        // as "imprime".
        calls << (sender == B_Visualiza ? QStringLiteral("visualiza") : QStringLiteral("imprime"));
        log << calls.last();
        // The hook runs while the command is still in progress, which is how tests open a modal
        // dialog or throw from inside it.
        if (whileRunning)
            whileRunning();
    }

    QStringList calls;  // the commands run
    QStringList log;    // the commands and the field's exits, in order
    std::function<void()> whileRunning;
    ExitWatcher exitWatcher{log};
    QLineEdit* field;
};

// Where a user who knows the designed window points, in the window's own
// coordinates (the tool bar 5 pixels down the strip, its buttons 2 below
// its top, 65 by 26, from x = 5, 70 and 143 with a divider before the
// last): the button found there is the one expected, with its caption and
// hint, and the spaces between hold none.
TEST(PrintForm, ToolBarButtonsStandWhereTheWindowWasDesigned)
{
    ReportWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(window.size(), QSize(481, 199));
    struct Spot {
        QPoint at;
        TSpeedButton* button;
        const char* caption;
        const char* hint;
    };
    // Each button gets two spots, just inside its top-left corner and on its last pixel: buttons
    // start at y = 5 + 2 = 7, so 26 high they end at 32, and the first, 65 wide from x = 5, ends
    // at 69. The empty spots fall left of the first button, in the gap 135..142, right of 207, far
    // right, and below 32.
    const Spot spots[] = {
        {{6, 8}, window.B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo"},
        {{69, 32}, window.B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo"},
        {{71, 8}, window.B_Imprime, "&Imprime", "Imprimir o relatório"},
        {{134, 32}, window.B_Imprime, "&Imprime", "Imprimir o relatório"},
        {{144, 8}, window.B_Sair, "&Sair", "Fechar a janela"},
        {{207, 32}, window.B_Sair, "&Sair", "Fechar a janela"},
    };
    for (const Spot& spot : spots) {
        QWidget* found = window.childAt(spot.at);
        EXPECT_EQ(found, spot.button) << spot.at.x() << "," << spot.at.y();
        EXPECT_EQ(spot.button->text(), QString::fromUtf8(spot.caption));
        EXPECT_EQ(spot.button->toolTip(), QString::fromUtf8(spot.hint));
        EXPECT_EQ(spot.button->focusPolicy(), Qt::NoFocus) << "a click leaves the focus in the field";
    }
    for (const QPoint empty : {QPoint(3, 20), QPoint(139, 20), QPoint(209, 20), QPoint(300, 20), QPoint(6, 36)})
        EXPECT_EQ(qobject_cast<TSpeedButton*>(window.childAt(empty)), nullptr) << empty.x() << "," << empty.y();
}

TEST(PrintForm, OneHandlerServesBothButtonsAndLearnsWhichWasClicked)
{
    ReportWindow window;
    showActive(&window);
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window.calls, QStringList({"imprime", "visualiza"}));
    // After each command the guard is expected to be released, so the second click is not dropped.
    EXPECT_FALSE(window.BotaoClicado);
}

TEST(PrintForm, ASecondCommandWhileAModalWindowRunsIsDropped)
{
    ReportWindow window;
    showActive(&window);
    int nested = 0;
    window.whileRunning = [&] {
        // Only the first call opens the preview; if a command were not dropped, this keeps it from
        // opening a second nested dialog.
        if (nested++)
            return;
        QDialog preview(&window);
        // A zero timer fires once preview.exec() processes events, so both clicks and the menu
        // action arrive while the modal preview is running.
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
    // Starts true so the test also fails if the probe never saw the message box at all.
    bool guardHeldDuringBox = true;
    window.whileRunning = [&] { throw Error(QStringLiteral("Falha no servidor")); };
    MessageBoxCloser closer;
    QTimer probe;
    // Polls every 5 ms and samples the guard only while a modal widget, the error box, is up;
    // MessageBoxCloser closes it on its own 20 ms poll.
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
    // The throwing call still counts, since the handler records the command before running
    // whileRunning.
    EXPECT_EQ(window.calls.size(), 2);
}

TEST(PrintForm, TheFocusedFieldFinishesBeforeTheCommand)
{
    ReportWindow window;
    showActive(&window);
    window.field->setFocus();
    QTest::keyClicks(window.field, "3");
    ASSERT_TRUE(window.field->hasFocus());

    // Cleared after typing so that only what the click causes is compared.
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

// Each case presses its key combination in the focused field and expects the field to be left
// first, then the command its menu item stands for.
TEST_P(PrintFormShortcuts, MenuShortcutsClickTheButtons)
{
    const ShortcutCase& c = GetParam();
    ReportWindow window;
    // The shortcuts under test come from Print_PopupMenu, attached to the window here.
    attachPopupMenu(&window, window.Print_PopupMenu);
    showActive(&window);
    window.field->setFocus();
    window.log.clear();

    QTest::keyClick(window.field, c.keys.key(), c.keys.keyboardModifiers());

    EXPECT_EQ(window.log, QStringList({"exit", c.expected}));
}

// The name callback makes the test names read CtrlI and CtrlP.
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
    // Ctrl+F4 is expected to reach Sair through the menu and hide the window just as the button
    // did.
    QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

// The user picks pages 2 to 3 in the dialog, and the printer is told.
TEST(PrintForm, ThePrintDialogLetsTheUserPrintAPageRange)
{
    ReportWindow window;
    QPrintDialog* dialog = window.PrintDialog1();
    // open() shows the dialog and returns at once, so the test can work its widgets without a
    // modal loop.
    dialog->open();
    // These object names come from Qt's own print dialog; if Qt renames them the assertion below
    // stops the test.
    auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    ASSERT_TRUE(range && from && to) << "the dialog has its page range";
    ASSERT_TRUE(range->isEnabled());
    range->click();
    EXPECT_TRUE(from->isEnabled());
    from->setValue(2);
    to->setValue(3);
    dialog->accept();
    const QPrinter* printer = dialog->printer();
    EXPECT_EQ(printer->printRange(), QPrinter::PageRange);
    EXPECT_EQ(printer->fromPage(), 2);
    EXPECT_EQ(printer->toPage(), 3);
}

// With Qt's texts translated (as the module does for an application of its
// own), the print dialog speaks Portuguese; the translation is taken back
// after, for the tests that follow.
TEST(PrintForm, ThePrintDialogSpeaksPortugueseOnceQtsTextsAreTranslated)
{
    // Its destructor removes and deletes every translator directly under the application, and runs
    // even when an assertion below ends the test early.
    struct Untranslate {
        ~Untranslate()
        {
            for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        }
    } untranslate;
    ASSERT_TRUE(translateQtTexts(*qApp)) << "Qt's translations (qt6-translations-l10n) are installed";
    ReportWindow window;
    QPrinter printer;
    QPrintDialog dialog(&printer, &window);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("&Imprimir"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

// The dialog opens over the window the user is in: the report window, or
// the preview shown over it (which prints through the report window's
// destination), not behind the preview.
TEST(PrintForm, ThePrintDialogOpensOverTheWindowTheUserIsIn)
{
    ReportWindow window;
    QDialog preview(&window);
    PrintDialogDestination destination(&window);
    struct Case {
        QWidget* active;
        QWidget* parent;
    };
    for (const Case& c : {Case{&window, &window}, Case{&preview, &preview}}) {
        showActive(c.active);
        QWidget* parent = nullptr;
        // A zero timer fires inside the modal loop that beginJob starts, notes the dialog's parent
        // and closes it, which counts as cancelling.
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                parent = dialog->parentWidget();
                dialog->close();
            }
        });
        EXPECT_EQ(destination.beginJob(QStringLiteral("Relatório")), nullptr) << "cancelled";
        EXPECT_EQ(parent, c.parent);
    }
}

} // namespace
