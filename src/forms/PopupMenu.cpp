/*
 * Makes a menu the control's right-click menu and adds each of its actions to the control, so
 * their shortcuts work while the control or any child has focus.
 */
#include "PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace r08 {

void attachPopupMenu(QWidget* control, QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        control->addAction(action);
    }
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
}

} // namespace r08
