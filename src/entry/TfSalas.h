#pragma once
// The room list: the chat service's rooms by theme, with the number of
// people in each and its NodeID; a room is entered, spied on or kept as a
// favourite from here. It lives docked in the connector's first middle page.
//
// A theme is chosen from the "UOL" and "BOL" menus (built at start-up from
// "uol.zmb" and "bol.zmb"); its listing page is fetched by a room-list
// worker, which carries the listing mode it was asked for, so that each
// answer reaches the reader of its own kind. Each row keeps the kind of the
// listing it came from, and entering or spying uses that kind.
#include <QWidget>
#include <functional>

#include "entry/RoomList.h"
#include "entry/RoomListEngine.h"
#include "entry/ThemeMenu.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zumbio {

// What the room list asks of the windows around it.
struct RoomListActions {
  std::function<void(ServerKind kind, const QString& nodeId)> enter;
  // Null while no spy window can be opened: the spy commands stay off.
  std::function<void(ServerKind kind, const QString& nodeId, const QString& caption)> spy;
  std::function<void(ServerKind kind, const QString& name, const QString& nodeId)> favourite;
};

class TfSalas : public QWidget {
  Q_OBJECT
 public:
  enum Column { ColumnName = 0, ColumnPeople = 1, ColumnNodeId = 2 };

  explicit TfSalas(RoomListActions actions, QWidget* parent = nullptr);

  // Start-up: fills the "UOL" and "BOL" menus from the program folder's
  // "uol.zmb" and "bol.zmb".
  void LoadThemeMenus();

  // The menu and button commands.
  void ChooseTheme(const ThemeChoice& theme);
  void Refresh();  // "Atualizar"
  void EnterSelected();
  void SpySelected();
  void AddSelectedToFavourites();

  // A listing page arrived, fetched for `mode`.
  void ShowListing(ServerKind mode, const QString& page);

  RoomListEngine& Engine() { return engine_; }
  bool ThemeChosen() const { return themeChosen_; }
  const ThemeChoice& Theme() const { return theme_; }
  // The kind of the listing a row came from.
  static ServerKind RowMode(const QTreeWidgetItem* row);

  QMenu* UolMenu() const { return pmChatUOL; }
  QMenu* BolMenu() const { return pmChatBOL; }
  QTreeWidget* List() const { return lvSalas; }
  QLabel* Header() const { return lbTema; }
  QAction* RefreshAction() const { return fbAtualizar; }
  QToolButton* EnterButton() const { return fbEntrar; }
  QToolButton* SpyButton() const { return fbEspiar; }
  QMenu* ContextMenu() const { return pmSalas; }

 signals:
  // A listing has been read and shown (after its log lines).
  void listingShown(ServerKind mode, int rows);

 private:
  void BuildToolBar();
  void BuildList();
  void Fetch();
  void SelectionChanged();
  void PrepareContextMenu();
  QTreeWidgetItem* SelectedRow() const;

  RoomListActions actions_;
  RoomListEngine engine_;
  ThemeChoice theme_;
  bool themeChosen_ = false;

  QMenu* pmChatUOL;
  QMenu* pmChatBOL;
  QAction* fbAtualizar;
  QToolButton* fbEspiar;
  QToolButton* fbEntrar;
  QLabel* lbTema;
  QTreeWidget* lvSalas;
  QMenu* pmSalas;
  QAction *miEntrar, *miEspiar, *miFavoritos;
};

}  // namespace zumbio
