#include "room/RoomPeople.h"

#include <QTimer>
#include <algorithm>

#include "datafiles/ProgramLists.h"
#include "room/IgnoreCommands.h"
#include "room/OneClickMessages.h"
#include "room/RoomTexts.h"
#include "room/SpamCheck.h"
#include "text/Markup.h"

namespace zumbio {
namespace {

const QString kEverybody = QStringLiteral("Todos");

}  // namespace

RoomPeople::RoomPeople(RoomView& view, RoomSession& session, TargetTabs& targets, ProgramLists& lists)
    : view_(view), session_(session), targets_(targets), lists_(lists) {
  const RoomSettings& s = session_.Settings();
  Switches = {s.ignoreFlood, s.ignoreSpam, s.replyFlood, s.replySpam, s.replyOnIgnore};
  FloodWindow.setInterval(s.ignoreInterval * 1000);
  QObject::connect(&FloodWindow, &QTimer::timeout, &FloodWindow, [this] {
    Flood.Forget();
    FloodWindow.stop();
  });
}

// ---- the user list ----

void RoomPeople::RefreshUserList(const QString& participants) {
  if (session_.Closing) return;
  const bool isList = IsParticipantText(participants);
  if (isList) LastListText = participants;
  const ParticipantText parsed = ParseParticipantText(participants);
  const QString currentTarget = targets_.CurrentTab().nick;
  SyncServiceIgnores(parsed.ignored);
  if (FirstListUpdate && isList) {
    FirstListUpdate = false;
    if (!IgnoredNicks.isEmpty()) view_.ShowNotice(AlreadyIgnoringNotice(IgnoredNicks));
  }
  QStringList present = parsed.nicks;
  std::sort(present.begin(), present.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  PresentNicks = present;
  if (present.isEmpty()) return;  // the view stays as it was
  list_.Update(present, session_.ServiceNick, Marks());
  view_.UserListChanged();
  PresentNicks.insert(0, kEverybody);
  PresentNicks.insert(1, session_.ServiceNick);
  if (!list_.Find(currentTarget)) view_.SelectEntry(session_.ServiceNick);
  FollowTarget(currentTarget);
}

void RoomPeople::SyncServiceIgnores(const QStringList& serviceIgnored) {
  // The service's own list for this user: what it ignores, the room ignores,
  // except nicks the user stopped ignoring here and friends and black-listed
  // nicks (the black list covers those).
  for (const QString& nick : serviceIgnored) {
    if (nick.isEmpty() || IsIgnored(nick) || IsBlackListed(nick) || IsFriend(nick) || ListHolds(UnignoredNicks, nick))
      continue;
    SetServerIgnore(nick, true);
  }
}

void RoomPeople::FollowTarget(const QString& currentTarget) {
  const TargetTabs::Room room = TabRoom();
  targets_.Select(PresentNicks.contains(currentTarget) ? currentTarget : session_.ServiceNick, room);
  targets_.RefreshImages(room);  // also closes the tabs of nicks that left
  view_.TargetsChanged();
}

UserMarks RoomPeople::Marks() const {
  UserMarks marks;
  marks.isFriend = [this](const QString& nick) { return IsFriend(nick); };
  marks.isBlackListed = [this](const QString& nick) { return IsBlackListed(nick); };
  marks.isIgnored = [this](const QString& nick) { return IsIgnored(nick); };
  marks.friendsOnly = FriendsOnly;
  return marks;
}

TargetTabs::Room RoomPeople::TabRoom() const {
  const UserMarks marks = Marks();
  return TargetTabs::Room{session_.ServiceNick, PresentNicks, marks.isBlackListed, marks.isFriend,
                          marks.isIgnored};
}

bool RoomPeople::IsIgnored(const QString& nick) const { return ListHolds(IgnoredNicks, nick); }
bool RoomPeople::IsFriend(const QString& nick) const { return lists_.IsFriend(nick); }
bool RoomPeople::IsBlackListed(const QString& nick) const { return lists_.IsBlack(nick); }

// ---- the filters ----

SenderFilter RoomPeople::FilterSender(const RoomEvent& event) const {
  if (IsIgnored(event.Sender) || IsBlackListed(event.Sender)) return SenderFilter::Hidden;
  if (FriendsOnly && !IsFriend(event.Sender)) return SenderFilter::Dropped;
  return SenderFilter::Show;
}

bool RoomPeople::Exempt(const RoomEvent& event) const {
  // A chunk without a sender names nobody to ignore.
  return event.FromMe || event.Sender.isEmpty() || IsIgnored(event.Sender) || IsFriend(event.Sender) ||
         IsBlackListed(event.Sender);
}

bool RoomPeople::CheckSpam(const RoomEvent& event, const QString& entryHtml) {
  if (!Switches.spam || Exempt(event)) return false;
  const QString word = FirstSpamWord(lists_.SpamWords(), SpamCheckText(entryHtml));
  if (word.isEmpty()) return false;
  const QString sender = event.Sender;
  view_.ShowNotice(SpamIgnoredNotice(sender, word));
  SetServerIgnore(sender, true);
  RefreshUserList();
  if (Switches.replySpam) {
    // The blocked word, then what the user asked the spammer to be told.
    QString reply = SpamReplyHeading() + QStringLiteral("[ ") + InterleaveUnderscores(word) + QStringLiteral(" ]");
    const QString told = session_.Settings().replySpamText;
    if (!told.isEmpty()) reply += u' ' + told;
    Reply(sender, reply, false);
  }
  return true;
}

void RoomPeople::CheckFlood(const RoomEvent& event) {
  if (!Switches.flood || Exempt(event)) return;
  const RoomSettings& s = session_.Settings();
  if (!Flood.Count(event.Sender, session_.ServiceNick, s.ignoreMsgs)) return;
  const QString sender = event.Sender;
  SetServerIgnore(sender, true);
  view_.ShowNotice(FloodIgnoredNotice(sender));
  RefreshUserList();
  if (Switches.replyFlood && !s.replyFloodText.isEmpty()) Reply(sender, FloodReplyHeading() + s.replyFloodText, false);
}

void RoomPeople::RestartFloodWindow() {
  FloodWindow.stop();
  // "IgnoreInterval" 0: the window never ends (a timer of no interval never fired).
  if (FloodWindow.interval() > 0) FloodWindow.start();
}

void RoomPeople::Reply(const QString& nick, const QString& text, bool reserved) {
  session_.SendRoomMessage(OneClickMessage(nick, text, reserved), view_.CurrentSendStyle());
}

// ---- the commands ----

void RoomPeople::SetServerIgnore(const QString& nick, bool ignore) {
  session_.PostServiceCommand(ServiceIgnoreBody(nick, ignore));
  if (ignore) AddToList(IgnoredNicks, nick);
  else RemoveFromList(IgnoredNicks, nick);
}

void RoomPeople::ToggleIgnore(const QString& nick) {
  if (nick.isEmpty()) return;
  if (nick == session_.ServiceNick) {
    view_.Refuse(CannotIgnoreSelfText());
    return;
  }
  if (nick == kEverybody) return;
  if (!IsIgnored(nick)) {
    SetServerIgnore(nick, true);
    RemoveFromList(UnignoredNicks, nick);
    lists_.RemoveFriend(nick);
    view_.ShowNotice(IgnoringNotice(nick));
    if (Switches.replyOnIgnore) {
      const std::optional<QString> reason = view_.AskIgnoreReason(session_.Settings().replyOnIgnoreText);
      if (reason && !reason->isEmpty()) Reply(nick, IgnoreHeading() + u' ' + *reason, true);
    }
  } else {
    SetServerIgnore(nick, false);
    AddToList(UnignoredNicks, nick);
    view_.ShowNotice(NotIgnoringNotice(nick));
  }
  RefreshUserList();
}

void RoomPeople::AddToBlackList(const QString& nick) {
  if (nick.isEmpty() || nick == kEverybody) return;
  lists_.AddBlack(nick);  // leaves the friends list
  if (!IsIgnored(nick)) SetServerIgnore(nick, true);
  RemoveFromList(IgnoredNicks, nick);  // the black list covers it
  view_.ProgramListsChanged();
  view_.ShowNotice(BlackListedNotice(nick));
}

void RoomPeople::AddToFriends(const QString& nick) {
  if (nick.isEmpty() || nick == kEverybody) return;
  const bool wasBlack = IsBlackListed(nick);
  lists_.AddFriend(nick);  // leaves the black list
  // One request is enough when the nick was both black-listed and ignored here.
  if (wasBlack || IsIgnored(nick)) SetServerIgnore(nick, false);
  view_.ProgramListsChanged();
  view_.ShowNotice(FriendAddedNotice(nick));
}

void RoomPeople::SetFriendsOnly(bool on) {
  FriendsOnly = on;
  view_.ShowNotice(FriendsOnlyNotice(on));
  RefreshUserList();
}

void RoomPeople::SetIgnoredNicks(const QStringList& nicks) {
  // A nick taken off the list was stopped being ignored by the user: the
  // service's list of the last participant text, which still names it, must
  // not bring it back.
  for (const QString& nick : IgnoredNicks)
    if (!ListHolds(nicks, nick)) AddToList(UnignoredNicks, nick);
  IgnoredNicks = nicks;
  RefreshUserList();
}

}  // namespace zumbio
