#pragma once
// The visible action at the end of a menu path ("Idades", "20 a 30"), or null.
#include <QAction>
#include <QMenu>
#include <QStringList>

namespace zumbio::test {

inline QAction* MenuItem(QMenu* menu, const QStringList& path) {
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == caption && action->isVisible()) found = action;
    if (!found) return nullptr;
    menu = found->menu();
  }
  return found;
}

}  // namespace zumbio::test
