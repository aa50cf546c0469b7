/*
 * Helpers that drive Qt widgets from tests as a user would. Most work through a QTimer: WhileOpen
 * fires once inside a dialog's modal loop, while PrinterChooser and MessageBoxCloser poll every 20
 * ms for the active modal widget for as long as they live, so each must exist before the call that
 * blocks. LocaleScope keeps the default locale for its lifetime and puts the earlier one back.
 */
#include "WidgetTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace r08::test {

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Only warns, unlike activate, so a window that never becomes active does not by itself fail
    // the test.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
}

WhileOpen::WhileOpen(QDialog& dialog, std::function<void()> act)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    // Using the timer as the context disconnects the lambda when WhileOpen is destroyed; the
    // dialog is held by reference and must outlive the timer.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, &dialog, act = std::move(act)] {
        // A dialog already closed is left alone and acted_ stays false.
        if (!dialog.isVisible())
            return;
        acted_ = true;
        act();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.reject();
        }
    });
    timer_.start();
}

void activate(QDialog& dialog)
{
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog))
        ADD_FAILURE() << "the dialog did not become active";
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // Printable ASCII goes through keyClick; anything else, such as 'ã', is sent as
        // Key_unknown carrying the character as its text.
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

bool choosePrinter(QPrintDialog& dialog, const QString& printer)
{
    // The list of Qt's print dialog (its form names it "printers").
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!list)
        return false;
    QTest::keyClick(list, Qt::Key_Home);
    // Home first makes the search start at the top, and the bound stops it after count moves: with
    // three entries and no match, three Down presses, then false.
    for (int moves = 0; list->currentText() != printer && moves < list->count(); ++moves)
        QTest::keyClick(list, Qt::Key_Down);
    if (list->currentText() != printer)
        return false;
    QTest::keyClick(list, Qt::Key_Return);
    return true;
}

PrinterChooser::PrinterChooser(const QString& printer)
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, printer] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++asked_;
        if (!choosePrinter(*dialog, printer)) {
            ADD_FAILURE() << "the print dialog does not list " << printer.toStdString();
            dialog->reject();
        }
    });
    timer_.start();
}

// previous_ copies the default locale before it is replaced.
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
    // The text is taken before done() closes the box, whatever its buttons are.
    texts_ << box->text();
    box->done(QMessageBox::Ok);
}

} // namespace r08::test
