// Which sound plays, whether a popup shows and what it says, the entry and
// exit flags, and the taskbar mark.
#include <QFile>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "common/TestHome.h"
#include "room/AlertRules.h"
#include "room/RenderEntry.h"
#include "room/RoomSettings.h"
#include "unit/room/RoomTestSupport.h"

namespace zumbio {
namespace {

using Source = AlertSound::Source;

// The window is not active, the current flag is on and the boss key is off. In the popup table
// below this context allows popups, and the taskbar test expects a mark in it.
const AlertContext kBackground{false, true, false};

// A personal message from "[13]Ana" to "Zeca". The bracketed prefix is the avatar code that popup
// captions drop, so captions read "Ana".
RoomEvent ToUser(ServerKind kind, const QString& text) {
  RoomEvent e = test::Message(kind, text);
  e.Sender = "[13]Ana";
  e.Target = "Zeca";
  e.NotPersonal = false;
  return e;
}

// An entry or exit line with empty text. The action text and Kind::EntryOrExit mark it, and
// `enters` chooses between the two actions.
RoomEvent Line(const QString& who, bool enters) {
  RoomEvent e = test::Message(ServerKind::Uol, QString());
  e.Sender = who;
  e.Action = enters ? "entra na sala..." : "sai da sala...";
  e.kind = RoomEvent::Kind::EntryOrExit;
  return e;
}

// A non-empty service sound plays as a program sound in upper case ("s14" gives "S14", "vuvu"
// gives "VUVU"), even with the item off and the line not to the user. Otherwise the
// received-message sound needs both receivedSound and the item. Because receiveFile does not
// exist, it falls back to the default bip. A true boss flag silences every case.
TEST(AlertRules, AServiceSoundPlaysInsteadOfTheReceivedMessageSound) {
  // The default of the "Recebe_Text" key: the expected file whenever the chosen one does not
  // exist.
  const QString bip = Keys::Som::RecebeText().def;
  AlertItems items;
  items.soundReceive = true;
  items.receiveFile = "/nao/existe.wav";
  const struct { QString service; bool received; bool item; bool boss; AlertSound sound; } cases[] = {
      {"s14", true, true, false, {Source::Program, "S14"}},  // to the user, with a sound of its own
      {"VUVU", false, true, false, {Source::Program, "VUVU"}},
      {"vuvu", false, false, false, {Source::Program, "VUVU"}},  // needs no item
      {"", true, true, false, {Source::File, bip}},           // the chosen file is missing
      {"", true, false, false, {}},
      {"", false, true, false, {}},
      {"s14", true, true, true, {}},  // hidden by the boss key
      {"", true, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.service.toStdString() + (c.received ? " to the user" : "") + (c.boss ? " boss" : ""));
    // A fresh entry is built for each case, while `items` is shared across cases and only
    // soundReceive changes.
    RenderedEntry entry;
    entry.serviceSound = c.service;
    entry.receivedSound = c.received;
    items.soundReceive = c.item;
    EXPECT_EQ(RenderedSound(entry, items, AlertContext{false, false, c.boss}), c.sound);
  }
}

// ReceivedSoundFile keeps a path only when it names an existing file; a folder or an empty path
// gives the key's default. Here a file holding just the four bytes "RIFF" is accepted as the
// chosen sound.
TEST(AlertRules, TheReceivedMessageSoundIsTheChosenFileWhenItExists) {
  test::ScopedHome home;
  Folders::EnsureAll();
  const QString chosen = Folders::UserData() + "meu som.wav";
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("RIFF");
  file.close();
  EXPECT_EQ(ReceivedSoundFile(chosen), chosen);
  EXPECT_EQ(ReceivedSoundFile(Folders::UserData()), Keys::Som::RecebeText().def);  // a folder
  EXPECT_EQ(ReceivedSoundFile(QString()), Keys::Som::RecebeText().def);
  // The default of "Recebe_Text" is the shipped bip in the program folder.
  const RoomSettings settings = ReadRoomSettings(TXMLConfig());
  EXPECT_EQ(settings.soundReceiveFile, Folders::Program() + "som/bipbip.wav");
  // The shipped sound must really be present in the program folder, not merely named by the
  // default.
  EXPECT_TRUE(QFile::exists(settings.soundReceiveFile));
}

// Eight cases cover every combination of active, current and boss. A popup shows only when the
// boss key is off and not both active and current are true. The same rule is checked three ways:
// PopupAllowed directly, AlertsFor on a personal message, and InvitationPopup.
TEST(AlertRules, PopupsOnlyInTheBackgroundAndNeverWhileBossHidden) {
  const struct { bool active, current, boss, popup; } cases[] = {
      {true, true, false, false},  {false, true, false, true}, {true, false, false, true},
      {false, false, false, true}, {false, true, true, false}, {true, false, true, false},
      {false, false, true, false}, {true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.active << c.current << c.boss);
    const AlertContext context{c.active, c.current, c.boss};
    EXPECT_EQ(PopupAllowed(context), c.popup);
    EXPECT_EQ(AlertsFor(ToUser(ServerKind::Uol, "oi"), {}, false, AlertItems{}, context).popup.show, c.popup);
    RoomEvent invitation;
    // The invitation text is three pieces separated by "','": the sender with its avatar code,
    // then two addresses. The caption comes from the first piece.
    invitation.Invitation = "[13]Ana','http://a.example/x','http://a.example/y";
    EXPECT_EQ(InvitationPopup(invitation, context).show, c.popup);
  }
}

TEST(AlertRules, PopupOfAMessageToTheUser) {
  AlertItems items;
  // Worked example: "  <b>oi</b> Zeca<script>x()</script> " becomes "oi Zeca". The tags are
  // stripped, the script's content "x()" goes with them, and the outer spaces are trimmed.
  const AlertPopup uol = AlertsFor(ToUser(ServerKind::Uol, "  <b>oi</b> Zeca<script>x()</script> "), {}, false, items,
                                   kBackground).popup;
  EXPECT_TRUE(uol.show);
  EXPECT_EQ(uol.caption, "Ana");  // without the avatar code
  EXPECT_EQ(uol.text, "oi Zeca");
  // BOL rooms show the text as the stream gave it.
  EXPECT_EQ(AlertsFor(ToUser(ServerKind::Bol, " <b>oi</b> "), {}, false, items, kBackground).popup.text,
            " <b>oi</b> ");

  RoomEvent own = ToUser(ServerKind::Uol, "oi");
  own.FromMe = true;
  RoomEvent everybody = ToUser(ServerKind::Uol, "oi");
  everybody.Target = "Todos";
  everybody.NotPersonal = true;
  EXPECT_FALSE(AlertsFor(own, {}, false, items, kBackground).popup.show);
  EXPECT_FALSE(AlertsFor(everybody, {}, false, items, kBackground).popup.show);
  items.popReceive = false;
  EXPECT_FALSE(AlertsFor(ToUser(ServerKind::Uol, "oi"), {}, false, items, kBackground).popup.show);

  RoomEvent invitation;
  invitation.Invitation = "[13]Ana','http://a.example/x','http://a.example/y";
  const AlertPopup invited = InvitationPopup(invitation, kBackground);
  EXPECT_EQ(invited.caption, "Ana");
  EXPECT_EQ(invited.text, "Enviou um pedido de conversa privativa.");
}

// Friend and general items are kept apart: a friend's line alerts only through friend items,
// anyone else's only through general items. In "friend, all items" the friend sound plays but no
// popup shows, because popFriendEnter is off. In "friend leaves, no file" the popup still shows
// although the empty file gives no sound.
TEST(AlertRules, EntryLinesOfFriendsUseTheFriendItems) {
  AlertItems items;
  items.enterFile = "/sons/entra.wav";
  items.leaveFile = "/sons/sai.wav";
  items.friendEnterFile = "/sons/amigo-entra.wav";
  items.friendLeaveFile = "";
  const AlertSound enter{Source::File, "/sons/entra.wav"}, leave{Source::File, "/sons/sai.wav"},
      friendEnter{Source::File, "/sons/amigo-entra.wav"}, none{};
  // The popup texts begin with "\r\n" and a capitalised action, unlike the lower-case action on
  // the line.
  const QString entersText = "\r\nEntra na sala...", leavesText = "\r\nSai da sala...";
  struct Case {
    const char* what;
    bool enters, isFriend;
    AlertItems items;
    AlertSound sound;
    QString popup;  // empty: none
  };
  // Copies the base items, file names included, and applies one change, so every case starts from
  // the same files.
  auto with = [&](auto change) {
    AlertItems i = items;
    change(i);
    return i;
  };
  const Case cases[] = {
      {"friend, general items only", true, true, with([](AlertItems& i) { i.soundEnter = i.popEnter = true; }), none, ""},
      {"friend, friend items", true, true, with([](AlertItems& i) { i.soundFriendEnter = i.popFriendEnter = true; }),
       friendEnter, entersText},
      {"friend, all items", true, true,
       with([](AlertItems& i) { i.soundEnter = i.popEnter = i.soundFriendEnter = true; }), friendEnter, ""},
      {"other, friend items only", true, false,
       with([](AlertItems& i) { i.soundFriendEnter = i.popFriendEnter = true; }), none, ""},
      {"other, general items", true, false, with([](AlertItems& i) { i.soundEnter = i.popEnter = true; }), enter,
       entersText},
      {"other leaves", false, false, with([](AlertItems& i) { i.soundLeave = i.popLeave = true; }), leave, leavesText},
      {"friend leaves, no file", false, true, with([](AlertItems& i) { i.soundFriendLeave = i.popFriendLeave = true; }),
       none, leavesText},
      {"general item without a file", true, false, with([](AlertItems& i) { i.soundEnter = true; i.enterFile.clear(); }),
       none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RoomEvent line = Line("[13]Ana", c.enters);
    // The flags from MarkEntryExit are what AlertsFor then acts on.
    const EntryExitFlags flags = MarkEntryExit(line, c.items);
    // Any item that could alert for the line flags it, the friend ones included.
    EXPECT_TRUE(c.enters ? flags.entry && !flags.exit : flags.exit && !flags.entry);
    const StepAlerts alerts = AlertsFor(line, flags, c.isFriend, c.items, kBackground);
    EXPECT_EQ(alerts.sound, c.sound);
    EXPECT_EQ(alerts.popup.show, !c.popup.isEmpty());
    if (alerts.popup.show) {
      EXPECT_EQ(alerts.popup.caption, "Ana");
      EXPECT_EQ(alerts.popup.text, c.popup);
    }
    EXPECT_FALSE(alerts.markTaskbar);  // entry lines are not personal
    // While the boss key hides the program: nothing.
    const StepAlerts hidden = AlertsFor(line, flags, c.isFriend, c.items, AlertContext{false, false, true});
    EXPECT_EQ(hidden.sound, none);
    EXPECT_FALSE(hidden.popup.show);
  }
  // Unflagged lines and the user's own lines alert for nothing.
  const AlertItems all = with([](AlertItems& i) { i.soundEnter = i.popEnter = true; });
  // Without flags the line plays no sound, even with general items on. For the user's own line,
  // and for lines when no item is on, MarkEntryExit sets no flag.
  EXPECT_EQ(AlertsFor(Line("Ana", true), {}, false, all, kBackground).sound, none);
  RoomEvent mine = Line("Zeca", true);
  mine.FromMe = true;
  EXPECT_FALSE(MarkEntryExit(mine, all).entry);
  EXPECT_FALSE(MarkEntryExit(Line("Ana", true), AlertItems{}).entry);
}

// Marking needs a personal message, a window that is not active and the boss key off. With {true,
// false, false} a popup is allowed but the taskbar is not marked.
TEST(AlertRules, TheTaskbarIsMarkedForPersonalMessagesInTheBackground) {
  RoomEvent everybody = ToUser(ServerKind::Uol, "oi");
  everybody.NotPersonal = true;
  const struct { RoomEvent event; AlertContext context; bool mark; } cases[] = {
      {ToUser(ServerKind::Uol, "oi"), kBackground, true},
      {ToUser(ServerKind::Uol, "oi"), AlertContext{true, false, false}, false},  // the program is in front
      {ToUser(ServerKind::Uol, "oi"), AlertContext{false, true, true}, false},   // hidden by the boss key
      {everybody, kBackground, false},
  };
  for (const auto& c : cases) EXPECT_EQ(AlertsFor(c.event, {}, false, AlertItems{}, c.context).markTaskbar, c.mark);
}

TEST(AlertRules, ItemsStartFromTheSettings) {
  RoomSettings s;
  s.soundReceive = true;
  s.soundReceiveFile = "/a.wav";
  s.soundFriendLeave = true;
  s.soundFriendLeaveFile = "/b.mp3";
  s.popReceive = false;
  s.popEnter = true;
  // popDelay is stored in seconds and given in milliseconds: 7 becomes 7000. Zero or a negative
  // value gives 3000. 900000 is capped at 5000000, the same as 5000 seconds.
  const struct { int stored, ms; } delays[] = {{7, 7000}, {5000, 5000000}, {0, 3000}, {-4, 3000}, {900000, 5000000}};
  for (const auto& d : delays) {
    s.popDelay = d.stored;
    const AlertItems items = AlertItemsOf(s);
    EXPECT_EQ(items.popDelayMs, d.ms) << d.stored;
    EXPECT_TRUE(items.soundReceive);
    EXPECT_EQ(items.receiveFile, "/a.wav");
    EXPECT_TRUE(items.soundFriendLeave);
    EXPECT_EQ(items.friendLeaveFile, "/b.mp3");
    EXPECT_FALSE(items.popReceive);
    EXPECT_TRUE(items.popEnter);
    // soundEnter was never set in the settings, so it stays off while the other switches are
    // copied across.
    EXPECT_FALSE(items.soundEnter);
  }
}

}  // namespace
}  // namespace zumbio
