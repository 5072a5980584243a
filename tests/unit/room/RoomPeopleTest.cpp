// The people side of a room visit, with a recording view: refresh of the list
// with the service's ignore list, target follow-up, hidden senders, spam,
// flood, friends-only mode and the commands, driven through the visit's
// dispatch where the order matters.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "base/TXMLConfig.h"
#include "common/TestHome.h"
#include "room/IgnoreCommands.h"
#include "room/OneClickMessages.h"
#include "room/RoomTexts.h"
#include "unit/room/VisitTestSupport.h"

using namespace zumbio;
using test::MessageFrom;
using test::Participants;
using test::VisitRoom;

namespace {

// Body prefixes for the two service commands: the first asks the service to ignore a participant,
// the second to deliver their messages again. The code under test appends the form-encoded nick,
// so each expected post below is a prefix plus a nick.
const QString kIgnore = QStringLiteral("st=IGNORAR+participante&pk=&re=");
const QString kReceive = QStringLiteral("st=RECEBER+mensagens+de&pk=&re=");

}  // namespace

TEST(RoomPeopleTest, RefreshFillsPresentNicksTheListAndTheCounter) {
  VisitRoom room;
  room.lists.SetFriends({"Amiga"});
  // The second argument of Participants lists the nicks the service reports as ignored; here it
  // names a friend.
  room.people().RefreshUserList(Participants({"Zeca", "Eu", "ana", "Amiga"}, {"Amiga"}));
  EXPECT_EQ(room.people().PresentNicks, (QStringList{"Todos", "Eu", "Amiga", "ana", "Eu", "Zeca"}));
  EXPECT_EQ(room.people().List().Count(), 4);
  EXPECT_EQ(room.view.listChanges, 1);
  // The friend stays a friend although the service ignores her: no command, no notice.
  EXPECT_TRUE(room.posted.isEmpty());
  EXPECT_TRUE(room.view.notices.isEmpty());
  EXPECT_EQ(room.people().List().Find("Amiga")->image, 89);
  // The target ("Todos") is in the list: nothing to select.
  EXPECT_TRUE(room.view.selected.isEmpty());
  // The whole participant text is kept so that a later step can read it again.
  EXPECT_EQ(room.people().LastListText, Participants({"Zeca", "Eu", "ana", "Amiga"}, {"Amiga"}));

  // A text without nicks leaves the view alone; one without the script is not kept.
  room.people().RefreshUserList("<script>nada</script>");
  // The empty PresentNicks shows that the text was parsed, yet the change counter stays at 1 and
  // the earlier text is still the kept one.
  EXPECT_TRUE(room.people().PresentNicks.isEmpty());
  EXPECT_EQ(room.view.listChanges, 1);
  EXPECT_TRUE(room.people().LastListText.contains("Zeca"));
  // Nothing at all while the window closes.
  room.visit.Session().Closing = true;
  room.people().RefreshUserList(Participants({"Outro"}));
  EXPECT_EQ(room.view.listChanges, 1);
}

// Friends and black-listed nicks are left out of the service's ignore list, so only Chato and Mala
// get an ignore command, in the order the text gives them.
TEST(RoomPeopleTest, ServiceIgnoreListIsFollowedExceptForNicksTheUserStoppedIgnoring) {
  VisitRoom room;
  room.lists.SetFriends({"Amiga"});
  room.lists.SetBlack({"Negro"});
  room.people().RefreshUserList(
      Participants({"Eu", "Chato", "Mala", "Amiga", "Negro"}, {"Chato", "Mala", "Amiga", "Negro"}));
  EXPECT_EQ(room.posted, (QStringList{kIgnore + "Chato", kIgnore + "Mala"}));
  EXPECT_EQ(room.people().IgnoredNicks, (QStringList{"Chato", "Mala"}));
  // One notice on the first text, with the nicks escaped and joined.
  ASSERT_EQ(room.view.notices.size(), 1);
  // Several nicks share one notice, joined with " / ".
  EXPECT_EQ(room.view.notices[0], "Você já entra na sala ignorando: <strong>Chato / Mala</strong>");
  EXPECT_EQ(room.people().List().Find("Chato")->group, UserGroup::Ignorados);

  // The user stops ignoring Chato; the service still lists him for a while.
  room.posted.clear();
  // Toggling an ignored nick sends the receive command and records the nick in UnignoredNicks. A
  // later refresh uses that record so the service's stale ignore mark is not obeyed.
  room.people().ToggleIgnore("Chato");
  EXPECT_EQ(room.posted, QStringList{kReceive + "Chato"});
  EXPECT_EQ(room.people().UnignoredNicks, QStringList{"Chato"});
  room.posted.clear();
  room.people().RefreshUserList(Participants({"Eu", "Chato", "Mala"}, {"Chato", "Mala"}));
  EXPECT_TRUE(room.posted.isEmpty());
  EXPECT_FALSE(room.people().IsIgnored("Chato"));
  // Two notices: the entry notice from the first refresh and the one from ToggleIgnore. The second
  // refresh adds none.
  EXPECT_EQ(room.view.notices.size(), 2);  // the "deixou de ignorar" notice, no second entry notice
  EXPECT_EQ(room.people().List().Find("Chato")->image, 87);
}

// SetIgnoredNicks replaces the set without posting anything. Any nick dropped from the set goes
// into UnignoredNicks, and its list entry returns to the ordinary group.
TEST(RoomPeopleTest, NicksTakenOffTheEditedIgnoreListAreNotIgnoredAgain) {
  VisitRoom room;
  room.people().RefreshUserList(Participants({"Eu", "Chato", "Mala"}, {"Chato", "Mala"}));
  room.posted.clear();
  // The editor told the service; the last participant text still names both.
  room.people().SetIgnoredNicks({"Mala"});
  EXPECT_TRUE(room.posted.isEmpty());
  EXPECT_EQ(room.people().IgnoredNicks, QStringList{"Mala"});
  EXPECT_EQ(room.people().UnignoredNicks, QStringList{"Chato"});
  EXPECT_EQ(room.people().List().Find("Chato")->group, UserGroup::Usuarios);
}

// The entry notice depends on whether a refresh is the first one, not on whether it is the first
// with ignored nicks.
TEST(RoomPeopleTest, AnEntryNoticeOnlyForAFirstTextWithIgnoredNicks) {
  VisitRoom room;
  room.people().RefreshUserList(Participants({"Eu", "Um"}, {"Um"}));
  EXPECT_EQ(room.view.notices, QStringList{"Você já entra na sala ignorando: <strong>Um</strong>"});
  room.people().RefreshUserList(Participants({"Eu", "Um", "Dois"}, {"Um", "Dois"}));
  EXPECT_EQ(room.view.notices.size(), 1);
  EXPECT_TRUE(room.people().IsIgnored("Dois"));

  // Here the first refresh has no ignored nicks, so the second refresh, which does have one, shows
  // no notice at all.
  VisitRoom quiet;
  quiet.people().RefreshUserList(Participants({"Eu", "Um"}));
  quiet.people().RefreshUserList(Participants({"Eu", "Um"}, {"Um"}));
  EXPECT_TRUE(quiet.view.notices.isEmpty());
}

// Bia and then Ana are selected, so Ana is the current target when she leaves. The refresh hands
// the selection to "Eu" and closes Ana's tab, while Bia's tab stays open.
TEST(RoomPeopleTest, WhenTheTargetLeavesTheUserBecomesTheTargetAndTheTabCloses) {
  VisitRoom room;
  room.people().RefreshUserList(Participants({"Eu", "Ana", "Bia"}));
  room.visit.Targets().Select("Bia", room.people().TabRoom());
  room.visit.Targets().Select("Ana", room.people().TabRoom());
  room.people().RefreshUserList(Participants({"Eu", "Bia"}));
  EXPECT_EQ(room.view.selected, QStringList{"Eu"});
  QStringList tabs;
  // Each tab becomes "nick:image" so that order, nicks and pictures can all be checked in one
  // comparison.
  for (const auto& tab : room.visit.Targets().Tabs()) tabs << tab.nick + ':' + QString::number(tab.image);
  EXPECT_EQ(tabs, (QStringList{"Todos:88", "Bia:87", "Eu:93"}));
  EXPECT_EQ(room.visit.Targets().CurrentTab().nick, "Eu");
  // A target still present stays the target, with its picture refreshed.
  room.visit.Targets().Select("Bia", room.people().TabRoom());
  // Bia becomes a friend only after she was selected. The refresh must therefore update the
  // picture number stored in her open tab.
  room.lists.SetFriends({"Bia"});
  room.people().RefreshUserList(Participants({"Eu", "Bia"}));
  EXPECT_EQ(room.visit.Targets().CurrentTab().nick, "Bia");
  EXPECT_EQ(room.visit.Targets().CurrentTab().image, 89);
}

// The flood counter only counts consecutive messages from one ordinary sender. Take "another
// sender restarts at 1": B at index 3 starts a new count, and then A runs from index 4 to index 9,
// so index 9 is A's sixth message in a row and exceeds the limit of 5. Friend, user, ignored and
// black-listed messages are skipped without resetting the count. A limit of 0 turns the check off.
TEST(RoomPeopleTest, FloodIgnoresTheSixthMessageInARowWithTheDefaults) {
  // Each step is a sender ("*" a friend, "!" the user, "-" an ignored and
  // "#" a black-listed sender, "~" a pause that ends the flood window); the
  // result is the step at which a flooder is ignored.
  const struct {
    const char* name;
    QStringList steps;
    int ignoreMsgs;
    QList<int> ignoredAt;
  } cases[] = {
      {"six in a row", {"A", "A", "A", "A", "A", "A"}, 5, {5}},
      {"five are allowed", {"A", "A", "A", "A", "A"}, 5, {}},
      {"another sender restarts at 1", {"A", "A", "A", "B", "A", "A", "A", "A", "A", "A"}, 5, {9}},
      {"a friend neither counts nor resets", {"A", "A", "A", "*F", "A", "A", "A"}, 5, {6}},
      {"the user neither counts nor resets", {"A", "A", "A", "!Eu", "A", "A", "A"}, 5, {6}},
      {"an ignored sender neither counts nor resets", {"A", "A", "A", "-I", "-I", "A", "A", "A"}, 5, {7}},
      {"a black-listed sender neither counts nor resets", {"A", "A", "#N", "A", "A", "A", "A"}, 5, {6}},
      {"a pause restarts", {"A", "A", "A", "A", "A", "~", "A"}, 5, {}},
      {"a limit of 1 takes the second", {"A", "A"}, 1, {1}},
      {"a limit of 0 never ignores", {"A", "A", "A", "A", "A", "A", "A"}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoomSettings settings;
    settings.ignoreMsgs = c.ignoreMsgs;
    VisitRoom room(settings);
    room.lists.SetFriends({"F"});
    room.lists.SetBlack({"N"});
    // Setting IgnoredNicks directly makes "I" ignored without posting a command, so room.posted
    // only grows when a flooder is ignored.
    room.people().IgnoredNicks = {"I"};
    room.people().RefreshUserList(Participants({"Eu", "A", "B", "F", "I", "N"}));
    QList<int> ignoredAt;
    for (int i = 0; i < c.steps.size(); ++i) {
      const QString step = c.steps[i];
      if (step == "~") {
        // Firing the timer's timeout by name ends the flood window at once, with no real wait.
        QMetaObject::invokeMethod(&room.floodWindow(), "timeout");  // the window ends
        continue;
      }
      // Only a leading marker character is removed: "*F" becomes "F", while "A" is left as it is.
      RoomEvent e = MessageFrom(QString(step).remove(QRegularExpression("^[*!#-]")));
      e.FromMe = step.startsWith('!');
      // Ignoring a flooder is the only action here that posts anything, so growth in room.posted
      // marks the step at which it happened.
      const qsizetype before = room.posted.size();
      room.visit.Dispatch(e);
      if (room.posted.size() > before) ignoredAt << i;
    }
    EXPECT_EQ(ignoredAt, c.ignoredAt);
  }
}

// The nick contains '<' and '&' so that each destination's escaping is checked. The post uses
// percent-encoding, the notice uses HTML entities, and the reply keeps the raw nick.
TEST(RoomPeopleTest, AFloodIgnoreTellsTheServiceShowsTheNoticeAndMayReply) {
  RoomSettings settings;
  settings.replyFlood = true;
  settings.replyFloodText = "Chega.";
  VisitRoom room(settings);
  const QString nick = "Mau<i&";
  room.people().RefreshUserList(Participants({"Eu", nick}));
  for (int i = 0; i < 6; ++i) {
    RoomEvent e = MessageFrom(nick);
    room.visit.Dispatch(e);
  }
  EXPECT_EQ(room.posted, QStringList{kIgnore + "Mau%3ci%26"});
  EXPECT_EQ(room.view.notices.last(),
            "Você passou a ignorar por flood: [ <b>Mau&lt;i&amp;</b> ]<br>Para voltar a receber suas "
            "mensagens, retire esse nick da Lista de Ignorados.");
  // The flood reply is one message to the flooder: the flood heading followed by the configured
  // text, with the last argument of OneClickMessage false.
  EXPECT_EQ(room.sent, QStringList{room.Body(OneClickMessage(nick, FloodReplyHeading() + "Chega.", false))});
  EXPECT_EQ(room.people().List().Find(nick)->group, UserGroup::Ignorados);
  // From now on the flooder is hidden; his messages keep the flood window going.
  room.floodWindow().stop();
  RoomEvent more = MessageFrom(nick);
  room.visit.Dispatch(more);
  // Still six entries: the flooder's new message is hidden, and no second ignore command is sent.
  EXPECT_EQ(room.view.entries.size(), 6);
  EXPECT_TRUE(room.floodWindow().isActive());
  EXPECT_EQ(room.posted.size(), 1);
}

// The flood window's interval is the ignoreInterval setting in seconds, times 1000. With 0,
// restarting leaves the timer stopped.
TEST(RoomPeopleTest, FloodWindowFollowsIgnoreInterval) {
  const struct {
    int interval;
    bool runs;
  } cases[] = {{5, true}, {15, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    RoomSettings settings;
    settings.ignoreInterval = c.interval;
    VisitRoom room(settings);
    EXPECT_EQ(room.floodWindow().interval(), c.interval * 1000);
    room.people().RestartFloodWindow();
    EXPECT_EQ(room.floodWindow().isActive(), c.runs);
  }
}

// ScopedHome keeps the written values inside a temporary home. The inner block ends the writer's
// life before ReadRoomSettings reads the values. Values outside 0 to 15 read back as 5, for
// example 16 and -1.
TEST(RoomPeopleTest, StoredThresholdsOutsideTheirRangeReadAsFive) {
  test::ScopedHome home;
  const struct {
    int stored, read;
  } cases[] = {{40, 5}, {16, 5}, {-1, 5}, {0, 0}, {15, 15}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      TXMLConfig cfg;
      cfg.Write(Keys::Sala::IgnoreMsgs, c.stored);
      cfg.Write(Keys::Sala::IgnoreInterval, c.stored);
    }
    const RoomSettings s = ReadRoomSettings();
    EXPECT_EQ(s.ignoreMsgs, c.read);
    EXPECT_EQ(s.ignoreInterval, c.read);
  }
}

// The list is searched in list order, not text order. In "visite CamGatas e PapoQuente VIP",
// CamGatas comes first in the text, but "PapoQuente VIP" comes first in the list, so it is the
// word reported. The reported word keeps the list's spelling, as "clique no link" shows. The
// leading empty entry never matches, as the clean-text case proves.
TEST(RoomPeopleTest, SpamTakesTheFirstWordInListOrderAndNeverAFriend) {
  const struct {
    const char* name;
    const char* sender;
    const char* text;
    bool fromMe;
    QString word;  // empty: not spam
  } cases[] = {
      {"first word in list order", "Bot", "visite CamGatas e PapoQuente VIP", false, "PapoQuente VIP"},
      {"letter case ignored", "Bot", "CLIQUE no link", false, "clique no link"},
      {"the sender's nick counts", "Robo_Promo", "oi", false, "robo_promo"},
      {"entities count as what they show", "Bot", "a &amp; b", false, "a & b"},
      {"a friend never", "Amiga", "PapoQuente VIP", false, ""},
      {"the user never", "Eu", "PapoQuente VIP", true, ""},
      {"clean text", "Bot", "bom dia", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VisitRoom room;
    // "a & b" has to match the text "a &amp; b", so entities in the message are compared as the
    // characters they show.
    room.lists.SetSpamWords({"", "PapoQuente VIP", "clique no link", "CamGatas", "robo_promo", "a & b"});
    room.lists.SetFriends({"Amiga"});
    room.people().RefreshUserList(Participants({"Eu", "Bot", "Amiga", "Robo_Promo"}));
    RoomEvent e = MessageFrom(c.sender, c.text);
    e.FromMe = c.fromMe;
    room.visit.Dispatch(e);
    // An empty expected word means nothing may be posted or noticed.
    if (c.word.isEmpty()) {
      EXPECT_TRUE(room.posted.isEmpty());
      EXPECT_TRUE(room.view.notices.isEmpty());
      continue;
    }
    EXPECT_EQ(room.posted, QStringList{kIgnore + c.sender});
    EXPECT_EQ(room.view.notices, QStringList{SpamIgnoredNotice(c.sender, c.word)});
    EXPECT_EQ(room.people().List().Find(c.sender)->group, UserGroup::Ignorados);
  }
}

// Both the empty reply text and the non-empty one are tried. The space before the configured text
// appears only when that text is non-empty.
TEST(RoomPeopleTest, SpamSkipsTheFloodCheckAndTheFloodWindowAndMayReply) {
  // The reply names the word, then says the spam message of the settings ("MsgAoIgnorar_Text"), if any.
  const std::pair<const char*, const char*> replies[] = {{"", ""}, {"Tchau, spammer.", " Tchau, spammer."}};
  for (const auto& [told, after] : replies) {
    SCOPED_TRACE(told);
    RoomSettings settings;
    settings.replySpam = true;
    settings.replySpamText = QString::fromUtf8(told);
    VisitRoom room(settings);
    room.lists.SetSpamWords({"zap"});
    room.people().RefreshUserList(Participants({"Eu", "Bot"}));
    RoomEvent e = MessageFrom("Bot", "me chama no zap");
    room.visit.Dispatch(e);
    // A spam ignore neither starts the flood window nor records the sender as the flood candidate.
    EXPECT_FALSE(room.floodWindow().isActive());
    EXPECT_TRUE(room.people().Flood.FloodNick.isEmpty());
    EXPECT_EQ(room.view.notices, QStringList{"Você passou a ignorar por spam: [ <b>Bot</b>. > zap ]<br>Para voltar a "
                                               "receber suas mensagens, retire esse nick da Lista de Ignorados."});
    // The reply spells the matched word with underscores between its letters, inside brackets.
    EXPECT_EQ(room.sent, QStringList{room.Body(OneClickMessage(
                             "Bot", SpamReplyHeading() + "[ z_a_p ]" + QString::fromUtf8(after), false))});
  }

  // With "Spam" unticked the word passes and the message counts for flood.
  VisitRoom off;
  off.lists.SetSpamWords({"zap"});
  // With the spam switch off, the same message goes to the flood check, which records Bot as
  // FloodNick and posts nothing.
  off.people().Switches.spam = false;
  RoomEvent again = MessageFrom("Bot", "me chama no zap");
  off.visit.Dispatch(again);
  EXPECT_TRUE(off.posted.isEmpty());
  EXPECT_EQ(off.people().Flood.FloodNick, "Bot");
}

// In friends-only mode a stranger's talk is dropped before the flood window is touched. Entry and
// exit lines are still shown. Ignored and black-listed senders stay hidden, but they still restart
// the window.
TEST(RoomPeopleTest, HiddenSendersAndFriendsOnlyMode) {
  VisitRoom room;
  room.lists.SetFriends({"Amiga"});
  room.lists.SetBlack({"Negro"});
  room.people().IgnoredNicks = {"Chato"};
  room.people().SetFriendsOnly(true);
  EXPECT_EQ(room.view.notices.last(), "Você passa a receber mensagens somente de amigos.");
  const struct {
    const char* sender;
    const char* action;
    bool shown;
    bool windowRestarted;
  } cases[] = {
      {"Estranho", "fala para", false, false},          // dropped entirely
      {"Estranho", "entra na sala...", true, true},     // the entry line is shown
      {"Amiga", "fala para", true, true},
      {"Chato", "fala para", false, true},              // hidden: only the flood window
      {"Negro", "fala para", false, true},
      {"Negro", "sai da sala...", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sender) + " " + c.action);
    room.view.entries.clear();
    // The window is stopped before each case so that isActive reflects only that case's message.
    room.floodWindow().stop();
    RoomEvent e = MessageFrom(c.sender, "oi", c.action);
    room.visit.Dispatch(e);
    EXPECT_EQ(room.view.entries.size(), c.shown ? 1 : 0);
    EXPECT_EQ(room.floodWindow().isActive(), c.windowRestarted);
  }
  // Turning the mode off shows its own notice, and a stranger's talk is shown again.
  room.people().SetFriendsOnly(false);
  EXPECT_EQ(room.view.notices.last(), "Você passa a receber mensagens de todos que não estão ignorados.");
  room.view.entries.clear();
  RoomEvent e = MessageFrom("Estranho");
  room.visit.Dispatch(e);
  EXPECT_EQ(room.view.entries.size(), 1);
}

// In friends-only mode a stranger gets a different picture number but stays in the ordinary group.
// The friend's picture and the user's picture are unchanged.
TEST(RoomPeopleTest, FriendsOnlyShowsStrangersWithTheIgnoredPicture) {
  VisitRoom room;
  room.lists.SetFriends({"Amiga"});
  room.people().RefreshUserList(Participants({"Eu", "Zeca", "Amiga"}));
  room.people().SetFriendsOnly(true);
  EXPECT_EQ(room.people().List().Find("Zeca")->image, 90);
  EXPECT_EQ(room.people().List().Find("Zeca")->group, UserGroup::Usuarios);
  EXPECT_EQ(room.people().List().Find("Amiga")->image, 89);
  EXPECT_EQ(room.people().List().Find("Eu")->image, 93);
}

TEST(RoomPeopleTest, IgnoreCommandForTheUserTodosAndOthers) {
  RoomSettings settings;
  settings.replyOnIgnore = true;
  settings.replyOnIgnoreText = "Você passa a ser ignorado.";
  VisitRoom room(settings);
  room.lists.SetFriends({"Ex"});
  room.people().RefreshUserList(Participants({"Eu", "Ex"}));
  room.people().ToggleIgnore("Eu");
  EXPECT_EQ(room.view.refused, QStringList{"Você não pode ignorar a si mesmo. ¬¬"});
  room.people().ToggleIgnore("Todos");
  EXPECT_TRUE(room.posted.isEmpty());
  EXPECT_TRUE(room.view.notices.isEmpty());

  // Ignoring a friend: the service is told, the friend is one no more, a reason goes reserved.
  room.people().UnignoredNicks = {"ex"};
  room.view.reason = "chato demais";
  room.people().ToggleIgnore("Ex");
  EXPECT_EQ(room.posted, QStringList{kIgnore + "Ex"});
  EXPECT_TRUE(room.people().UnignoredNicks.isEmpty());
  EXPECT_FALSE(room.lists.IsFriend("Ex"));
  EXPECT_EQ(room.view.notices, QStringList{"Você passa a ignorar: <b>Ex</b>"});
  EXPECT_EQ(room.view.asked, QStringList{"Você passa a ser ignorado."});
  // The reason entered in the view goes after IgnoreHeading, with the last argument of
  // OneClickMessage true, which the test's comment calls reserved. The configured reply text is
  // asked through view.asked.
  EXPECT_EQ(room.sent, QStringList{room.Body(OneClickMessage("Ex", IgnoreHeading() + " chato demais", true))});
  EXPECT_EQ(room.people().List().Find("Ex")->group, UserGroup::Ignorados);

  // A cancelled or empty reason sends nothing.
  for (const std::optional<QString>& answer : {std::optional<QString>{}, std::optional<QString>{""}}) {
    room.people().ToggleIgnore("Ex");  // stop ignoring
    room.view.reason = answer;
    room.sent.clear();
    room.people().ToggleIgnore("Ex");
    EXPECT_TRUE(room.sent.isEmpty());
  }
  // After the loop Ex is ignored, so this toggle sends the receive command and records Ex as
  // unignored.
  room.people().ToggleIgnore("Ex");
  EXPECT_EQ(room.posted.last(), kReceive + "Ex");
  EXPECT_EQ(room.view.notices.last(), "Você deixou de ignorar: <b>Ex</b>");
  EXPECT_EQ(room.people().UnignoredNicks, QStringList{"Ex"});
}

// Black-listing takes a nick off the friends list, posts the ignore command and counts one change
// to the program's lists. IsIgnored stays false because the black list, not IgnoredNicks, now
// hides her.
TEST(RoomPeopleTest, BlackAndFriendCommandsChangeTheProgramListsForEveryRoom) {
  VisitRoom room;
  room.people().RefreshUserList(Participants({"Eu", "Ana", "Bia"}));
  room.lists.SetFriends({"Ana"});
  room.people().AddToBlackList("Ana");
  EXPECT_TRUE(room.lists.IsBlack("Ana"));
  EXPECT_FALSE(room.lists.IsFriend("Ana"));
  EXPECT_FALSE(room.people().IsIgnored("Ana"));  // the black list covers her
  EXPECT_EQ(room.posted, QStringList{kIgnore + "Ana"});
  EXPECT_EQ(room.view.programListChanges, 1);
  EXPECT_EQ(room.view.notices, QStringList{"Você adicionou <b>Ana</b> à sua Lista Negra"});
  EXPECT_EQ(room.people().List().Find("Ana")->image, 91);

  // An ignored nick black-listed: no second ignore command.
  room.people().ToggleIgnore("Bia");
  room.posted.clear();
  // Bia is already ignored on the service, so black-listing her sends no second command and only
  // moves her out of IgnoredNicks.
  room.people().AddToBlackList("Bia");
  EXPECT_TRUE(room.posted.isEmpty());
  EXPECT_FALSE(room.people().IsIgnored("Bia"));

  // A black-listed nick made a friend: off the black list, the service receives her again.
  room.people().AddToFriends("ana");
  EXPECT_FALSE(room.lists.IsBlack("Ana"));
  EXPECT_TRUE(room.lists.IsFriend("Ana"));
  EXPECT_EQ(room.posted, QStringList{kReceive + "ana"});
  EXPECT_EQ(room.view.notices.last(), "Você adicionou <b>ana</b> à sua Lista de Amigos");
  EXPECT_EQ(room.people().List().Find("Ana")->image, 89);
  // An ignored nick made a friend is received again too; "Todos" is nobody's.
  room.people().IgnoredNicks = {"Zeca"};
  room.people().AddToFriends("Zeca");
  EXPECT_EQ(room.posted.last(), kReceive + "Zeca");
  EXPECT_FALSE(room.people().IsIgnored("Zeca"));
  const int changes = room.view.programListChanges;
  room.people().AddToFriends("Todos");
  room.people().AddToBlackList("Todos");
  EXPECT_EQ(room.view.programListChanges, changes);
}

// Raw markup in a nick is escaped, but an entity already in the nick is left alone. So
// "beto&amp;co" is not escaped twice and shows as the user list shows it.
TEST(RoomPeopleTest, NicksInNoticesAreTextAsTheUserListShowsThem) {
  const struct {
    const char* nick;
    const char* shown;
  } cases[] = {
      {"<img src=x onerror=alert(1)>\"", "&lt;img src=x onerror=alert(1)&gt;&quot;"},
      {"beto&amp;co", "beto&amp;co"},            // shows "beto&co", as in the list
      {"&lt;b&gt;negrito", "&lt;b&gt;negrito"},  // an entity of markup stays text
      {"Zé", "Zé"},
  };
  for (const auto& c : cases) {
    const QString nick = QString::fromUtf8(c.nick);
    const QString shown = QString::fromUtf8(c.shown);
    for (const QString& notice :
         {AlreadyIgnoringNotice({nick, "b"}), FloodIgnoredNotice(nick), SpamIgnoredNotice(nick, "<script>"),
          IgnoringNotice(nick), NotIgnoringNotice(nick), BlackListedNotice(nick), FriendAddedNotice(nick)}) {
      SCOPED_TRACE(notice.toStdString());
      // AlreadyIgnoringNotice joins its nicks inside <strong>, while the others wrap one nick in
      // <b>, so either form is accepted.
      EXPECT_TRUE(notice.contains("<b>" + shown + "</b>") || notice.contains("<strong>" + shown + " / b</strong>"));
      EXPECT_FALSE(notice.contains("<img") || notice.contains("<script") || notice.contains("<b>negrito"));
    }
  }
}

// The ignore body form-encodes the nick: a space becomes '+', and é becomes the single escape %e9
// in lower-case hex. Uol and Classic use service 1 with the room referer, Bol uses service 2 with
// the panel referer, and the other arguments pass through unchanged.
TEST(RoomPeopleTest, IgnoreRequestsGoLikeMessagesWithTheUolServiceForClassicRooms) {
  EXPECT_EQ(ServiceIgnoreBody("Zé Mau", true), "st=IGNORAR+participante&pk=&re=Z%e9+Mau");
  EXPECT_EQ(ServiceIgnoreBody("a&b=c", false), "st=RECEBER+mensagens+de&pk=&re=a%26b%3dc");
  const struct {
    ServerKind kind;
    int service;
    const char* referer;
  } cases[] = {{ServerKind::Uol, 1, "/room.html?ro=ENTRY"},
               {ServerKind::Classic, 1, "/room.html?ro=ENTRY"},
               {ServerKind::Bol, 2, "/files/salas/n_user_panel.html"}};
  for (const auto& c : cases) {
    const RoomSendRequest r = ServiceIgnoreRequest(c.kind, "ENTRY", "SEND&nout=1", " bp=1", "BODY", 2);
    EXPECT_EQ(r.service, c.service);
    EXPECT_TRUE(r.referer.endsWith(c.referer)) << r.referer.toStdString();
    EXPECT_EQ(r.path, "/send.html?ro=SEND&nout=1");
    EXPECT_EQ(r.cookie, " bp=1");
    EXPECT_EQ(r.body, "BODY");
    EXPECT_EQ(r.priority, 2);
  }
}

// ReceiveAgainRequest builds the receive body itself from the nick and always uses priority 0,
// whatever the server kind.
TEST(RoomPeopleTest, TheIgnoreListEditorsReceiveRequestGoesAtPriorityZero) {
  const RoomSendRequest r = ReceiveAgainRequest(ServerKind::Bol, "ENTRY", "SEND&nout=1", " bp=1", "Zé Mala");
  EXPECT_EQ(r.body, "st=RECEBER+mensagens+de&pk=&re=Z%e9+Mala");
  EXPECT_EQ(r.service, 2);
  EXPECT_EQ(r.path, "/send.html?ro=SEND&nout=1");
  EXPECT_TRUE(r.referer.endsWith("/files/salas/n_user_panel.html"));
  EXPECT_EQ(r.cookie, " bp=1");
  EXPECT_EQ(r.priority, 0);
  EXPECT_EQ(ReceiveAgainRequest(ServerKind::Classic, "E", "T", "", "Chato").service, 1);
}
