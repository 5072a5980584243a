/*
 * Keeps the tails of two menus in step with their room-entry files. The constructor records how
 * many actions each menu already holds, and Rebuild deletes everything after that count and
 * appends one action per loaded entry. Entries with a known server code get an icon and call
 * Choose, which sets the connector's service and node. Choose then enters at once for a visitor
 * login, or brings the connector forward to its subscriber page.
 */
#include "frame/FavouritesMenu.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>

#include "base/LogLine.h"
#include "frame/TMainForm.h"
#include "text/Utilities.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {

// The head sizes are counted here, so the fixed items must already be in the menus. Anything added
// later is treated as an entry and deleted on rebuild.
FavouritesMenus::FavouritesMenus(TMainForm& frame, QMenu* favourites, QMenu* history)
    : QObject(&frame),
      frame_(frame),
      favourites_(favourites),
      history_(history),
      favouritesHead_(int(favourites->actions().size())),
      historyHead_(int(history->actions().size())) {}

void FavouritesMenus::RebuildFavourites() { Rebuild(favourites_, favouritesHead_, FavouritesFile()); }

void FavouritesMenus::RebuildHistory() { Rebuild(history_, historyHead_, HistoryFile()); }

// The action list is copied before removal, so the indices stay valid. delete is needed because
// removeAction does not destroy the action.
void FavouritesMenus::Rebuild(QMenu* menu, int headSize, const QString& file) {
  const QList<QAction*> actions = menu->actions();
  for (qsizetype i = headSize; i < actions.size(); ++i) {
    menu->removeAction(actions[i]);
    delete actions[i];
  }
  // A missing file silently leaves the menu with only its head. An unreadable file is logged.
  if (!QFile::exists(file)) return;
  const auto entries = LoadRoomEntries(file);
  if (!entries) {
    LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível ler o arquivo ") + QFileInfo(file).fileName());
    return;
  }
  for (const SavedRoom& entry : *entries) {
    auto* item = new QAction(EscapeMnemonics(entry.caption), menu);
    item->setData(entry.node);
    menu->addAction(item);
    if (entry.server < 0) continue;  // unknown server code: shown, no picture, no action
    item->setIcon(ServerIcon(entry.server));
    connect(item, &QAction::triggered, this, [this, entry] { Choose(entry); });
  }
}

void FavouritesMenus::Choose(const SavedRoom& entry) {
  TfConector* connector = frame_.Connector();
  if (!connector || entry.server < 0) return;
  connector->SetService(ServerKindFromInt(entry.server));
  // The node text goes through toInt, which gives 0 for text that is not a number.
  connector->NodeIdBox()->setValue(entry.node.toInt());
  if (connector->Login().VisitorLogin()) {
    connector->EnterRoom();
    return;
  }
  frame_.BringConnectorToFront();
  connector->ShowSubscriberPage();
}

void FavouritesMenus::SetCandidate(const FavouriteCandidate& room) {
  candidate_ = room;
  // Every '&' is stripped from the name. For example, "Rock & Pop" becomes "Rock  Pop".
  candidate_.name.remove(u'&');
}

}  // namespace zumbio
