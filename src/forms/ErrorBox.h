#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace r08 {

// What becomes of an error that an event handler raises: a window's event
// handlers run inside Qt's event loop, which must not be unwound by an
// exception, so each handler entry point runs its body through
// runEventHandler and the error ends in the error box there.

// The text shown for an error: the message it carries.
QString errorMessage(const std::exception_ptr& error);

// The modal error box: the error's message, an error icon, one OK button.
void showErrorBox(QWidget* parent, const QString& message);
void showErrorBox(QWidget* parent, const std::exception_ptr& error);

// Runs handler; an error it raises is shown in the error box over window.
// Returns false when the handler failed.
bool runEventHandler(QWidget* window, const std::function<void()>& handler);

} // namespace r08
