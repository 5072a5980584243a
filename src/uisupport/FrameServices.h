#pragma once
// The one way the windows that live in the main frame (rooms, spy, search,
// the connector; later the player, radio and video windows) reach it, and
// what it asks of them. A window gets a FrameServices& when it is created
// instead of reaching for a global or for the frame's class; the frame finds
// its children through the FrameChild interface of their contents.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include "base/NowPlayingSource.h"
#include "base/ServerKind.h"

class QMdiSubWindow;
class QWidget;

namespace zumbio {

class ProgramLists;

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
  // The media player opened or closed: the room's MIDI buttons show only
  // while it exists.
  virtual void ShowMidiButtons(bool show) = 0;
  // The player's "Enviar essa midi na sala atual": the text goes into the
  // composer, for the user to send.
  virtual void SetComposerText(const QString& text) = 0;
  // The player started or stopped playing: "Pause" or "Play" shows.
  virtual void ShowPlayerPlaying(bool playing) = 0;
  // The now-playing relay has a new title of the source: the room announces
  // it when its item of that source is checked.
  virtual void AnnounceNowPlaying(NowPlayingSource source, const QString& title) = 0;
  // The frame's "Fila de Midis" for the active room: its MIDI queue panel shows.
  virtual void ShowMidiQueue() = 0;
};

// The connector as the windows that offer rooms use it: it enters rooms for
// them.
class RoomEntering {
 public:
  virtual ~RoomEntering() = default;
  // Service and NodeID set, then the connector's own entry ("Entrar"),
  // subscriber login first when it is asked for.
  virtual void EnterRoom(ServerKind kind, const QString& nodeId) = 0;
  // Service and NodeID set, then the room's entry page fetched at once.
  virtual void FetchEntryPage(ServerKind kind, const QString& nodeId) = 0;
  // Nick, service and NodeID set, then the entry, as EnterRoom ("Entrar de
  // novo" of a room whose stream ended).
  virtual void EnterRoomAs(ServerKind kind, const QString& nodeId, const QString& nick) = 0;
};

// The frame's commands that the windows in it run; each does what the
// frame's menu entry of the same name does ("Connector" brings the connector
// to the front, "HideToTray" hides the program to the notification area).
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

// What rooms read of the media player: whether its window exists (it names
// itself in MIDI links and shows the rooms' MIDI buttons) and whether it
// plays (the rooms show "Pause" instead of "Play"). Nothing exists until the
// player does.
struct PlayerState {
  bool open = false;
  bool playing = false;
};

// What the rooms' MIDI buttons and player menu ask of the player; nothing
// happens while it does not exist, except that "Close" is then a no-op too.
enum class PlayerCommand { Previous, PlayPause, Next, Stop, Close };

// A video window for a room: a private video room or a page the room's
// body opened. The address is loaded, or, when a form is given, the form is
// posted to it (application/x-www-form-urlencoded). It is a child window of
// the frame, or a window of its own when `separate` (the room's
// "Privativa_Janela").
struct VideoWindowRequest {
  QUrl address;
  QByteArray form;
  bool separate = false;
};

class FrameServices {
 public:
  virtual ~FrameServices() = default;

  // The program-wide lists (spam words, friends, black list, phrases, corrector).
  virtual ProgramLists& Lists() = 0;
  // The lists changed in an editor: open rooms redraw their friend and black marks.
  virtual void ListsEdited() = 0;

  // Makes the widget a child window of the frame (with a task-strip button).
  virtual QMdiSubWindow* AddChild(QWidget* content) = 0;
  // The next child added shows the server's picture on its task-strip button.
  virtual void MarkNextChildServer(int server) = 0;
  virtual QList<RoomChild*> Rooms() const = 0;
  virtual int CountChildren(ChildKind kind) const = 0;
  // A message arrived in the room shown by `content` (one for the user when
  // `forUser`): counted as unread while that room is not in front.
  virtual void MessageArrived(QWidget* content, bool forUser) = 0;

  // "Adicionar aos Favoritos" of the room list, the search and a room's body
  // menu: the frame keeps the room as its favourite candidate ("&" removed
  // from the name) and, once the caller has returned, opens the favourites
  // manager prefilled with it.
  virtual void OfferFavourite(const FavouriteCandidate& room) = 0;
  // "historico.zmb" was written (a room recorded on joining): the frame's
  // "Histórico" menu is rebuilt from it.
  virtual void HistoryChanged() = 0;

  // Whether the command's window is part of the program yet; a button that
  // only runs a command without one is switched off.
  virtual bool Offers(FrameCommand command) const = 0;
  // Runs the command; one whose window is still to come says so in one log line.
  virtual void Run(FrameCommand command) = 0;
  // The converter window to the front (made when there is none) with the
  // text in its input, as the connector's nick menu "Conversor" opens it.
  virtual QMdiSubWindow* OpenConverter(const QString& text) = 0;

  // Whether the boss key hid the program (no popups then).
  virtual bool BossHidden() const = 0;
  virtual PlayerState Player() const = 0;
  virtual void RunPlayer(PlayerCommand command) = 0;
  // A room's MIDI link (clicked, or rendered with "Permitir midi" down): the
  // player is created when it does not exist (on its room-links page) and
  // takes the link (TfPlayer::AddRoomMusic).
  virtual void AddRoomMusic(const QString& room, const QString& sender, const QString& link,
                            const QString& recipient) = 0;
  // A room's "Winamp" item switched: the frame polls the other desktop
  // player for all rooms, or stops.
  virtual void SetOtherPlayerPoll(bool on) = 0;
  // The last title the relay handed to the rooms from the source (a room
  // created later does not announce that one again); empty when none.
  virtual QString NowPlayingTitle(NowPlayingSource source) const = 0;

  // The connector, which enters rooms for the windows that offer them (spy,
  // search); null before it exists.
  virtual RoomEntering* Connector() const = 0;

  // The media windows a room opens: the video player, brought to the front
  // (or made) and given a video link; a video window; the microblog window on
  // a tweet address (modal).
  virtual void PlayVideo(const QString& link) = 0;
  virtual void OpenVideoWindow(const VideoWindowRequest& request) = 0;
  virtual void OpenMicroblog(const QUrl& address) = 0;
};

}  // namespace zumbio
