#pragma once
// The popup-menu builder: fills a theme menu of the room list from the tree
// of a room-menu file ("uol.zmb", "bol.zmb"). Each theme item carries its
// theme number and its kind; an item of kind "uol", "bol" or "old" chooses
// that theme when clicked, any other item only holds its submenu.
//
// The menu is designed with a first item, the placeholder "Favoritos", that
// receives the level-0 entries and is hidden once the menu is built.
#include <QString>
#include <functional>
#include <optional>

#include "datafiles/RoomMenuFile.h"
#include "entry/RoomList.h"

class QMenu;

namespace zumbio {

struct ThemeChoice {
  ServerKind mode = ServerKind::Uol;
  QString nodeId;   // the item's tag; "0" when it has none
  QString caption;  // the item's caption as the menu shows it
};
using ChooseTheme = std::function<void(const ThemeChoice&)>;

// Adds the placeholder "Favoritos" to an empty menu (as designed).
void AddThemeMenuPlaceholder(QMenu* menu);

// Fills the menu (which holds its placeholder) from the tree and hides the
// placeholder. Returns the number of entries added.
int FillThemeMenu(QMenu* menu, const RoomMenu& tree, const ChooseTheme& choose);

}  // namespace zumbio
