#pragma once
// The people side of one room visit: the user list rebuilt from each
// participant text, this room's ignore lists kept in step with the
// service's, the hidden senders, the spam and flood filters with their
// flood window, friends-only mode and the commands that change the lists.
// What shows goes to the RoomView; messages and the service's commands
// leave through the session, whose state (nicks, closing) it reads; the
// target tabs follow the list.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "room/FloodTracker.h"
#include "room/RoomSession.h"
#include "room/RoomView.h"
#include "room/TargetTabs.h"
#include "room/UserList.h"

namespace zumbio {

class ProgramLists;

// Step 3 of the dispatch: what the filters decide about a sender.
enum class SenderFilter {
  Show,     // goes on
  Hidden,   // ignored or black-listed: not shown; only the flood window restarts
  Dropped,  // friends-only mode: nothing at all
};

// The check marks of the "Ignore" submenu, from the settings at creation.
struct FilterSwitches {
  bool flood = true;        // "Flood"
  bool spam = true;         // "Spam"
  bool replyFlood = false;  // "Auto resposta - Flood"
  bool replySpam = false;   // "Auto resposta - Spam"
  bool replyOnIgnore = false;  // "Enviar mensagem ao ignorar"
};

class RoomPeople {
 public:
  RoomPeople(RoomView& view, RoomSession& session, TargetTabs& targets, ProgramLists& lists);
  RoomPeople(const RoomPeople&) = delete;
  RoomPeople& operator=(const RoomPeople&) = delete;

  // A participant text (or LastListText again): the whole refresh of the list.
  void RefreshUserList(const QString& participants);
  void RefreshUserList() { RefreshUserList(LastListText); }
  const UserList& List() const { return list_; }

  // The dispatch's steps. Hidden senders (step 3); spam after rendering,
  // given the rendered entry (true when it was spam); flood; the window.
  SenderFilter FilterSender(const RoomEvent& event) const;
  bool CheckSpam(const RoomEvent& event, const QString& entryHtml);
  void CheckFlood(const RoomEvent& event);
  void RestartFloodWindow();

  // The commands of the list and body menus, for the nick the menu shows.
  void ToggleIgnore(const QString& nick);
  void AddToBlackList(const QString& nick);
  void AddToFriends(const QString& nick);
  void SetFriendsOnly(bool on);
  // The ignore list edited in the list editor (which told the service itself);
  // the nicks taken off count as stopped being ignored.
  void SetIgnoredNicks(const QStringList& nicks);

  // Tells the service and keeps IgnoredNicks in step.
  void SetServerIgnore(const QString& nick, bool ignore);

  bool IsIgnored(const QString& nick) const;
  bool IsFriend(const QString& nick) const;
  bool IsBlackListed(const QString& nick) const;
  // What the target tabs need to draw and keep their tabs.
  TargetTabs::Room TabRoom() const;

  // "Todos", the user, then the others, from the last participant text.
  QStringList PresentNicks;
  // This room's ignore list, and the nicks the user stopped ignoring (the
  // service synchronisation leaves them).
  QStringList IgnoredNicks, UnignoredNicks;
  bool FriendsOnly = false;
  bool FirstListUpdate = true;
  QString LastListText;
  FilterSwitches Switches;
  FloodTracker Flood;
  // Runs from each message on ("IgnoreInterval" seconds); when it ends, the
  // flood tracker forgets the last sender.
  QTimer FloodWindow;

 private:
  UserMarks Marks() const;
  bool Exempt(const RoomEvent& event) const;  // own, ignored, friend or black-listed
  void SyncServiceIgnores(const QStringList& serviceIgnored);
  void FollowTarget(const QString& currentTarget);
  void Reply(const QString& nick, const QString& text, bool reserved);

  RoomView& view_;
  RoomSession& session_;
  TargetTabs& targets_;
  ProgramLists& lists_;
  UserList list_;
};

}  // namespace zumbio
