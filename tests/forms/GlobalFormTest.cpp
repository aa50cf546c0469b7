/*
 * Drives the global data-entry window with real key events to check that Enter moves along the tab
 * order without typing, that other keys reach the controls, and that a FormKeyPress override can
 * drop or replace a character. Grid tests check that Enter moves the selected column with
 * wrap-around and that grid and dataset cursors follow each other. HandlerErrors swaps the message
 * sink so an error thrown inside an event handler is collected instead of escaping the event loop.
 * ProviderFlags checks SetFlagKey and SetFlagField on three required fields.
 */
#include "ClientDataSet.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "Error.h"
#include "GlobalForm.h"
#include "MessageBoxes.h"
#include "WidgetTesting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace r08;
using namespace r08::test;

namespace {

// A derived data-entry window: an edit, a check box, a date editor, a memo
// and a last edit, in that tab order.
class EntryWindow : public TCF_Global_Form7 {
public:
    // The widgets are created in tab order, since Qt's default focus chain follows the order in
    // which children are created.
    EntryWindow()
    {
        edit = place(new QLineEdit(this), 45);
        check = place(new QCheckBox(QStringLiteral("Marcado"), this), 70);
        date = place(new QDateEdit(QDate(2024, 5, 17), this), 95);
        memo = place(new QPlainTextEdit(this), 120, 70);
        last = place(new QLineEdit(this), 200);
    }

    // Every widget gets the same left edge and width; the pointer comes back with its own type so
    // the fields need no casts.
    template <class W>
    W* place(W* widget, int top, int height = 22)
    {
        widget->setGeometry(20, top, 200, height);
        return widget;
    }

    QLineEdit* edit;
    QCheckBox* check;
    QDateEdit* date;
    QPlainTextEdit* memo;
    QLineEdit* last;
};

TEST(GlobalForm, EnterMovesToTheNextFieldAndTypesNothing)
{
    EntryWindow window;
    showActive(&window);
    window.edit->setFocus();
    QTest::keyClicks(window.edit, "ab");

    QTest::keyClick(window.edit, Qt::Key_Return);
    EXPECT_TRUE(window.check->hasFocus());
    QTest::keyClick(window.check, Qt::Key_Return);
    EXPECT_TRUE(window.date->hasFocus());
    // Enter on the check box moves on and does not toggle it.
    EXPECT_FALSE(window.check->isChecked());
    // Key_Enter, the keypad key, behaves like Return.
    QTest::keyClick(window.date, Qt::Key_Enter);
    EXPECT_TRUE(window.memo->hasFocus());
    EXPECT_EQ(window.date->date(), QDate(2024, 5, 17));
    QTest::keyClicks(window.memo, "x");
    QTest::keyClick(window.memo, Qt::Key_Return);
    EXPECT_TRUE(window.last->hasFocus());

    EXPECT_EQ(window.edit->text(), QStringLiteral("ab"));
    // Return in the memo moves on instead of adding a line.
    EXPECT_EQ(window.memo->toPlainText(), QStringLiteral("x")) << "no new line in the memo";
}

TEST(GlobalForm, OtherKeysAreLeftToTheControlsAndTheWindow)
{
    EntryWindow window;
    showActive(&window);
    window.memo->setFocus();
    QTest::keyClicks(window.memo, "3");
    // Ctrl+Return is not taken as a field move.
    QTest::keyClick(window.memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(window.memo, "7");
    EXPECT_TRUE(window.memo->hasFocus()) << "Ctrl+Enter is the memo's";
    EXPECT_EQ(window.memo->toPlainText(), QStringLiteral("3\n7")) << "and starts a new line there";

    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible()) << "Esc does not close the window";
    QTest::keyClick(window.edit, Qt::Key_Tab);
    EXPECT_TRUE(window.check->hasFocus());
}

TEST(GlobalForm, AHandlerMaySwallowOrReplaceACharacter)
{
    class ShoutingWindow : public EntryWindow {
    protected:
        void FormKeyPress(QObject* sender, QChar& key) override
        {
            // A null QChar drops the key; anything else is uppercased before the base handler sees
            // it.
            if (key == u'q')
                key = QChar();
            else
                key = key.toUpper();
            EntryWindow::FormKeyPress(sender, key);
        }
    } window;
    showActive(&window);
    window.edit->setFocus();
    typeText(window.edit, QStringLiteral("aqçb"));
    // "aqçb" becomes A, nothing, Ç, B, giving "AÇB".
    EXPECT_EQ(window.edit->text(), QStringLiteral("AÇB"));
}

// A subclass that adds nothing, to check that Enter handling is not limited to exactly TDBGrid.
class DerivedGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;
};

// A window with a grid over a dataset of the given number of columns
// (integers, required when asked).
struct GridWindow : TCF_Global_Form7 {
    // Columns C0..C(n-1) hold 0..n-1; the two identical records let the cursor move, and first()
    // leaves it on record 0.
    explicit GridWindow(int columns, bool derivedGrid = false, bool required = false)
    {
        std::vector<FieldDef> defs;
        Record row;
        for (int i = 0; i < columns; ++i) {
            defs.push_back({QStringLiteral("C%1").arg(i), DataType::Int32, 0, 0, 0, required});
            row.push_back(i);
        }
        data.createDataSet(defs);
        data.appendRecord(row);
        data.appendRecord(row);
        data.first();
        grid = derivedGrid ? new DerivedGrid(this) : new TDBGrid(this);
        grid->setDataSource(&source);
        grid->setGeometry(10, 45, 400, 150);
        after = new QLineEdit(this);
        after->setGeometry(10, 210, 100, 22);
    }

    TClientDataSet data;
    // data is declared before source, so it is already constructed when source takes its address.
    TDataSource source{nullptr, &data};
    TDBGrid* grid;
    QLineEdit* after;
};

struct GridCase {
    const char* name;
    int columns;
    int selected;
    int expected;
    bool derived;
};

class GridEnter : public testing::TestWithParam<GridCase> {};

TEST_P(GridEnter, MovesTheSelectedColumnAndKeepsTheFocus)
{
    const GridCase& c = GetParam();
    GridWindow window(c.columns, c.derived);
    showActive(&window);
    window.grid->setFocus();
    window.grid->setSelectedIndex(c.selected);

    QTest::keyClick(window.grid, Qt::Key_Return);

    EXPECT_EQ(window.grid->selectedIndex(), c.expected);
    EXPECT_EQ(window.grid->currentIndex().column(), c.expected);
    EXPECT_TRUE(window.grid->hasFocus());
}

// With 3 columns Enter on column 2 wraps to 0, and with 1 column it stays on 0; each case's name
// is used as the test name.
INSTANTIATE_TEST_SUITE_P(Cases, GridEnter, testing::Values(
    GridCase{"FirstToSecond", 3, 0, 1, false},
    GridCase{"LastWrapsToFirst", 3, 2, 0, false},
    GridCase{"OneColumnStays", 1, 0, 0, false},
    GridCase{"DerivedGridToo", 3, 2, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DBGrid, FollowsTheDataSetCursorBothWays)
{
    GridWindow window(2);
    // setRecNo(1) moves the grid to row 1, and choosing cell (0, 1) in the grid moves the dataset
    // to record 0 and selects column 1.
    window.data.setRecNo(1);
    EXPECT_EQ(window.grid->currentIndex().row(), 1);
    window.grid->setCurrentIndex(window.grid->model()->index(0, 1));
    EXPECT_EQ(window.data.recNo(), 0);
    EXPECT_EQ(window.grid->selectedIndex(), 1);
    EXPECT_EQ(window.grid->fieldCount(), 2);
}

// Errors raised inside Qt's event handlers end in the error box (here the
// message sink); none crosses the event loop, and nothing half-done stays.
class HandlerErrors : public testing::Test {
protected:
    void SetUp() override
    {
        // Every message must be of the Error kind; the texts are kept in order to check what was
        // shown and how often.
        previous_ = setMessageSink([this](MessageKind kind, const QString& text) {
            EXPECT_EQ(kind, MessageKind::Error);
            shown.append(text);
        });
    }
    // The previous sink is restored so other tests see it unchanged.
    void TearDown() override { setMessageSink(previous_); }

    QStringList shown;

private:
    MessageSink previous_;
};

TEST_F(HandlerErrors, AFailingKeyPreviewShowsItsErrorAndStopsTheKey)
{
    class FailingWindow : public EntryWindow {
    protected:
        void FormKeyPress(QObject*, QChar& key) override
        {
            // Throws on 'x' and never calls the base handler.
            if (key == u'x')
                throw Error(QStringLiteral("tecla recusada"));
        }
    } window;
    showActive(&window);
    window.edit->setFocus();
    EXPECT_NO_THROW(QTest::keyClicks(window.edit, "axb"));
    // "axb" leaves "ab": the failing key is not typed, nothing escapes keyClicks, and the error is
    // shown once.
    EXPECT_EQ(window.edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("tecla recusada")});
}

TEST_F(HandlerErrors, AGridMoveWhosePostIsRefusedStaysOnTheRecord)
{
    // Required fields: clearing C0 in edit mode makes the post refused when the grid moves to row
    // 1.
    GridWindow window(2, false, true);
    window.data.edit();
    window.data.fieldByName(QStringLiteral("C0")).clear();

    EXPECT_NO_THROW(window.grid->setCurrentIndex(window.grid->model()->index(1, 0)));
    // Events still queued run before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(shown, QStringList{QStringLiteral("O campo 'C0' deve ter um valor")});
    EXPECT_EQ(window.data.recNo(), 0);
    EXPECT_EQ(window.grid->currentIndex().row(), 0) << "the grid goes back to the dataset's record";
}

TEST_F(HandlerErrors, ACellEditTheDataSetRefusesIsShownAndChangesNothing)
{
    GridWindow window(2);
    QAbstractItemModel* model = window.grid->model();
    bool accepted = true;
    // "abc" is not an integer, so setData returns false and record 1 keeps 1 in C1.
    EXPECT_NO_THROW(accepted = model->setData(model->index(1, 1), QStringLiteral("abc")));
    EXPECT_FALSE(accepted);
    QCoreApplication::processEvents();

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(QStringLiteral("abc"))) << shown.front().toStdString();
    window.data.setRecNo(1);
    EXPECT_EQ(window.data.fieldByName(QStringLiteral("C1")).asInteger(), 1);
}

// Provider flags of the fields A, B and C after a call.
class ProviderFlags : public testing::Test {
protected:
    void SetUp() override
    {
        data.createDataSet({{"A", DataType::Int32, 0, 0, 0, true},
                            {"B", DataType::String, 10, 0, 0, true},
                            {"C", DataType::Double, 0, 0, 0, true}});
        // C starts with pfHidden as well, to show which flags each call keeps.
        data.fieldByName("C").setProviderFlags(ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere
                                               | ProviderFlag::pfHidden);
    }

    TProviderFlags flags(const char* name) { return data.fieldByName(name).providerFlags(); }

    TCF_Global_Form7 window;
    TClientDataSet data;
    const TProviderFlags defaults = ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere;
    const TProviderFlags key = ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere | ProviderFlag::pfInKey;
};

TEST_F(ProviderFlags, SetFlagKeyMakesTheKeyAndTakesTheRestOutOfTheWhereClause)
{
    // "Z" names no field and is skipped; C is not a key, so it loses pfInWhere and keeps
    // pfInUpdate and pfHidden.
    window.SetFlagKey(data, {"A", "B", "Z"});
    EXPECT_EQ(flags("A"), key);
    EXPECT_EQ(flags("B"), key);
    EXPECT_EQ(flags("C"), ProviderFlag::pfInUpdate | ProviderFlag::pfHidden);
}

TEST_F(ProviderFlags, SetFlagKeyComparesNamesExactly)
{
    // "a" does not match "A", so A is treated as a non-key field and keeps only pfInUpdate.
    window.SetFlagKey(data, {"a"});
    EXPECT_EQ(flags("A"), TProviderFlags(ProviderFlag::pfInUpdate));
}

TEST_F(ProviderFlags, EmptyListsChangeNothing)
{
    window.SetFlagKey(data, {});
    window.SetFlagField(data, {}, {});
    EXPECT_EQ(flags("A"), defaults);
    EXPECT_TRUE(data.fieldByName("A").required());
}

TEST_F(ProviderFlags, SetFlagFieldReplacesFlagsAndClearsRequiredUpToAMissingName)
{
    // Names are handled in order: C gets only pfHidden and is no longer required, then "Nada"
    // throws before A is reached.
    EXPECT_THROW(window.SetFlagField(data, {"C", "Nada", "A"}, ProviderFlag::pfHidden), Error);
    EXPECT_EQ(flags("C"), TProviderFlags(ProviderFlag::pfHidden));
    EXPECT_FALSE(data.fieldByName("C").required());
    EXPECT_EQ(flags("A"), defaults) << "fields after the missing name stay as they were";
    EXPECT_TRUE(data.fieldByName("A").required());
}

} // namespace
