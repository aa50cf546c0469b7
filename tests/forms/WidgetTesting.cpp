#include "WidgetTesting.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

namespace r08::test {

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

LocaleScope::LocaleScope(const QLocale& locale) : previous_(QLocale())
{
    QLocale::setDefault(locale);
}

LocaleScope::~LocaleScope() { QLocale::setDefault(previous_); }

QLocale brazilianLocale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

QLocale americanLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

MessageBoxCloser::MessageBoxCloser()
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
    timer_.start();
}

MessageBoxCloser::~MessageBoxCloser() { timer_.stop(); }

void MessageBoxCloser::closeOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    texts_ << box->text();
    box->done(QMessageBox::Ok);
}

} // namespace r08::test
