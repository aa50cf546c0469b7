#pragma once

#include <QKeySequence>

class QAction;
class QMenu;
class QString;
class QWidget;

namespace r08 {

// Makes menu the popup menu of control: a right click opens it there, and
// its shortcuts work while the focus is in the control or any control inside
// it (a window's own popup menu thus works anywhere in the window).
void attachPopupMenu(QWidget* control, QMenu* menu);

// Adds an item with its object name, caption and shortcut to a menu.
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});

} // namespace r08
