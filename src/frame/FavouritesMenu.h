#pragma once
// The main frame's "Favoritos" and "Histórico" menus: one entry per line of
// "favoritos.zmb" and "historico.zmb" after the menu's fixed head, rebuilt
// whenever a file changes. Choosing an entry hands its room to the
// connector: a visitor enters at once, a UOL-account subscriber first sees
// the connector's subscriber page to review nick and colour. An entry with
// an unknown server code is shown and does nothing.
//
// Both files are edited in the list editor (the managers); the favourites
// manager opens prefilled with the frame's favourite candidate.
#include <QObject>

#include "datafiles/RoomEntryFile.h"
#include "uisupport/FrameServices.h"

class QMenu;

namespace zumbio {

class TMainForm;

class FavouritesMenus : public QObject {
  Q_OBJECT
 public:
  // The menus hold their fixed heads ("Gerenciar Favoritos" and a
  // separator; "Gerenciar Histórico", "Abrir Pasta de Logs..." and a
  // separator); everything after the head belongs to the entries.
  FavouritesMenus(TMainForm& frame, QMenu* favourites, QMenu* history);

  void RebuildFavourites();
  void RebuildHistory();

  // What a click on an entry does.
  void Choose(const SavedRoom& entry);

  const FavouriteCandidate& Candidate() const { return candidate_; }
  void SetCandidate(const FavouriteCandidate& room);

 private:
  void Rebuild(QMenu* menu, int headSize, const QString& file);

  TMainForm& frame_;
  QMenu* favourites_;
  QMenu* history_;
  int favouritesHead_, historyHead_;
  FavouriteCandidate candidate_;
};

}  // namespace zumbio
