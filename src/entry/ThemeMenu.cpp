/*
 * Builds a theme popup menu from a room-menu tree. FillThemeMenu puts the tree's hidden children
 * under the submenu of the menu's first item, adds the visible items to the menu itself through
 * the recursive AddItems, and then hides that first item. Only leaves whose kind maps to a theme
 * mode get a handler that calls choose.
 */
#include "entry/ThemeMenu.h"

#include <QMenu>

namespace zumbio {
namespace {

// The count includes every entry created, submenus and their contents alike. For example, a parent
// with two leaf children counts 3.
int AddItems(QMenu* menu, const std::vector<RoomMenuItem>& items, const ChooseTheme& choose) {
  int added = 0;
  for (const RoomMenuItem& item : items) {
    ++added;
    if (!item.children.empty()) {
      // A parent only opens its submenu, whatever its kind.
      QMenu* sub = menu->addMenu(item.caption);
      sub->menuAction()->setData(item.tag);
      added += AddItems(sub, item.children, choose);
      continue;
    }
    QAction* action = menu->addAction(item.caption);
    action->setData(item.tag);
    const std::optional<ServerKind> mode = ThemeModeOfKind(item.kind);
    if (!mode) continue;
    // An empty tag becomes "0" in the choice, while the action's data keeps the raw tag.
    const ThemeChoice choice{*mode, item.tag.isEmpty() ? QStringLiteral("0") : item.tag, item.caption};
    QObject::connect(action, &QAction::triggered, menu, [choose, choice] { choose(choice); });
  }
  return added;
}

}  // namespace

void AddThemeMenuPlaceholder(QMenu* menu) { menu->addMenu(QStringLiteral("Favoritos")); }

int FillThemeMenu(QMenu* menu, const RoomMenu& tree, const ChooseTheme& choose) {
  QAction* placeholder = menu->actions().value(0);
  int added = 0;
  // Hidden children are added only when the first action exists and owns a submenu.
  if (placeholder && placeholder->menu()) added += AddItems(placeholder->menu(), tree.hidden.children, choose);
  added += AddItems(menu, tree.items, choose);
  if (placeholder) placeholder->setVisible(false);
  return added;
}

}  // namespace zumbio
