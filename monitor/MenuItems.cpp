/*
 * Creates named menus and menu items so that each one can be found later by its objectName.
 */
#include "monitor/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace monitor {

QMenu* addMenu(QWidget& parent, const char* name, const QString& caption) {
    QMenu* m = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(&parent)) {
        m = bar->addMenu(caption);
    } else {
        // A parent that is not a menu bar must be a QMenu, because it is cast here without a
        // check.
        m = static_cast<QMenu&>(parent).addMenu(caption);
    }
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

}  // namespace monitor
