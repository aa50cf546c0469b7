/*
 * Turns a Qt key press into the single character that the windows' key-press handlers expect,
 * mapping editing keys and Ctrl+letter to control codes.
 */
#include "KeyCharacter.h"

#include <QKeyEvent>

namespace r08 {

namespace {

// Control codes below 0x20 and DEL count as typing nothing.
bool isPrintable(QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7f; }

} // namespace

QChar keyCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Alt is checked first, so Alt+Enter and Alt+letter type nothing.
    if (mods & Qt::AltModifier)
        return QChar(key::kNone);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(mods & Qt::ControlModifier ? key::kLineFeed : key::kEnter);
    case Qt::Key_Backspace:
        return QChar(key::kBackspace);
    case Qt::Key_Tab:
        return QChar(key::kTab);
    case Qt::Key_Escape:
        return QChar(key::kEscape);
    default:
        break;
    }
    if ((mods & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QChar(char16_t(event.key() - Qt::Key_A + 1));
    if (mods & Qt::ControlModifier)
        return QChar(key::kNone);
    const QString text = event.text();
    if (text.isEmpty() || !isPrintable(text.at(0)))
        return QChar(key::kNone);
    return text.at(0);
}

} // namespace r08
