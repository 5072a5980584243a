// The three event parsers over chunks of each kind: every field, the user's
// own messages, the dropping rules and the first sender taken as the user.
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "room/StreamParser.h"
#include "unit/net/NetTestSupport.h"
#include "unit/room/StreamSamples.h"

namespace zumbio::test {
namespace {

// The fields of an event that are set, as "Field=value" (or the flag's name).
QStringList Describe(const RoomEvent& e) {
  // Empty text fields are left out, so an empty value and an unset one read the same. Personal is
  // the inverse of NotPersonal.
  QStringList out;
  const auto text = [&](const char* name, const QString& value) {
    if (!value.isEmpty()) out << QString::fromLatin1(name) + u'=' + value;
  };
  const auto flag = [&](const char* name, bool value) {
    if (value) out << QString::fromLatin1(name);
  };
  text("Time", e.Time);
  text("SenderColor", e.SenderColor);
  text("Sender", e.Sender);
  flag("FromMe", e.FromMe);
  text("ReservedMark", e.ReservedMark);
  text("Action", e.Action);
  flag("IsEntryOrExit", e.IsEntryOrExit());
  text("Target", e.Target);
  flag("Personal", !e.NotPersonal);
  text("Text", e.Text);
  text("Picture", e.Picture);
  flag("ServicePicture", e.ServicePicture);
  text("Video", e.Video);
  text("Invitation", e.Invitation);
  text("Midi", e.Midi);
  text("Sound", e.Sound);
  flag("Dropped", e.kind == RoomEvent::Kind::Dropped);
  return out;
}

// The base list changed: "Field=value" replaces or adds, "-Field" removes.
QStringList With(QStringList base, std::initializer_list<QString> changes) {
  for (const QString& change : changes) {
    const bool remove = change.startsWith(u'-');
    const QString name = remove ? change.mid(1) : change.section(u'=', 0, 0);
    for (qsizetype i = 0; i < base.size(); ++i)
      if (base[i] == name || base[i].startsWith(name + u'=')) base.removeAt(i--);
    if (!remove) base << change;
  }
  return base;
}

// Sorting both copies makes the comparison ignore order, though a field listed twice still counts
// twice.
bool SameFields(QStringList a, QStringList b) {
  a.sort();
  b.sort();
  return a == b;
}

// The user's nick given to every parse. ExpectCases checks that it comes back unchanged.
const QString kMe = QStringLiteral("Eu");

// Video markup that every kind must report whole as the Video field.
const QString kVideo = QStringLiteral(
    "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"http://video.test/v/abc123\"></param>"
    "<param name=\"wmode\" value=\"transparent\"></param><embed src=\"http://video.test/v/abc123\" "
    "type=\"application/x-shockwave-flash\" wmode=\"transparent\" width=\"425\" height=\"350\"></embed></object>");

// The fields of the default sample event, the baseline that With() adjusts for each case.
const QStringList kPublic{"Time=12:34:56", "SenderColor=#fe0000", "Sender=Ana", "Action=fala para", "Target=Todos",
                          "Text=oi, tudo bem?"};

struct Case {
  const char* name;
  QString chunk;
  QStringList expected;
};

// Builds a sample event from its defaults with one change applied.
SampleEvent Event(std::function<void(SampleEvent&)> change) {
  SampleEvent e;
  change(e);
  return e;
}

// Each chunk is parsed with the nick already set, so the nick must come back untouched. The event
// must name its kind and keep the chunk with only tabs and NULs removed.
void ExpectCases(ServerKind kind, const QList<Case>& cases) {
  for (const Case& c : cases) {
    QString nick = kMe;
    const RoomEvent e = ParseStreamEvent(kind, c.chunk, nick);
    EXPECT_TRUE(SameFields(Describe(e), c.expected))
        << c.name << "\n  got:      " << Describe(e).join(" | ").toStdString()
        << "\n  expected: " << c.expected.join(" | ").toStdString();
    EXPECT_EQ(e.server, kind);
    EXPECT_EQ(e.Chunk, QString(c.chunk).remove(u'\t').remove(QChar(0))) << c.name;
    EXPECT_EQ(nick, kMe);
  }
}

TEST(StreamParser, UolEvents) {
  const QString pictureHost = QStringLiteral("http://") + Host(HostRole::UolPicture);
  const QString invitation = QStringLiteral(
      "<div class=\"msg\"><script type=\"text/javascript\">parent.generateBPMURLs('Bia','Eu','12');</script></div>\r\n"
      "<script>parent.scl()</script>\r\n");
  ExpectCases(
      ServerKind::Uol,
      {
          {"public", UolChunk({}), kPublic},
          {"reserved", UolChunk(Event([](SampleEvent& e) { e.reserved = true, e.target = "Bia"; })),
           With(kPublic, {"ReservedMark=reservadamente", "Target=Bia"})},
          {"to the user", UolChunk(Event([](SampleEvent& e) { e.target = "Eu"; })), With(kPublic, {"Target=Eu", "Personal"})},
          {"from the user: the service's script",
           UolChunk(Event([](SampleEvent& e) { e.sender = "[12]Eu", e.meScript = true; })),
           With(kPublic, {"Sender=[12]Eu", "FromMe", "Personal"})},
          {"the user's nick without the script is not the user's message",
           UolChunk(Event([](SampleEvent& e) { e.sender = "Eu"; })), With(kPublic, {"Sender=Eu"})},
          {"entry", UolChunk(Event([](SampleEvent& e) { e.action = "entra na sala...", e.target = "", e.text = ""; })),
           With(kPublic, {"Action=entra na sala...", "-Target", "-Text", "IsEntryOrExit"})},
          {"exit", UolChunk(Event([](SampleEvent& e) { e.action = "sai da sala...", e.target = "", e.text = ""; })),
           With(kPublic, {"Action=sai da sala...", "-Target", "-Text", "IsEntryOrExit"})},
          {"invitation", invitation, {"Invitation=Bia','Eu','12"}},
          {"MIDI",
           UolChunk(Event([](SampleEvent& e) {
             // Only the address passed to openMidi is kept as Midi.
             e.extra = "<script type=\"text/javascript\">if(parent.midiSTS) parent.openMidi(\"http://web.test/m/song.mid\");</script>";
           })),
           With(kPublic, {"Midi=http://web.test/m/song.mid"})},
          {"sound",
           UolChunk(Event([](SampleEvent& e) {
             e.extra = "<script type=\"text/javascript\">parent.playSound(\"s14.wav\",false);</script>";
           })),
           With(kPublic, {"Sound=s14.wav"})},
          {"a sound script without a .wav file",
           UolChunk(Event([](SampleEvent& e) { e.extra = "<script>parent.playSound(\"s14\",false);</script>"; })), kPublic},
          {"picture", UolChunk(Event([](SampleEvent& e) { e.extra = "<img src=\"http://pics.test/gato.jpg\" />"; })),
           With(kPublic, {"Picture=http://pics.test/gato.jpg"})},
          {"the service's icon",
           UolChunk(Event([&](SampleEvent& e) { e.extra = "<img src=\"" + pictureHost + "/bp/icones/sorriso.gif\" align=\"absMiddle\">"; })),
           With(kPublic, {"Picture=" + pictureHost + "/bp/icones/sorriso.gif", "ServicePicture"})},
          {"video", UolChunk(Event([](SampleEvent& e) { e.extra = kVideo; })), With(kPublic, {"Video=" + kVideo})},
          {"tabs and NULs are removed", UolChunk(Event([](SampleEvent& e) { e.text = QString("o\ti") + QChar(0) + "!"; })),
           With(kPublic, {"Text=oi!"})},
          {"advertising", UolChunk(Event([](SampleEvent& e) { e.sender = "Links Patrocinados"; })),
           With(kPublic, {"Sender=Links Patrocinados", "Dropped"})},
          {"service notice", UolChunk(Event([](SampleEvent& e) { e.sender = "UOL"; })), With(kPublic, {"Sender=UOL", "Dropped"})},
          {"service notice with a longer name", UolChunk(Event([](SampleEvent& e) { e.sender = "Bate-papo UOL informa"; })),
           With(kPublic, {"Sender=Bate-papo UOL informa", "Dropped"})},
          {"from Todos", UolChunk(Event([](SampleEvent& e) { e.sender = "Todos"; })), With(kPublic, {"Sender=Todos", "Dropped"})},
      });
}

// Bol's MIDI embed quotes every attribute and the classic one only its src; both must yield the
// same Midi address.
const QString kBolMidi = QStringLiteral(
    "<script>document.write('<embed width=\"50\" height=\"28\" controls=\"smallconsole\" autostart=\"true\" "
    "src=\"http://web.test/m/song.mid\">')</script>");
const QString kClassicMidi = QStringLiteral(
    "<script>document.write('<embed width=50 height=28 controls=smallconsole autostart=true "
    "src=\"http://web.test/m/song.mid\">')</script>");

// The cases BOL and classic share; notice is each kind's own service name.
QList<Case> TableCases(ServerKind kind, const QString& notice, const QString& midi) {
  const auto chunk = [kind](std::function<void(SampleEvent&)> change) { return ChunkOf(kind, Event(change)); };
  // Classic keeps the whole message cell as the text.
  const auto text = [kind](const QString& t) { return "Text=" + (kind == ServerKind::Classic ? u' ' + t : t); };
  const QStringList pub = With(kPublic, {text("oi, tudo bem?")});
  // Bol's text leaves out the MIDI, sound and video markup after it, while Classic's cell text
  // keeps that markup after a leading space. Entry and exit lose their Text, and a missing time
  // stamp drops the event. A chunk with only the user list is dropped with no fields, while a user
  // list inside the table leaves the message intact.
  return {
      {"public", ChunkOf(kind, {}), pub},
      {"reserved", chunk([](SampleEvent& e) { e.reserved = true, e.target = "Bia"; }),
       With(pub, {"ReservedMark=reservadamente", "Target=Bia"})},
      {"to the user", chunk([](SampleEvent& e) { e.target = "Eu"; }), With(pub, {"Target=Eu", "Personal"})},
      {"from the user", chunk([](SampleEvent& e) { e.sender = "Eu"; }), With(pub, {"Sender=Eu", "FromMe", "Personal"})},
      {"entry", chunk([](SampleEvent& e) { e.action = "entra na sala...", e.target = ""; }),
       With(pub, {"Action=entra na sala...", "-Target", "-Text", "IsEntryOrExit"})},
      {"exit", chunk([](SampleEvent& e) { e.action = "sai da sala...", e.target = ""; }),
       With(pub, {"Action=sai da sala...", "-Target", "-Text", "IsEntryOrExit"})},
      {"MIDI", chunk([&](SampleEvent& e) { e.extra = midi; }),
       With(pub, {"Midi=http://web.test/m/song.mid", kind == ServerKind::Classic ? text("oi, tudo bem?" + midi) : text("oi, tudo bem?")})},
      {"sound", chunk([](SampleEvent& e) { e.extra = "<script>top.playSound('s14.wav');</script>"; }),
       With(pub, {"Sound=s14.wav",
                  kind == ServerKind::Classic ? text("oi, tudo bem?<script>top.playSound('s14.wav');</script>") : text("oi, tudo bem?")})},
      {"video", chunk([](SampleEvent& e) { e.extra = kVideo; }),
       With(pub, {"Video=" + kVideo, kind == ServerKind::Classic ? text("oi, tudo bem?" + kVideo) : text("oi, tudo bem?")})},
      {"a user list inside the table leaves the rest whole",
       chunk([kind](SampleEvent& e) { e.userList = UserListScript(kind, "Ana>Bia>Eu"); }), pub},
      {"advertising", chunk([](SampleEvent& e) { e.sender = "Links Patrocinados"; }),
       With(pub, {"Sender=Links Patrocinados", "Dropped"})},
      {"service notice", chunk([&](SampleEvent& e) { e.sender = notice; }), With(pub, {"Sender=" + notice, "Dropped"})},
      {"from Todos", chunk([](SampleEvent& e) { e.sender = "Todos"; }), With(pub, {"Sender=Todos", "Dropped"})},
      {"no time stamp", chunk([](SampleEvent& e) { e.time = ""; }), With(pub, {"-Time", "Dropped"})},
      {"only the user list", UserListScript(kind, "Ana>Bia") + "<script>top.scl()</script>\r\n", {"Dropped"}},
  };
}

// Besides the shared cases, a sender element holding the service's name is dropped. An invitation
// with no sender keeps its time and invitation text and is not dropped.
TEST(StreamParser, BolEvents) {
  QList<Case> cases = TableCases(ServerKind::Bol, "BOL", kBolMidi);
  cases += {
      {"the service's name in the sender element",
       BolChunk(Event([](SampleEvent& e) { e.sender = "Bate-papo BOL"; })),
       With(kPublic, {"Sender=Bate-papo BOL", "Dropped"})},
      // An invitation names no sender; it still reaches the user.
      {"invitation",
       "<table cellspacing=\"0\" cellpadding=\"2\" border=\"0\" width=\"100%\"><tr><td class=\"msg\"><small>(12:34:56) </small>"
       "<script>generateBPMURLs('Bia','Eu');</script></td></tr></table>\r\n<script>top.scl()</script>\r\n",
       {"Time=12:34:56", "Invitation=Bia','Eu"}},
  };
  ExpectCases(ServerKind::Bol, cases);
}

// Classic matches the service's name in any letter case, and drops an invitation while still
// reading its time.
TEST(StreamParser, ClassicEvents) {
  QList<Case> cases = TableCases(ServerKind::Classic, "UOL", kClassicMidi);
  cases += {
      {"the service's name in the sender element, any letter case",
       ClassicChunk(Event([](SampleEvent& e) { e.sender = "Bate-Papo UOL"; })),
       With(kPublic, {"Sender=Bate-Papo UOL", "Text= oi, tudo bem?", "Dropped"})},
      {"no invitations in classic rooms",
       "<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr><td><small>(12:34:56)</small> "
       "<script>generateBPMURLs('Bia','Eu');</script></td></tr></table>\r\n<script>top.scl()</script>\r\n",
       {"Time=12:34:56", "Dropped"}},
  };
  ExpectCases(ServerKind::Classic, cases);
}

// Bol's message text comes from the script in the cell, with its entities untouched, and the
// script itself stays in MessageCell. The markup after it lands in ExtraBlock, and SenderBlock
// runs from the colour to the start of the name's closing tag.
TEST(StreamParser, BolMessageComesFromItsScriptAndTheRestStaysInTheCell) {
  QString nick = kMe;
  SampleEvent s;
  s.text = "a &quot;b&quot;";
  s.extra = "<img src=\"http://icons.test/icons/k70.gif\" align=\"absmiddle\"><script>top.playSound('s15.wav');</script>";
  const RoomEvent e = ParseBolChunk(BolChunk(s), nick);
  EXPECT_EQ(e.Text, "a &quot;b&quot;");
  EXPECT_EQ(e.ExtraBlock.trimmed(), s.extra);
  EXPECT_TRUE(e.MessageCell.contains("document.write(wbr("));
  EXPECT_EQ(e.SenderBlock, "#fe0000\">Ana</");
}

// The mark is spliced in right after the sender's closing tags. Both kinds take "reservadamente"
// in parentheses or as a link. Bol also keeps a longer link text naming a nick, which Classic
// rejects, and "(em voz alta)" gives no mark in either.
TEST(StreamParser, ReservedMarksOfBolAndClassic) {
  // The mark between the sender and the action, or else the reserved action's link.
  const auto chunk = [](ServerKind kind, const QString& mark) {
    QString text = ChunkOf(kind, {});
    return text.replace("</font></b> ", "</font></b> " + mark);
  };
  struct MarkCase {
    QString mark, bol, classic;
  } cases[] = {
      {"<em>(reservadamente)</em> ", "reservadamente", "reservadamente"},
      {"<em><a href=\"#\" target=\"send_actions\">reservadamente</a></em> ", "reservadamente", "reservadamente"},
      {"<em><a href=\"#\" target=\"send_actions\">reservadamente para Bia</a></em> ", "reservadamente para Bia", ""},
      {"<em>(em voz alta)</em> ", "", ""},
  };
  for (const MarkCase& c : cases) {
    QString nick = kMe;
    EXPECT_EQ(ParseBolChunk(chunk(ServerKind::Bol, c.mark), nick).ReservedMark, c.bol) << c.mark.toStdString();
    EXPECT_EQ(ParseClassicChunk(chunk(ServerKind::Classic, c.mark), nick).ReservedMark, c.classic) << c.mark.toStdString();
  }
}

// With the nick empty, a service notice is dropped without filling it. The first real sender then
// fills it, and that event is the user's own and personal. A later sender is compared with the
// stored nick, which stays as first set. Uol leaves the nick empty.
TEST(StreamParser, TheFirstSenderSeenIsTakenAsTheUserInBolAndClassic) {
  for (ServerKind kind : {ServerKind::Bol, ServerKind::Classic}) {
    SCOPED_TRACE(int(kind));
    QString nick;
    // A notice is no sender to take.
    SampleEvent notice;
    notice.sender = kind == ServerKind::Bol ? "BOL" : "UOL";
    EXPECT_EQ(ParseStreamEvent(kind, ChunkOf(kind, notice), nick).kind, RoomEvent::Kind::Dropped);
    EXPECT_EQ(nick, QString());
    SampleEvent own;
    own.sender = "Ana";
    own.action = "entra na sala...";
    const RoomEvent first = ParseStreamEvent(kind, ChunkOf(kind, own), nick);
    EXPECT_EQ(nick, "Ana");
    EXPECT_TRUE(first.FromMe);
    EXPECT_FALSE(first.NotPersonal);
    own.sender = "Bia";
    EXPECT_FALSE(ParseStreamEvent(kind, ChunkOf(kind, own), nick).FromMe);
    EXPECT_EQ(nick, "Ana");
  }
  // UOL knows its user from the room page.
  QString nick;
  ParseStreamEvent(ServerKind::Uol, UolChunk({}), nick);
  EXPECT_EQ(nick, QString());
}

// Without any marker, Uol returns an event with no fields and not dropped, while Bol and Classic
// drop it.
TEST(StreamParser, AChunkWithoutMarkersGivesEmptyFields) {
  for (ServerKind kind : kAllKinds) {
    QString nick = kMe;
    const RoomEvent e = ParseStreamEvent(kind, "<p>nada</p><script>top.scl()</script>", nick);
    const QStringList expected = kind == ServerKind::Uol ? QStringList{} : QStringList{"Dropped"};
    EXPECT_EQ(Describe(e), expected);
  }
}

}  // namespace
}  // namespace zumbio::test
