#pragma once
// What the main frame offers the windows that live in it, and what it asks of
// them. Later windows get a FrameServices& when they are created instead of
// reaching for a global; the frame finds its room and video windows through
// the FrameChild interface of their contents.
#include <QList>
#include <QString>

#include "base/ServerKind.h"

class QMdiSubWindow;
class QWidget;

namespace zumbio {

class ProgramLists;
class TfConector;

enum class ChildKind { Other, Connector, Log, Room, Video, Radio, Search, Spy };

// Implemented by the content widget of every child window the frame must know.
class FrameChild {
 public:
  virtual ~FrameChild() = default;
  virtual ChildKind Kind() const = 0;
};

// What a room window does when the whole program changes state.
class RoomChild : public FrameChild {
 public:
  ChildKind Kind() const override { return ChildKind::Room; }
  virtual void SetIdleAway(bool away) = 0;  // the user went idle / came back
  virtual void SetBossAway(bool away) = 0;  // the boss key hid / showed the program
  virtual void RefreshUserList() = 0;       // friend or black list edited
  virtual void EditIgnoreList() = 0;        // the frame's "Lista de Ignorados" for the active room
};

// The frame's commands that the windows in it run; each does what the
// frame's menu entry of the same name does ("/sys" hides the program to the
// notification area).
enum class FrameCommand {
  Connector, Search, Player, Radio, Converter, Preferences, StatusBar, HideToTray, Friends, Black, AntiSpam
};

// A room offered as a favourite: server 0 UOL, 1 BOL, 2 classic; the name
// as the favourites manager shows it; the NodeID.
struct FavouriteCandidate {
  int server = 0;
  QString name;
  QString node;
};

class FrameServices {
 public:
  virtual ~FrameServices() = default;

  virtual ProgramLists& Lists() = 0;
  // The lists changed in an editor: open rooms redraw their friend and black marks.
  virtual void ListsEdited() = 0;

  // Makes the widget a child window of the frame (with a task-strip button).
  virtual QMdiSubWindow* AddChild(QWidget* content) = 0;
  // The next child added shows the server's picture on its task-strip button.
  virtual void MarkNextChildServer(int server) = 0;

  // "Adicionar aos Favoritos" of the room list, the search and a room's body
  // menu: the frame keeps the room as its favourite candidate ("&" removed
  // from the name) and, once the caller has returned, opens the favourites
  // manager prefilled with it.
  virtual void OfferFavourite(const FavouriteCandidate& room) = 0;
  // "historico.zmb" was written (a room recorded on joining): the frame's
  // "Histórico" menu is rebuilt from it.
  virtual void HistoryChanged() = 0;

  virtual QList<RoomChild*> Rooms() const = 0;
  virtual int CountChildren(ChildKind kind) const = 0;

  // Whether the command's window is part of the program yet; a button that
  // only runs a command without one is switched off.
  virtual bool Offers(FrameCommand command) const = 0;
  // Runs the command; one whose window is still to come says so in one log line.
  virtual void Run(FrameCommand command) = 0;

  // Whether the boss key hid the program (no popups then).
  virtual bool BossHidden() const = 0;

  // The connector, which enters rooms for the windows that offer them (spy,
  // search, room list); null before it exists.
  virtual TfConector* Connector() const = 0;
};

}  // namespace zumbio
