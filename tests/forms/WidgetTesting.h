#pragma once

#include <QLocale>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace r08::test {

// Shows a window and waits until it is the active window, so that focus
// changes and key presses reach it as they would on a desktop.
void showActive(QWidget* window);

// Types text into the focused widget of a window, one key at a time;
// characters outside ASCII go as plain key events with that text.
void typeText(QWidget* widget, const QString& text);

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
