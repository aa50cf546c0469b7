#pragma once

#include <QChar>
#include <QObject>

#include <functional>

namespace r08 {

// Handlers that a window binds to the events of its controls. The sender is
// the control (or window) that raised the event.
using TNotifyEvent = std::function<void(QObject* Sender)>;
// Key down: Key is the Qt key code, by reference so that a handler can
// consume it by setting it to 0.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Key press: Key is the character typed, by reference so that a handler can
// change it or swallow it by setting it to the null character.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

} // namespace r08
