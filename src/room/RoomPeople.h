#pragma once
// The people side of one room visit: the user list rebuilt from each
// participant text, this room's ignore lists kept in step with the
// service's, the hidden senders, the spam and flood filters, friends-only
// mode and the commands that change the lists. What belongs to a window
// (notices, the list view, boxes, the frame) is asked of a PeopleHost; the
// room's state (nicks, tokens, closing) is the session's and the target tabs
// are the window's model.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "room/FloodTracker.h"
#include "room/RoomSession.h"
#include "room/TargetTabs.h"
#include "room/UserList.h"

class QTimer;

namespace zumbio {

class ProgramLists;

class PeopleHost {
 public:
  virtual ~PeopleHost() = default;
  virtual void ShowNotice(const QString& html) = 0;
  virtual void SendRoomMessage(const RoomMessage& message) = 0;
  // An ignore command for the service (its form body), posted like a message.
  virtual void PostServiceCommand(const QString& body) = 0;
  // The list model changed: the view mirrors it and the counter.
  virtual void UserListChanged() {}
  // No entry is the current target any more: the view selects this one (the user's).
  virtual void SelectEntry(const QString&) {}
  // The target tabs model changed.
  virtual void TargetsChanged() {}
  // The friend or black list changed: every open room rebuilds its list.
  virtual void ProgramListsChanged() {}
  // "Enviar mensagem ao ignorar": the reason typed, or nothing when cancelled.
  virtual std::optional<QString> AskIgnoreReason(const QString&) { return std::nullopt; }
  // A message box that refuses a command.
  virtual void Refuse(const QString&) {}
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
  // The flood window is the window's timer tAutoIgnore; its interval is set
  // from "IgnoreInterval" here.
  RoomPeople(PeopleHost& host, RoomSession& session, TargetTabs& targets, ProgramLists& lists, QTimer& floodWindow);
  ~RoomPeople();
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

  // The session's: this room's ignore list, and the nicks the user stopped
  // ignoring (the service synchronisation leaves them).
  QStringList& IgnoredNicks;
  QStringList& UnignoredNicks;
  bool FriendsOnly = false;
  bool FirstListUpdate = true;
  QString LastListText;
  FilterSwitches Switches;
  FloodTracker Flood;

 private:
  UserMarks Marks() const;
  bool Exempt(const RoomEvent& event) const;  // own, ignored, friend or black-listed
  void SyncServiceIgnores(const QStringList& serviceIgnored);
  void FollowTarget(const QString& currentTarget);
  void Reply(const QString& nick, const QString& text, bool reserved);

  PeopleHost& host_;
  RoomSession& session_;
  TargetTabs& targets_;
  ProgramLists& lists_;
  QTimer& floodWindow_;
  QMetaObject::Connection floodWindowEnd_;
  UserList list_;
};

}  // namespace zumbio
