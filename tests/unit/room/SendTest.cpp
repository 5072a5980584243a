// Sending: the body of the send request, the composer's pipeline, the request
// parts, the tables and the one-click messages.
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "common/TestHome.h"
#include "room/OneClickMessages.h"
#include "room/OutgoingMessage.h"
#include "room/RoomTexts.h"
#include "room/SendRoomMessage.h"
#include "room/SendTables.h"
#include "text/Corrector.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {
namespace {

// Builds a message with the given text and target and the action "fala para"; every other field
// keeps its default, which the bodies below show as so=NULL and ei=NULL.
RoomMessage Message(const QString& text, const QString& target = QStringLiteral("Todos")) {
  RoomMessage m;
  m.text = text;
  m.target = target;
  m.action = QStringLiteral("fala para");
  return m;
}

// Each case pairs a message and a style with the exact form body. The fields come in the order st,
// so, ei, me, pk, re, and a reserved message puts "&ty=false" in front. Colour is a code before
// the text: textColour 4 gives "&#4;4 ", textColour 1 alone adds nothing, and backColour 8 names
// both colours as "&#4;1,8 ".
TEST(SendRoomMessageBody, FormOfTheBody) {
  struct Case {
    const char* name;
    RoomMessage message;
    SendStyle style;
    const char* body;
  };
  // Copies the message and applies one change, so a case can differ from Message() by a single
  // field.
  const auto with = [](RoomMessage m, std::function<void(RoomMessage&)> change) {
    change(m);
    return m;
  };
  const auto style = [](std::function<void(SendStyle&)> change) {
    SendStyle s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"to everybody", Message("oi"), {}, "st=fala+para&so=NULL&ei=NULL&me=oi&pk=&re=+"},
      {"\"+\" is everybody too", Message("oi", "+"), {}, "st=fala+para&so=NULL&ei=NULL&me=oi&pk=&re=+"},
      {"reserved, to a nick in the ANSI form encoding",
       with(Message("oi", "Z\u00e9 Ningu\u00e9m"), [](RoomMessage& m) { m.reserved = true; }), {},
       "&ty=false&st=fala+para&so=NULL&ei=NULL&me=oi&pk=&re=Z%e9+Ningu%e9m"},
      {"the message in its own encoding, the action as it is",
       with(Message("a\u00e7\u00e3o & \u266b"), [](RoomMessage& m) { m.action = "d\u00e1 um fora em"; }), {},
       "st=d\u00e1+um+fora+em&so=NULL&ei=NULL&me=a%E7%E3o+%26+%266B&pk=&re=+"},
      {"empty text with an icon",
       with(Message(""), [](RoomMessage& m) { m.icon = "sorriso.gif"; }), style([](SendStyle& s) { s.textColour = 4; }),
       "st=fala+para&so=NULL&ei=sorriso.gif&me=&pk=&re=+"},
      {"red text", Message("oi"), style([](SendStyle& s) { s.textColour = 4; }),
       "st=fala+para&so=NULL&ei=NULL&me=%26%234%3B4+oi&pk=&re=+"},
      {"black on white adds nothing", Message("oi"), style([](SendStyle& s) { s.textColour = 1; }),
       "st=fala+para&so=NULL&ei=NULL&me=oi&pk=&re=+"},
      {"a background names both colours", Message("oi"), style([](SendStyle& s) { s.backColour = 8; }),
       "st=fala+para&so=NULL&ei=NULL&me=%26%234%3B1%2C8+oi&pk=&re=+"},
      {"the program's own messages get no colour, prefix or suffix",
       with(Message("oi"), [](RoomMessage& m) { m.userMessage = false; }),
       style([](SendStyle& s) { s.textColour = 4, s.initialText = "<<", s.finalText = ">>"; }),
       "st=fala+para&so=NULL&ei=NULL&me=oi&pk=&re=+"},
      {"prefix and suffix cut to 12 characters, codes encoded", Message("oi"),
       style([](SendStyle& s) { s.initialText = "[b]abcdefghijKLM", s.finalText = "123456789[/b]"; }),
       "st=fala+para&so=NULL&ei=NULL&me=%26%231%3Babcdefghi+oi+123456789%5B%2Fb&pk=&re=+"},
      {"converters before the prefix", Message("hello"),
       style([](SendStyle& s) { s.hacker = true, s.initialText = "a"; }),
       "st=fala+para&so=NULL&ei=NULL&me=a+%7C%2D%7C3ll0&pk=&re=+"},
  };
  for (const Case& c : cases) EXPECT_EQ(SendRoomMessageBody(c.message, c.style), QString::fromUtf8(c.body)) << c.name;
}

// The emoji is a surrogate pair, so the prefix is 13 UTF-16 units long. Cutting at 12 would leave
// half a pair, so the whole character is dropped and only the 11 x's remain.
TEST(SendRoomMessageBody, PrefixCutKeepsACharacterWhole) {
  SendStyle s;
  s.initialText = QString(11, u'x') + QString::fromUtf8("\U0001F600");  // the 12th unit opens a pair
  RoomMessage m = Message("oi");
  EXPECT_TRUE(SendRoomMessageBody(m, s).contains("me=xxxxxxxxxxx+oi&"));
}

// SetHost points both send roles at test hosts, so the referers show which host each kind uses.
// Uol and Classic refer to room.html on the Uol host with the entry token. Bol refers to a fixed
// panel page on its own host and ignores the token. Cookie, body and priority pass straight
// through.
TEST(RoomSendRequest, RefererPathAndServicePerKind) {
  ScopedHome home;
  LoadHostRoles();
  SetHost(HostRole::UolSend, "sala.uol.test");
  SetHost(HostRole::BolSend, "sala.bol.test");
  const RoomSendRequest uol = MakeRoomSendRequest(ServerKind::Uol, "ENTRY", "SEND&nout=1", "c=1", "st=x", 2);
  EXPECT_EQ(uol.service, 1);
  EXPECT_EQ(uol.referer, "http://sala.uol.test/room.html?ro=ENTRY");
  EXPECT_EQ(uol.path, "/send.html?ro=SEND&nout=1");
  EXPECT_EQ(uol.cookie, "c=1");
  EXPECT_EQ(uol.body, "st=x");
  EXPECT_EQ(uol.priority, 2);
  const RoomSendRequest bol = MakeRoomSendRequest(ServerKind::Bol, "ENTRY", "T", "", "", 0);
  EXPECT_EQ(bol.service, 2);
  EXPECT_EQ(bol.referer, "http://sala.bol.test/files/salas/n_user_panel.html");
  const RoomSendRequest classic = MakeRoomSendRequest(ServerKind::Classic, "E", "T", "", "", 0);
  EXPECT_EQ(classic.service, 3);
  EXPECT_EQ(classic.referer, "http://sala.uol.test/room.html?ro=E");
  LoadHostRoles();
}

// Indexes out of range, above or below, give "NULL": sound 17, icon 34 for Uol and Classic, and
// icon 23 or -1 for Bol. Index 17 is the same file under Uol and Classic, but Uol places it under
// "antigos/". NoIconIndex is the first index past each kind's table.
TEST(SendTables, CodesByKindAndIndex) {
  EXPECT_EQ(ActionList().size(), 17);
  EXPECT_EQ(ActionList().first(), "fala para");
  EXPECT_EQ(ActionList().last(), "xinga");
  EXPECT_EQ(SoundList().size(), 17);
  EXPECT_EQ(SoundCode(0), "NULL");
  EXPECT_EQ(SoundCode(14), "vuvu.wav");
  EXPECT_EQ(SoundCode(16), "s08.wav");
  EXPECT_EQ(SoundCode(17), "NULL");
  struct Case {
    ServerKind kind;
    int index;
    const char* code;
  } cases[] = {
      {ServerKind::Uol, 0, "assustado.gif"},  {ServerKind::Uol, 15, "sorriso.gif"},
      {ServerKind::Uol, 17, "antigos/i38.gif"}, {ServerKind::Uol, 33, "antigos/i26.gif"},
      {ServerKind::Uol, 34, "NULL"},          {ServerKind::Classic, 17, "i38.gif"},
      {ServerKind::Classic, 34, "NULL"},      {ServerKind::Bol, 0, "k70.gif"},
      {ServerKind::Bol, 22, "k89.gif"},       {ServerKind::Bol, 23, "NULL"},
      {ServerKind::Bol, -1, "NULL"},
  };
  for (const Case& c : cases) EXPECT_EQ(IconCode(c.kind, c.index), c.code) << int(c.kind) << " " << c.index;
  EXPECT_EQ(NoIconIndex(ServerKind::Uol), 34);
  EXPECT_EQ(NoIconIndex(ServerKind::Classic), 34);
  EXPECT_EQ(NoIconIndex(ServerKind::Bol), 23);
}

// Only the first four characters decide the command, so "/saindo daqui" is still Leave. The match
// is case-sensitive, needs all four characters and must start at the first one, so "/SAI", "/sa"
// and " /sai" are sent as text.
TEST(ComposeFromComposer, SlashCommandsByTheirFirstFourCharacters) {
  struct Case {
    const char* text;
    SlashCommand command;
  } cases[] = {
      {"/awa", SlashCommand::Away},       {"/sai", SlashCommand::Leave},        {"/saindo daqui", SlashCommand::Leave},
      {"/pla", SlashCommand::Player},     {"/rad", SlashCommand::Radio},        {"/con", SlashCommand::Connector},
      {"/pro", SlashCommand::Search},     {"/txc", SlashCommand::Converter},    {"/pre", SlashCommand::Preferences},
      {"/sta", SlashCommand::StatusBar},  {"/sys", SlashCommand::HideToTray},   {"/lst", SlashCommand::SendMidiQueue},
      {"/SAI", SlashCommand::None},       {"/sa", SlashCommand::None},          {" /sai", SlashCommand::None},
  };
  for (const Case& c : cases) {
    ComposerState s;
    s.text = c.text;
    const ComposedMessage out = ComposeFromComposer(s);
    EXPECT_EQ(out.command, c.command) << c.text;
    // In these cases a command is neither sent nor recorded, and plain text is both.
    EXPECT_EQ(out.send, c.command == SlashCommand::None) << c.text;
    EXPECT_EQ(out.historyText.isEmpty(), c.command != SlashCommand::None) << c.text;
  }
}

// Empty text is sent only when the current kind's icon index is not that kind's no-icon index (34
// for Uol, 23 for Bol) or the sound index is not 0. Classic reads iconIndexUol, so 15 sends there
// but not under Bol. A sent message fills the unchosen code with "NULL".
TEST(ComposeFromComposer, EmptyTextGoesOnlyWithAnIconOrASound) {
  struct Case {
    ServerKind kind;
    int iconUol, iconBol, sound;
    bool send;
    const char* icon;
    const char* soundCode;
  } cases[] = {
      {ServerKind::Uol, 34, 23, 0, false, "", ""},
      {ServerKind::Uol, 15, 23, 0, true, "sorriso.gif", "NULL"},
      {ServerKind::Uol, 34, 23, 2, true, "NULL", "s15.wav"},
      // The index of the other kinds does not count.
      {ServerKind::Bol, 15, 23, 0, false, "", ""},
      {ServerKind::Bol, 34, 0, 0, true, "k70.gif", "NULL"},
      {ServerKind::Classic, 15, 23, 0, true, "sorriso.gif", "NULL"},
  };
  for (const Case& c : cases) {
    ComposerState s;
    s.kind = c.kind;
    s.iconIndexUol = c.iconUol;
    s.iconIndexBol = c.iconBol;
    s.soundIndex = c.sound;
    s.targetNick = "Todos";
    const ComposedMessage out = ComposeFromComposer(s);
    ASSERT_EQ(out.send, c.send) << int(c.kind) << " " << c.iconUol << " " << c.iconBol;
    EXPECT_EQ(out.historyText, QString());
    if (!c.send) continue;
    EXPECT_EQ(out.message.icon, c.icon);
    EXPECT_EQ(out.message.sound, c.soundCode);
    EXPECT_EQ(out.message.text, QString());
    EXPECT_EQ(SendRoomMessageBody(out.message, {}),
              QStringLiteral("st=fala+para&so=%1&ei=%2&me=&pk=&re=+").arg(c.soundCode, c.icon));
  }
}

// History is taken after the capital letter and the corrector but before the later steps, so
// "[b]oi" is stored as typed while the message gets "&#1;oi&#10;", with a closer appended.
// Characters outside the single-byte range become references, and "é" stays. Upside down folds
// accents, lower-cases only A to Z, maps the letters and reverses them, so "ØA" ends with the
// unchanged "Ø".
TEST(ComposeFromComposer, TextThroughThePipeline) {
  const CorrectorTable table = CorrectorTable::FromLines({"vc=voc\u00ea", "tb=tamb\u00e9m"});
  struct Case {
    const char* name;
    std::function<void(ComposerState&)> set;
    const char* history;
    const char* text;
    const char* target;
  } cases[] = {
      {"as typed", [](ComposerState& s) { s.text = "oi vc"; }, "oi vc", "oi vc", "+"},
      {"first letter and corrector",
       [&](ComposerState& s) { s.text = "oi vc tb", s.capitaliseFirst = true, s.corrector = &table; },
       "Oi voc\u00ea tamb\u00e9m", "Oi voc\u00ea tamb\u00e9m", "+"},
      {"format codes, closer added", [](ComposerState& s) { s.text = "[b]oi"; }, "[b]oi", "&#1;oi&#10;", "+"},
      {"wide characters as references", [](ComposerState& s) { s.text = "\u2665 \u00e9"; }, "\u2665 \u00e9",
       "&hearts; \u00e9", "+"},
      {"upside down: folded, lower case, reversed", [](ComposerState& s) { s.text = "\u00c1b", s.upsideDown = true; },
       "\u00c1b", "q&#0592;", "+"},
      {"upside down: only A to Z lower-cased", [](ComposerState& s) { s.text = "\u00d8A", s.upsideDown = true; },
       "\u00d8A", "&#0592;\u00d8", "+"},
      {"reversed", [](ComposerState& s) { s.text = "abc", s.reverse = true; }, "abc", "cba", "+"},
      {"to a nick, entities decoded", [](ComposerState& s) { s.text = "oi", s.targetNick = "Bia &amp; Cia"; }, "oi", "oi",
       "Bia & Cia"},
      {"\"Todos\" with blanks is everybody", [](ComposerState& s) { s.text = "oi", s.targetNick = " Todos "; }, "oi", "oi",
       "+"},
  };
  // The defaults are set before the case's own change, so a case can override them. Reserved,
  // userMessage and the action must come through unchanged.
  for (const Case& c : cases) {
    ComposerState s;
    s.targetNick = "Todos";
    s.reserved = true;
    s.action = "grita com";
    c.set(s);
    const ComposedMessage out = ComposeFromComposer(s);
    ASSERT_TRUE(out.send) << c.name;
    EXPECT_EQ(out.historyText, QString::fromUtf8(c.history)) << c.name;
    EXPECT_EQ(out.message.text, QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(out.message.target, QString::fromUtf8(c.target)) << c.name;
    EXPECT_TRUE(out.message.reserved);
    EXPECT_TRUE(out.message.userMessage);
    EXPECT_EQ(out.message.action, "grita com");
  }
}

// The new entry goes in front and the list is then cut to the count. Adding "d" with count 2 to
// c,b,a leaves d,c, and a count of 0 or below empties the list.
TEST(ComposeFromComposer, HistoryKeepsTheNewestFirstUpToItsCount) {
  QStringList history{"b", "a"};
  AddToHistory(history, "c", 3);
  EXPECT_EQ(history, QStringList({"c", "b", "a"}));
  AddToHistory(history, "d", 2);
  EXPECT_EQ(history, QStringList({"d", "c"}));
  AddToHistory(history, "e", 0);
  EXPECT_TRUE(history.isEmpty());
  AddToHistory(history, "f", -5);
  EXPECT_TRUE(history.isEmpty());
}

TEST(OneClickMessages, TargetsReservedAndTexts) {
  const RoomMessage toAll = OneClickMessage("Todos", "oi", true);
  EXPECT_EQ(toAll.target, "+");
  EXPECT_TRUE(toAll.reserved);
  EXPECT_EQ(toAll.action, "fala para");
  EXPECT_EQ(toAll.icon, "NULL");
  EXPECT_EQ(toAll.sound, "NULL");
  EXPECT_FALSE(PhraseMessage("Bia", false, {}).has_value());
  const auto phrase = PhraseMessage("Bia", true, {"uma frase"});
  ASSERT_TRUE(phrase.has_value());
  EXPECT_EQ(phrase->target, "Bia");
  EXPECT_EQ(phrase->text, "uma frase");
  EXPECT_TRUE(phrase->reserved && phrase->userMessage);
  EXPECT_EQ(DownloadLinkMessage("Todos", false).text, DownloadAnnouncement());
}

// Hours do not wrap at a day: 90000 s is 25 hours. The message measures 754 s (12 min 34 s) across
// midnight and writes it after the heading and "- ".
TEST(OneClickMessages, TimeInRoom) {
  EXPECT_EQ(TimeInRoomText(0), "00:00:00");
  EXPECT_EQ(TimeInRoomText(59), "00:00:59");
  EXPECT_EQ(TimeInRoomText(3661), "01:01:01");
  EXPECT_EQ(TimeInRoomText(90000), "25:00:00");
  const QDateTime entered(QDate(2024, 5, 1), QTime(23, 50, 0));
  const RoomMessage m = TimeInRoomMessage(entered, entered.addSecs(754));
  EXPECT_EQ(m.text, TimeInRoomHeading() + "- 00:12:34");
  EXPECT_EQ(m.target, "+");
  EXPECT_FALSE(m.reserved);
  EXPECT_TRUE(m.userMessage);
}

TEST(OneClickMessages, ListsOfNicksEndInBlanks) {
  EXPECT_EQ(BlockedUsersMessage({}).text, NoBlockedUsers());
  EXPECT_EQ(BlockedUsersMessage({"Ana", "B\u00e9<3"}).text, BlockedUsersHeading() + "- Ana  /  B\u00e9&#60;3   ");
  const auto isFriend = [](const QString& nick) { return nick == "Ana" || nick == "Eu" || nick == "\u2605Cl\u00e1"; };
  const RoomMessage friends = FriendsInRoomMessage({"Todos", "Eu", "Ana", "Bia", "\u2605Cl\u00e1"}, "Eu", isFriend, false);
  EXPECT_EQ(friends.text, FriendsInRoomHeading() + "- Ana  /  &#9733;Cl\u00e1   ");
  EXPECT_TRUE(friends.userMessage);
  const RoomMessage none = FriendsInRoomMessage({"Todos", "Eu", "Bia"}, "Eu", isFriend, true);
  EXPECT_EQ(none.text, NoFriendsInRoom());
  EXPECT_FALSE(none.userMessage);
}

// Each room text must read back holding the program's name, and the entry announcement is compared
// in full.
TEST(RoomTexts, StoredScrambledAndReadBackAsText) {
  for (const QString& text : {EntryAnnouncement(), FarewellAnnouncement(), DownloadAnnouncement(), TimeInRoomHeading(),
                              BlockedUsersHeading(), NoBlockedUsers(), FriendsInRoomHeading(), NoFriendsInRoom()})
    EXPECT_TRUE(text.contains("Zumbio")) << text.toStdString();
  EXPECT_EQ(EntryAnnouncement(), "entrou com o Zumbio 1.12 - bate-papo no desktop.");
}

}  // namespace
}  // namespace zumbio::test
