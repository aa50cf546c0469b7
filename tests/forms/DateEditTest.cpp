// The date box's calendar, as a user drops it down with Alt+Down: it names
// months and week days in the module's language whatever the machine's,
// Enter writes the chosen day into the box and Esc leaves the box as it was.
#include "DateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace r08;

namespace {

// Drops the calendar down from the box and hands it to `act` while it is
// open.
void withCalendar(TDateEdit& box, const std::function<void(QCalendarWidget&)>& act)
{
    QTest::keyClick(box.lineEdit(), Qt::Key_Down, Qt::AltModifier);
    auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    ASSERT_NE(calendar, nullptr) << "Alt+Down drops the calendar down";
    act(*calendar);
}

} // namespace

TEST(DateEdit, TheCalendarSpeaksPortugueseEnterWritesTheDayAndEscLeavesTheBox)
{
    struct Case {
        const char* what;
        Qt::Key key;
        QString box;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, QStringLiteral("11/05/2024")},
        {"Esc", Qt::Key_Escape, QStringLiteral("10/05/2024")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDateEdit box;
        box.show();
        box.setText(QStringLiteral("10/05/2024"));
        box.lineEdit()->setFocus();
        withCalendar(box, [&](QCalendarWidget& calendar) {
            EXPECT_EQ(calendar.locale().language(), QLocale::Portuguese);
            const auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            ASSERT_NE(month, nullptr);
            EXPECT_EQ(month->text(), QStringLiteral("maio"));
            EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Sunday);
            EXPECT_EQ(calendar.selectedDate(), QDate(2024, 5, 10));
            QWidget* days = QApplication::focusWidget();
            QTest::keyClick(days ? days : &calendar, Qt::Key_Right);
            QTest::keyClick(days ? days : &calendar, c.key);
        });
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the calendar closes";
        EXPECT_EQ(box.displayText(), c.box);
    }
}
