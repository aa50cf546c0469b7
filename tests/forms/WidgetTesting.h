#pragma once

#include <QLocale>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;
class QPrintDialog;
class QWidget;

namespace r08::test {

// Shows a window and waits until it is the active window, so that focus
// changes and key presses reach it as they would on a desktop.
void showActive(QWidget* window);

// Acts on a modal dialog from inside its modal loop, once it is on screen:
// arm it before the call that opens the dialog. An action that leaves the
// dialog open fails the test and cancels the dialog, so that no test can
// hang on it; a dialog that closed before its loop ran is left alone.
class WhileOpen {
public:
    WhileOpen(QDialog& dialog, std::function<void()> act);
    // Whether the dialog was on screen when the action was due.
    bool acted() const { return acted_; }

private:
    QTimer timer_;
    bool acted_ = false;
};

// Makes a dialog the active window, so that its shortcuts take keys.
void activate(QDialog& dialog);

// Types text into the focused widget of a window, one key at a time;
// characters outside ASCII go as plain key events with that text.
void typeText(QWidget* widget, const QString& text);

// Chooses a printer in Qt's print dialog as a user does, with keys: Home
// and Down in the printer list until it shows the printer, then Enter, which
// prints. Returns false, leaving the dialog open, when the list does not
// hold the printer.
bool choosePrinter(QPrintDialog& dialog, const QString& printer);

// Waits, while alive, for Qt's print dialog to open, and chooses the
// printer in it (choosePrinter). A dialog whose list lacks the printer is
// cancelled, and the test fails.
class PrinterChooser {
public:
    explicit PrinterChooser(const QString& printer);

    // How many dialogs it answered.
    int asked() const { return asked_; }

private:
    QTimer timer_;
    int asked_ = 0;
};

// Sets the process-wide locale for the life of the object.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale);
    ~LocaleScope();

private:
    QLocale previous_;
};

QLocale brazilianLocale();
QLocale americanLocale();

// Watches for modal message boxes while alive, notes their texts and
// closes each with its default button.
class MessageBoxCloser {
public:
    MessageBoxCloser();
    ~MessageBoxCloser();

    const QStringList& texts() const { return texts_; }

private:
    void closeOpenBox();

    QTimer timer_;
    QStringList texts_;
};

} // namespace r08::test
