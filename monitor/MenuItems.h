#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace monitor {

// A menu under a menu bar or another menu; the menu and its action carry `name`.
QMenu* addMenu(QWidget& parent, const char* name, const QString& caption);
// An item whose objectName is its menu name.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool checkable = false);

}  // namespace monitor
