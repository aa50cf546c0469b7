/*
 * Binds a menu to a control both as the popup its right click opens and as the source of shortcuts
 * added to that control.
 */
#include "PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace r08 {

void attachPopupMenu(QWidget* control, QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        // This context limits each shortcut to while the focus is in the control or one of its
        // children.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        control->addAction(action);
    }
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as the context object, the connection ends when the menu is destroyed.
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

} // namespace r08
