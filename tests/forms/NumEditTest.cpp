/*
 * Tests TNumEdit, a line edit that filters typing into a number, inside a real shown window where
 * a second field lets the focus enter and leave the box. The KeyCase table sends one key into a
 * prepared text, caret and selection under a chosen locale. It then checks the resulting text,
 * caret and count of beeped signals. The RangeCase table checks whether the focus may leave with
 * the value inside or outside [min, max]. Other tests cover the clipboard, the owner's key hook,
 * reading the value, formatting while unfocused, the enter and exit hooks, mouse selection and
 * where the painted digits fall, measured with inkColumns on a grabbed image.
 */
#include "NumEdit.h"
#include "WidgetTesting.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace r08;
using namespace r08::test;

namespace {

// A window with the number box and a second field to move the focus to.
class NumEditWindow : public testing::Test {
protected:
    // The window is shown and made active before any focus call, so that hasFocus, which the tests
    // check, can become true. Starting in the other field makes each test's first focusEdit a real
    // focus-in for the box.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(200, 80);
        showActive(&window);
        other->setFocus();  // the box starts without the focus
    }

    void focusEdit()
    {
        // Tab as the reason makes the box receive the focus as it would from the keyboard. When
        // ASSERT_TRUE fails it leaves only this helper, since gtest's fatal assertions return from
        // the function they are in, so the caller goes on.
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // The edit focused, holding text as typed, the caret (and selection) set.
    void startWith(const QString& text, int caret, int selectionLength = 0)
    {
        // Focusing comes first because a focus-in rewrites the text and selects all of it, as the
        // focus tests below show; text, caret and selection set afterwards stay as given.
        focusEdit();
        edit->setText(text);
        if (selectionLength > 0)
            edit->setSelection(caret, selectionLength);
        else
            edit->setCursorPosition(caret);
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

// One key typed into the box: what the text, the caret and the beeps become.
struct KeyCase {
    // Becomes the test's name suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    bool brazilian;    // comma decimals (else full-stop decimals)
    // Decimal places the box allows; with zero it refuses the separator.
    int decimals;
    const char* text;
    int caret;
    int selection;     // characters selected from the caret, -1 for all
    QChar key;
    Qt::KeyboardModifiers modifiers;
    const char* expectedText;
    int expectedCaret;
    // How many times the key makes the box emit beeped; 0 or 1 in this table.
    int expectedBeeps;
};

// Each row gets a fresh fixture, so the window, the box and its decimals are set up anew for every
// key.
class NumEditKeys : public NumEditWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeys, FiltersWhatIsTyped)
{
    const KeyCase& c = GetParam();
    // The locale decides the row's decimal separator: a comma with the Brazilian one, a full stop
    // with the American one, as the separator rows expect.
    LocaleScope locale(c.brazilian ? brazilianLocale() : americanLocale());
    edit->setDecimals(quint8(c.decimals));
    const QString text = QString::fromUtf8(c.text);
    // A selection of -1 selects the whole text from position 0 and ignores the row's caret; for
    // "12,34" that is setSelection(0, 5).
    if (c.selection < 0)
        startWith(text, 0, int(text.size()));
    else
        startWith(text, c.caret, c.selection);
    // The spy starts after the text is prepared, so only beeps from the key under test count.
    QSignalSpy beeps(edit, &TNumEdit::beeped);

    // QTest maps the ASCII character to its key, so '\b' arrives as Backspace and '\r' as Return.
    QTest::keyClick(edit, char(c.key.unicode()), c.modifiers);

    EXPECT_EQ(edit->text(), QString::fromUtf8(c.expectedText));
    EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
    EXPECT_EQ(beeps.count(), c.expectedBeeps);
}

// Worked rows: in "12,34" with the caret at 3, just after the comma, a 9 would make "12,934", one
// place too many. The last digit drops out, leaving "12,93" with the caret at 4. At the end, caret
// 5, nothing can be pushed out and the key beeps. A comma typed at caret 1 of "12345" splits it
// into "1" and "2345" and keeps two places: "1,23". The minus moves the caret with its digit:
// "150" at caret 1 becomes "-150" at caret 2.
const KeyCase kKeyCases[] = {
    // Decimal places full: a digit inside the decimals pushes the last out.
    {"DigitAfterFullDecimalsPushesLastOut", true, 2, "12,34", 3, 0, u'9', {}, "12,93", 4, 0},
    {"DigitAtEndOfFullDecimalsIsRefused", true, 2, "12,34", 5, 0, u'9', {}, "12,34", 5, 1},
    {"BackspaceAtEndOfFullDecimals", true, 2, "12,34", 5, 0, u'\b', {}, "12,3", 4, 0},
    {"DigitInWholePartWithFullDecimals", true, 2, "12,34", 1, 0, u'9', {}, "192,34", 2, 0},
    {"DigitWithFreeDecimalPlace", true, 2, "12,3", 4, 0, u'4', {}, "12,34", 5, 0},
    // The decimal separator.
    {"SeparatorRefusedWithoutDecimals", true, 0, "12", 2, 0, u',', {}, "12", 2, 1},
    {"SecondSeparatorJumpsBehindTheFirst", true, 2, "12,3", 1, 0, u',', {}, "12,3", 3, 0},
    {"FullStopTypesTheCommaOfTheLocale", true, 2, "12", 2, 0, u'.', {}, "12,", 3, 0},
    {"CommaTypesTheFullStopOfTheLocale", false, 2, "12", 2, 0, u',', {}, "12.", 3, 0},
    {"SeparatorCutsDigitsBeyondThePlaces", true, 2, "12345", 1, 0, u',', {}, "1,23", 2, 0},
    {"SeparatorReplacesWholeSelection", true, 2, "12,34", 0, -1, u',', {}, ",", 1, 0},
    // The minus key toggles the sign and keeps the caret at its digit.
    {"MinusMakesPositiveNegative", true, 2, "150", 1, 0, u'-', {}, "-150", 2, 0},
    {"MinusMakesNegativePositive", true, 2, "-150", 2, 0, u'-', {}, "150", 1, 0},
    {"MinusLeavesZeroAlone", true, 2, "0", 1, 0, u'-', {}, "0", 1, 0},
    {"MinusReplacesWholeSelection", true, 2, "150", 0, -1, u'-', {}, "-", 1, 0},
    // Nothing goes in front of a minus sign.
    {"DigitInFrontOfMinusIsRefused", true, 2, "-5", 0, 0, u'1', {}, "-5", 0, 1},
    {"DigitAfterMinusIsTyped", true, 2, "-5", 1, 0, u'1', {}, "-15", 2, 0},
    // Characters that are not part of a number.
    {"LetterIsRefused", true, 2, "12", 2, 0, u'a', {}, "12", 2, 1},
    {"EnterIsRefused", true, 2, "12", 2, 0, u'\r', {}, "12", 2, 1},
    {"CtrlAIsRefusedAndSelectsNothing", true, 2, "12", 2, 0, u'a', Qt::ControlModifier, "12", 2, 1},
    {"SpaceIsRefused", false, 2, "12", 1, 0, u' ', {}, "12", 1, 1},
    // A key held with Alt (a mnemonic no button took) types nothing either,
    // not even a digit past the decimal places.
    {"AltLetterIsRefused", true, 2, "12", 2, 0, u'a', Qt::AltModifier, "12", 2, 1},
    {"AltDigitAtEndOfFullDecimalsIsRefused", true, 2, "12,34", 5, 0, u'9', Qt::AltModifier, "12,34", 5, 1},
    {"DigitReplacesWholeSelection", true, 2, "12,34", 0, -1, u'5', {}, "5", 1, 0},
};

// The lambda names each instance after its row, so names must be unique and hold only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rules, NumEditKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumEditWindow, ClipboardKeysCopyAndPaste)
{
    LocaleScope locale(brazilianLocale());
    // Ctrl+C copies "12,5" with all four characters selected. The second startWith puts the caret
    // after "7", so Ctrl+V inserts there and gives "712,5".
    startWith(QStringLiteral("12,5"), 0, 4);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    startWith(QStringLiteral("7"), 1);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("712,5"));
}

TEST_F(NumEditWindow, OwnerKeyPressRunsFirstAndMaySwallowOrChange)
{
    LocaleScope locale(brazilianLocale());
    // The hook runs before the filter and gets the key by reference. Here 'x', a refused letter,
    // is turned into 7 and typed, while 5 becomes a null character and is dropped without a beep.
    // So "x5" leaves "7" and no beeps.
    edit->setOnKeyPress([](QObject*, QChar& key) {
        if (key == u'x')
            key = u'7';
        else if (key == u'5')
            key = QChar();
    });
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    startWith(QString(), 0);
    QTest::keyClicks(edit, "x5");
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(NumEditWindow, ValueReadsTheTextBack)
{
    LocaleScope locale(brazilianLocale());
    startWith(QStringLiteral("-0,5"), 0);
    // The value is read back through the locale's comma; an empty text and a lone minus both read
    // as 0.
    EXPECT_DOUBLE_EQ(edit->value(), -0.5);
    edit->setText(QString());
    EXPECT_DOUBLE_EQ(edit->value(), 0);
    edit->setText(QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(edit->value(), 0);
}

TEST_F(NumEditWindow, ShowsSeparatorsUnfocusedAndThePlainNumberFocused)
{
    LocaleScope locale(brazilianLocale());
    // With the two places the box starts with, 12345.678 is rounded to 12345,68. text holds the
    // plain number, and formattedText adds the locale's group separator until
    // setShowSeparator(false).
    edit->setValue(12345.678);
    EXPECT_EQ(edit->text(), QStringLiteral("12345,68"));
    EXPECT_EQ(edit->formattedText(), QStringLiteral("12.345,68"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->formattedText(), QStringLiteral("12345,68"));

    // Focusing shows the plain number, not the grouped one, with all of it selected so typing
    // replaces it.
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("12345,68"));
    EXPECT_EQ(edit->selectedText(), edit->text()) << "focus in selects everything";
}

TEST_F(NumEditWindow, FocusInRewritesThePastedTextAsANumber)
{
    LocaleScope locale(americanLocale());
    // Text set from code skips the key filter. The focus-in rewrites it, keeping the digits and
    // only the first full stop: "1a2.5.5" becomes "12.55".
    edit->setText(QStringLiteral("1a2.5.5"));
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("12.55"));
}

TEST_F(NumEditWindow, DecimalsWriterRoundsTheValueAgain)
{
    LocaleScope locale(americanLocale());
    // 2.675 is shown as 2.68, and with no places as 3. Back at three places it shows 3.000, not
    // 2.675, so each setDecimals rounds the stored value itself, not only its display.
    edit->setValue(2.675);
    EXPECT_EQ(edit->text(), QStringLiteral("2.68"));
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("3.000"));
}

// Leaving the box with the value in or out of [min, max].
struct RangeCase {
    const char* name;
    double min;
    double max;
    double value;
    // True when the value is in range and the focus may leave.
    bool passes;
};

class NumEditRange : public NumEditWindow, public testing::WithParamInterface<RangeCase> {};

TEST_P(NumEditRange, ChecksTheRangeWhenTheFocusLeaves)
{
    const RangeCase& c = GetParam();
    int exits = 0;
    // Counts exits that went through; it must stay at zero when the range check keeps the focus.
    edit->setOnExit([&](QObject*) { ++exits; });
    edit->setMinValue(c.min);
    edit->setMaxValue(c.max);
    edit->setValue(c.value);
    focusEdit();
    // The spy starts after focusing, so only the range check's beep counts.
    QSignalSpy beeps(edit, &TNumEdit::beeped);

    // A refused exit keeps the focus in the box, beeps once and selects the whole text for
    // correcting.
    other->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(edit->hasFocus(), !c.passes);
    EXPECT_EQ(exits, c.passes ? 1 : 0);
    EXPECT_EQ(beeps.count(), c.passes ? 0 : 1);
    if (!c.passes) {
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

// Both limits at 0 mean no check, so -99 passes. Setting one limit leaves the other at 0, and both
// are then checked: min 1 with max 0 refuses 5, and max 10 with min 0 refuses -1.
INSTANTIATE_TEST_SUITE_P(Cases, NumEditRange, testing::Values(
    RangeCase{"NoRangeWhenBothLimitsAreZero", 0, 0, -99, true},
    RangeCase{"InsideTheRange", 1, 10, 5, true},
    RangeCase{"OnTheLimits", 1, 10, 10, true},
    RangeCase{"BelowTheMinimum", 1, 10, 0.5, false},
    RangeCase{"AboveTheMaximum", 1, 10, 10.01, false},
    RangeCase{"MinimumAloneMakesMaximumZero", 1, 0, 5, false},
    RangeCase{"MaximumAloneMakesMinimumZero", 0, 10, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumEditWindow, OutOfRangeHandlerRunsInsteadOfTheBeep)
{
    int calls = 0;
    QObject* sender = nullptr;
    // The handler replaces the beep and gets the box as sender, while the focus still stays in the
    // box.
    edit->setOnOutOfRange([&](QObject* s) { ++calls; sender = s; });
    edit->setMinValue(1);
    edit->setValue(0);
    focusEdit();
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, edit);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_TRUE(edit->hasFocus());

    // Max 10 is set as well, because min 1 with max 0 would refuse 5 too, as the
    // MinimumAloneMakesMaximumZero row shows.
    edit->setValue(5);
    edit->setMaxValue(10);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->hasFocus()) << "once the value is right the focus can leave";
}

TEST_F(NumEditWindow, EnterAndExitEventsFollowTheFocus)
{
    QStringList events;
    edit->setOnEnter([&](QObject*) { events << QStringLiteral("enter"); });
    edit->setOnExit([&](QObject*) { events << QStringLiteral("exit"); });
    // Enter and exit fire on focus changes only: in, out, in gives three events in that order.
    focusEdit();
    other->setFocus(Qt::TabFocusReason);
    focusEdit();
    EXPECT_EQ(events, QStringList({"enter", "exit", "enter"}));
}

TEST_F(NumEditWindow, AClickIntoTheUnfocusedBoxSelectsEverything)
{
    edit->setValue(1234);
    other->setFocus();
    // x = 5 clicks near the left edge of the text. The first click into the unfocused box focuses
    // it and selects everything, so typing replaces the number.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());

    // The second click lands in the already focused box, places the caret and clears the
    // selection.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText()) << "a click in the focused box places the caret";
}

// A value set while another window has the keyboard (the preview's page box
// when its page changes behind a message) is still typed over when the
// keyboard comes back, as it would be had the window stayed active.
TEST_F(NumEditWindow, AValueSetWhileAnotherWindowHasTheKeyboardIsTypedOver)
{
    focusEdit();
    QWidget elsewhere;
    showActive(&elsewhere);
    ASSERT_FALSE(edit->hasFocus());
    // setValue runs while the box has lost the keyboard only because its window is inactive. When
    // the window is active again, the box gets the focus back with the new text selected, so the
    // typed 3 replaces 12 instead of making 123.
    edit->setValue(12);
    showActive(&window);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
}

// Columns of the painted box that hold dark (text) pixels.
std::pair<int, int> inkColumns(QWidget* widget)
{
    // grab paints the widget into a pixmap, so this measures what the screen would show at the
    // current size, font and alignment.
    const QImage image = widget->grab().toImage();
    // first starts at the width and last at -1, so an image without ink returns last < 0, which
    // the callers assert against.
    int first = image.width();
    int last = -1;
    // A 4-pixel margin on each side is skipped so the box's frame is not counted as ink.
    for (int x = 4; x < image.width() - 4; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(NumEditWindow, PaintsTheFormattedNumberInItsAlignment)
{
    // At 180 pixels wide the thirds lie at 60 and 120. Right-aligned ink must start past 120,
    // left-aligned ink must end before 60, and centred ink must sit between the two.
    edit->setFixedWidth(180);
    edit->setValue(7);
    // The focus moves out so the box paints its unfocused, formatted number.
    other->setFocus();

    edit->setTextAlignment(TAlignment::taRightJustify);
    const auto [rightFirst, rightLast] = inkColumns(edit);
    edit->setTextAlignment(TAlignment::taLeftJustify);
    const auto [leftFirst, leftLast] = inkColumns(edit);
    edit->setTextAlignment(TAlignment::taCenter);
    const auto [centreFirst, centreLast] = inkColumns(edit);

    ASSERT_GE(rightLast, 0) << "the unfocused box shows its number";
    EXPECT_GT(rightFirst, 120);
    EXPECT_LT(leftLast, 60);
    EXPECT_GT(centreFirst, leftLast);
    EXPECT_LT(centreLast, rightFirst);
}

// The preview's page box (34 x 24, bold 10 points, centred, separators) on
// a report of a thousand pages and more: the number is drawn whole, as in a
// wide box or smaller and clear of both sides, not cut at both sides.
TEST_F(NumEditWindow, ANumberWiderThanTheBoxIsDrawnWhole)
{
    edit->setTextAlignment(TAlignment::taCenter);
    edit->setShowSeparator(true);
    edit->setDecimals(0);
    QFont bold = edit->font();
    bold.setPointSize(10);
    bold.setBold(true);
    edit->setFont(bold);
    other->setFocus();
    // Each value is drawn first 200 pixels wide as a reference, then at the preview's 34 by 24.
    for (const double page : {7.0, 824.0, 1231.0, 9999.0}) {
        edit->setValue(page);
        edit->setFixedSize(200, 24);
        const auto [wideFirst, wideLast] = inkColumns(edit);
        edit->setFixedSize(34, 24);
        const auto [first, last] = inkColumns(edit);
        ASSERT_GE(last, 0) << page;
        // Equal spans mean the narrow box drew the same ink as the wide one. Otherwise the ink
        // must start after the 4-pixel margin and end before width - 5, which is 29 for 34 pixels,
        // so a number cut at both edges fails both tests.
        const bool asInAWideBox = last - first == wideLast - wideFirst;
        const bool clearOfBothSides = first > 4 && last < edit->width() - 5;
        EXPECT_TRUE(asInAWideBox || clearOfBothSides) << page << ": ink from " << first << " to " << last;
    }
}

} // namespace
