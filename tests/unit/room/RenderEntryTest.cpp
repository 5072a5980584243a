/*
 * Checks how a room event becomes the HTML entry written into the body, for the Uol, Bol and
 * Classic server kinds. Most tests build an event with the shared Message helper, render it with
 * RenderEntry under chosen RenderOptions, and look for exact pieces of the result. Others feed
 * chunks through the stream parser, or put hostile text into every field. Problems wraps an entry
 * as the window writes it, boxed and followed by the scroll call, and then lets the independent
 * body scan report any script, handler or open markup that is not allowed.
 */
#include "base/PasswordScrambler.h"
#include "body/BodyWrite.h"
#include "room/RenderEntry.h"
#include "room/RenderPieces.h"
#include "room/StreamParser.h"
#include "text/Entities.h"
#include "text/MarkupLinks.h"
#include "unit/room/BodyScan.h"
#include "unit/room/RoomTestSupport.h"
#include "unit/room/StreamSamples.h"

using namespace zumbio;
using test::Message;

namespace {

using Render = test::BodyTest;

// The one script a plain entry may leave in the body is the program's scroll call.
const QRegularExpression kScroll = test::ScrollScript();

// An entry as the window writes it, checked by the independent scan.
std::string Problems(const RoomEvent& e, const RenderOptions& o,
                     const QList<QRegularExpression>& allowedScripts = {kScroll}) {
  // The entry is boxed by AppendEntryHtml and given the scroll call, exactly as the window writes
  // it, so markup that would swallow that call is caught as well.
  const QString written =
      BodyWriteText(AppendEntryHtml(RenderEntry(e, o).html, e.NotPersonal, e.IsEntryOrExit(), e.FromMe), true);
  QStringList problems = test::BodyViolations(written, allowedScripts);
  // The scroll call must still stand at the very end; an unclosed tag or comment in the entry
  // would take it in.
  if (!test::EndsWithScrollCall(written)) problems << "the program's scroll script was swallowed";
  // An empty result means the entry passed every check.
  return problems.join("; ").toStdString();
}

QString Html(const RoomEvent& e, const RenderOptions& o = {}) { return RenderEntry(e, o).html; }

// Labels for failure messages, in the same order as the events in the kinds test.
const char* const kKinds[] = {"UOL", "BOL", "classic"};

}  // namespace

TEST_F(Render, UolEntryIsAssembledInOrder) {
  // The Uol order: a quote link carrying the whole line, the bare time, the coloured sender link,
  // the sender's picture link, the action, the target link with its colon, the target's picture
  // link, and the text followed by one blank.
  EXPECT_EQ(Html(Message(ServerKind::Uol)).toStdString(),
            "<a style=\"cursor: Hand\" onclick=\"window.external.QuoteClick('12:00 Ana fala para Todos: oi gente')\">"
            "<img src=\"/opt/zumbio/imagem/quote.png\" width=\"16\" height=\"16\" border=\"0\" alt=\"Comentar\" /></a> "
            "<small>12:00</small> "
            "<a style=\"cursor: Hand\" onclick=\"window.external.NickClick('Ana')\"><b><font color=\"#FF0000\">Ana</font>"
            "</b></a> <a style=\"cursor: Hand\" onclick=\"window.external.ImgClick('Ana')\"><img "
            "src=\"/opt/zumbio/imagem/dblclick.png\" width=\"16\" height=\"16\" border=\"0\" /></a> "
            "<i>fala para</i> "
            "<a style=\"cursor: Hand\" onclick=\"window.external.NickClick('Todos')\"><b>Todos</b>: </a> "
            "<a style=\"cursor: Hand\" onclick=\"window.external.ImgClick('Todos')\"><img "
            "src=\"/opt/zumbio/imagem/dblclick.png\" width=\"16\" height=\"16\" border=\"0\" /></a> "
            "oi gente ");
}

TEST_F(Render, EntryBoxClassFollowsWhoTheMessageConcerns) {
  struct Case {
    bool notPersonal, entryOrExit, fromMe;
    const char* cls;
  } cases[] = {
      {false, false, true, "pessoal"},    // the user's own message
      {false, false, false, "recebida"},  // a message to the user
      {true, true, false, "aviso"},       // a third party enters or leaves
      {true, false, false, "generica"},   // any other message
      {false, true, true, "pessoal"},     // the user's own entry line
  };
  // The user's own message or entry is personal whatever the other flags say. A message to the
  // user is received. Between others, an entry or exit is a notice and anything else is generic.
  for (const Case& c : cases) {
    EXPECT_EQ(AppendEntryHtml("X", c.notPersonal, c.entryOrExit, c.fromMe).toStdString(),
              std::string("<div class=\"") + c.cls +
                  "\"><a style=\"cursor: Hand\" onclick=\"deleteline(this)\"><img src=\"/opt/zumbio/imagem/delete.png\" "
                  "width=\"16\" height=\"16\"/></a>&nbsp;&nbsp;X</div>\r\n");
  }
}

TEST_F(Render, KindsDifferInTimeLabelMarkAndServiceScripts) {
  struct Case {
    ServerKind kind;
    QStringList present;
    QStringList absent;
  };
  // The script in the Uol text must not survive as a tag; the entry holds only the escaped
  // remnant, and the quoted line holds just ab.
  RoomEvent uol = Message(ServerKind::Uol, "a<script>x()</script>b");
  uol.ReservedMark = "reservadamente";
  RoomEvent bol = Message(ServerKind::Bol);
  bol.ReservedMark = "reservadamente";
  bol.ExtraBlock = "<img src=\"http://icones.bol.example/icons/7.gif\" align=\"absmiddle\">"
                   "<script>top.playSound('S07.wav');</script>";
  RoomEvent classic = Message(ServerKind::Classic, "oi <img src=\"http://icones.uol.example/icons/3.gif\" "
                                                   "align=\"absmiddle\"><script>top.playSound('S07.wav');</script>");
  classic.ReservedMark = "reservadamente";
  // Uol uses the bare time, puts the mark inside the action and writes no comments. Bol and
  // Classic bracket the time and emphasise the mark on its own. They also give service icons the
  // bol class and turn service scripts into HTML comments.
  const Case cases[] = {
      {ServerKind::Uol,
       {"<small>12:00</small> ", "QuoteClick('12:00 Ana (reservadamente) fala para Todos: ab')",
        "<i> (reservadamente) fala para</i> ", "<b><font color=\"#FF0000\">Ana</font></b>", "&gt;x()b"},
       {"<!--", "(12:00)"}},
      {ServerKind::Bol,
       {"<small>(12:00)</small> ", "QuoteClick('(12:00) Ana (reservadamente) fala para Todos: oi gente')",
        "<em>(reservadamente)</em> <i>fala para</i> ", "<b><font color=\"#FF0000\">Ana</font></b>",
        "<b>Todos</b>:</a>", "<img class=\"bol\" src=\"http://icones.bol.example/icons/7.gif\" align=\"absmiddle\">",
        "<!-- >top.playSound('S07.wav'); -->"},
       {}},
      {ServerKind::Classic,
       {"<small>(12:00)</small> ", "<em>(reservadamente)</em> <i>fala para</i> ",
        "oi <img class=\"bol\" src=\"http://icones.uol.example/icons/3.gif\" align=\"absmiddle\">",
        "<!-- script>top.playSound('S07.wav');</script -->"},
       {}},
  };
  // Indexed in step with cases and kKinds, so all three lists must keep the same order.
  const RoomEvent* events[] = {&uol, &bol, &classic};
  for (int i = 0; i < 3; ++i) {
    const QString html = Html(*events[i]);
    for (const QString& piece : cases[i].present)
      EXPECT_TRUE(html.contains(piece)) << kKinds[i] << " lacks " << piece.toStdString() << "\n" << html.toStdString();
    for (const QString& piece : cases[i].absent)
      EXPECT_FALSE(html.contains(piece)) << kKinds[i] << " has " << piece.toStdString();
  }
}

TEST_F(Render, ColourCodesPerKind) {
  const QString red = "<font color=\"#FF0000\">";
  // In every kind a colour code and its digit open a red font over the message text, with blanks
  // left where the code stood. With showColours off, the code stays as plain text.
  EXPECT_TRUE(Html(Message(ServerKind::Uol, "abc&#4;4 oi")).contains(red + " abc oi</font>"));
  EXPECT_TRUE(Html(Message(ServerKind::Bol, "&#4;4 oi")).contains(red + "      oi</font>"));
  EXPECT_TRUE(Html(Message(ServerKind::Classic, " &#4;4 oi")).contains(red + "      oi</font>"));
  RenderOptions plain;
  plain.showColours = false;
  EXPECT_TRUE(Html(Message(ServerKind::Bol, "&#4;4 oi"), plain).contains("&#4;4 oi"));
}

TEST_F(Render, ReservedMarkIsALinkOnlyOnTheUsersOwnMessageToOnePerson) {
  struct Case {
    ServerKind kind;
    bool fromMe;
    const char* target;
    bool link;
  } cases[] = {
      {ServerKind::Uol, true, "Bia", true},    {ServerKind::Uol, true, "Todos", false},
      {ServerKind::Uol, true, "Eu", false},    {ServerKind::Uol, false, "Bia", false},
      {ServerKind::Bol, true, "Bia", true},    {ServerKind::Bol, true, "Todos", false},
      {ServerKind::Classic, true, "Bia", false},
  };
  // The service nick makes a message to the user's own nick count as one that is not sent to
  // another person.
  RenderOptions o;
  o.serviceNick = "Eu";
  // The mark becomes the link that opens a reserved room only on the user's own message to one
  // other person in a Uol or Bol room. Otherwise Uol keeps it in the action and the other kinds
  // bracket it, and the quoted line names it in every case.
  for (const Case& c : cases) {
    RoomEvent e = Message(c.kind);
    e.FromMe = c.fromMe;
    e.Target = c.target;
    e.ReservedMark = "reservadamente";
    const QString html = Html(e, o);
    const QString link = QStringLiteral("<em class=\"reservado\"><a style=\"cursor: Hand\" id=\"linkReservado\" "
                                        "title=\"Clique para abrir uma sala reservada\" onclick=\"window.external.Camera('") +
                         c.target + "');\">reservadamente</a></em>";
    EXPECT_EQ(html.contains(link), c.link) << int(c.kind) << c.fromMe << c.target << "\n" << html.toStdString();
    EXPECT_EQ(html.contains("(reservadamente)</"), !c.link && c.kind != ServerKind::Uol);
    EXPECT_EQ(html.contains(" (reservadamente) fala para</i>"), !c.link && c.kind == ServerKind::Uol);
    EXPECT_TRUE(html.contains("QuoteClick('(12:00) Ana (reservadamente) fala para") ||
                html.contains("QuoteClick('12:00 Ana (reservadamente) fala para"));
  }
}

TEST_F(Render, AvatarsOffShowsTheSenderPlainly) {
  RoomEvent e = Message(ServerKind::Uol);
  e.Sender = "[05]Ana";
  e.SenderBlock = "<font color=\"#FF0000\">[05]Ana</font>";
  // With avatars on, the bracketed code becomes an avatar picture placed before a nick link that
  // shows the name without the code and without its colour.
  const RenderedEntry on = RenderEntry(e, {});
  EXPECT_EQ(on.avatar, "<img src=\"/opt/zumbio/imagem/avatares/b05.gif\" width=\"30\" height=\"30\" "
                       "align=\"absbottom\" /> ");
  EXPECT_TRUE(on.html.contains(on.avatar + "<a style=\"cursor: Hand\" onclick=\"window.external.NickClick('[05]Ana')\">"
                                           "<b>Ana</b></a>"));
  // With avatars off no avatar is returned, and the sender is shown as sent, code included and
  // uncoloured.
  RenderOptions off;
  off.showAvatars = false;
  for (const QString& sender : {QStringLiteral("[05]Ana"), QStringLiteral("Ana")}) {
    e.Sender = sender;
    e.SenderBlock = "<font color=\"#FF0000\">" + sender + "</font>";
    const RenderedEntry plain = RenderEntry(e, off);
    EXPECT_EQ(plain.avatar, "");
    EXPECT_TRUE(plain.html.contains("')\"><b>" + sender + "</b></a>")) << plain.html.toStdString();
    EXPECT_FALSE(plain.html.contains("#FF0000"));
  }
}

TEST_F(Render, PicturesFollowPermitirImagens) {
  // Only an image address in brackets becomes a picture, and the quote inside it is left out of
  // the address; the .txt address stays as text. Without permission, Bol and Classic show a hint,
  // while Uol leaves the text untouched.
  const QString text = "olha [http://x.example/a\"b.png] e [http://x.example/c.txt]";
  const QString picture = "<img src=\"http://x.example/ab.png\">";
  const QString hint = " <b>Imagem:</b> [<i>http://x.example/ab.png</i>]  - Para habilitar imagens, clique em "
                       "Permitir Imagens. <img class=\"img\" src=\"/opt/zumbio/imagem/img.png\">";
  struct Case {
    ServerKind kind;
    bool allowed;
    QString expected;
  } cases[] = {
      {ServerKind::Uol, true, "olha " + picture + " e [http://x.example/c.txt]"},
      {ServerKind::Uol, false, "olha [http://x.example/a\"b.png] e [http://x.example/c.txt]"},  // never the hint
      {ServerKind::Bol, true, "olha " + picture + " e [http://x.example/c.txt]"},
      {ServerKind::Bol, false, "olha " + hint + " e [http://x.example/c.txt]"},
      {ServerKind::Classic, false, "olha " + hint + " e [http://x.example/c.txt]"},
  };
  for (const Case& c : cases) {
    RenderOptions o;
    o.picturesAllowed = c.allowed;
    EXPECT_TRUE(Html(Message(c.kind, text), o).contains(c.expected))
        << int(c.kind) << c.allowed << "\n" << Html(Message(c.kind, text), o).toStdString();
  }
  // The picture of a UOL message's extra block: shown, hinted, or the service's own icon.
  RoomEvent e = Message(ServerKind::Uol);
  e.ExtraBlock = "<img src=\"http://x.example/f.jpg\" />";
  RenderOptions allowed;
  allowed.picturesAllowed = true;
  EXPECT_TRUE(Html(e, allowed).endsWith(" <img src=\"http://x.example/f.jpg\">"));
  EXPECT_TRUE(Html(e).endsWith(" <b>Imagem:</b> [<i>http://x.example/f.jpg</i>]  - Para habilitar imagens, clique "
                               "em Permitir Imagens. <img src=\"/opt/zumbio/imagem/img.png\">"));
  // The extra block's picture address is reported even when pictures are not allowed.
  EXPECT_EQ(RenderEntry(e, {}).picture, "http://x.example/f.jpg");
  // An icon from the service's own picture path is kept exactly as it came, attributes included.
  e.ExtraBlock = "<img src=\"http://fotos.uol.example/bp/icones/9.gif\" align=\"absMiddle\">";
  EXPECT_TRUE(Html(e).endsWith(" <img src=\"http://fotos.uol.example/bp/icones/9.gif\" align=\"absMiddle\">"));
}

TEST_F(Render, MidiLinkAndItsHint) {
  struct Case {
    bool playerExists, midiAllowed;
    const char* hint;
  } cases[] = {
      {false, true, "Clique aqui para abrir o Player e ouvir esta música."},
      {true, true, "Música adicionada ao player"},
      {true, false, "Clique aqui para adicionar esta música à lista de reprodução."},
  };
  // For Uol and Bol the midi link is the same apart from its title. Without a player it offers to
  // open one, with a player and midi allowed it says the tune was added, and with midi refused it
  // offers to add the tune to the playlist.
  for (const Case& c : cases) {
    for (ServerKind kind : {ServerKind::Uol, ServerKind::Bol}) {
      RoomEvent e = Message(kind);
      e.Midi = "http://m.example/tema.mid";
      RenderOptions o;
      o.playerExists = c.playerExists;
      o.midiAllowed = c.midiAllowed;
      const RenderedEntry r = RenderEntry(e, o);
      EXPECT_EQ(r.midi, "http://m.example/tema.mid");
      EXPECT_TRUE(r.html.contains(QStringLiteral("<a class=\"linkmidi\" title=\"") + c.hint +
                                  "\" style=\"cursor: Hand\" onclick=\"window.external.playmidi("
                                  "'http://m.example/tema.mid','Ana','Todos')\">http://m.example/tema.mid</a> "
                                  "<img class=\"midi\" src=\"/opt/zumbio/imagem/midi.png\">"))
          << r.html.toStdString();
      // The midi address is also added in brackets to the line given to the quote link.
      EXPECT_TRUE(r.html.contains("oi gente [http://m.example/tema.mid]')"));  // the quoted line names it
    }
  }
}

TEST_F(Render, SoundsTheWindowPlays) {
  struct Case {
    bool notPersonal, fromMe;
    const char* sound;
    bool received;
    const char* service;
  } cases[] = {
      {false, false, "", true, ""},                          // to the user: the received-message sound
      {false, false, "S07.wav", false, "S07"},               // only the service's sound
      {false, false, "http://s.example/sons/VUVU.wav", false, "VUVU"},
      {true, false, "", false, ""},                          // between others
      {false, true, "", false, ""},                          // the user's own
      {false, false, "../x y.wav", false, ""},               // no program sound by that name
  };
  // Only a message to the user without a service sound asks for the received-message sound. A
  // service sound is reported by its bare name, a path that names no program sound gives none, and
  // any sound at all adds the sound icon.
  for (ServerKind kind : {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic}) {
    for (const Case& c : cases) {
      RoomEvent e = Message(kind);
      e.NotPersonal = c.notPersonal;
      e.FromMe = c.fromMe;
      e.Sound = c.sound;
      const RenderedEntry r = RenderEntry(e, {});
      EXPECT_EQ(r.receivedSound, c.received) << c.sound;
      EXPECT_EQ(r.serviceSound, c.service);
      EXPECT_EQ(r.html.contains("<img src=\"/opt/zumbio/imagem/som-mensagem.gif\">"), !QString(c.sound).isEmpty());
    }
  }
}

TEST_F(Render, CallbackArgumentsArriveIntact) {
  // Quotes, ampersands, a backslash and a closing script tag in names and text must come back
  // whole once the handler arguments are decoded.
  const QString sender = R"(Ana "a" & 'b' \ </script> script)";
  const QString target = R"(Bia & "c")";
  RoomEvent e = Message(ServerKind::Uol, "oi \"x\" & y");
  e.Sender = sender;
  e.Target = target;
  e.FromMe = true;
  e.ReservedMark = "reservadamente";
  e.Midi = "http://m.example/a&b.mid";
  const QString html = Html(e);
  QStringList seen;
  // Every onclick must be one of the program's handlers; each is recorded with its name and
  // decoded arguments, in document order.
  for (const test::ScannedTag& tag : test::ScanBody(html).tags) {
    for (const auto& [name, value] : tag.attributes) {
      if (name != u"onclick") continue;
      ASSERT_TRUE(test::IsProgramHandler(tag.name, name, value)) << value.toStdString();
      QStringList args = test::HandlerArguments(value);
      for (QString& a : args) a = DecodeExternalArgument(a);
      seen << value.section(u'(', 0, 0) + ": " + args.join(" | ");
    }
  }
  // The target comes back with its ampersand and quote entities decoded, and the sender comes back
  // exactly as given.
  const QString recipient = DecodeAmpQuot(target);
  EXPECT_EQ(seen, QStringList({
                      "window.external.QuoteClick: 12:00 " + sender + " (reservadamente) fala para " + recipient +
                          R"(: oi "x" & y [http://m.example/a&b.mid])",
                      "window.external.NickClick: " + sender,
                      "window.external.ImgClick: " + sender,
                      "window.external.Camera: " + recipient,
                      "window.external.NickClick: " + recipient,
                      "window.external.ImgClick: " + recipient,
                      "window.external.playmidi: http://m.example/a&b.mid | " + sender + " | " + recipient,
                  }))
      << html.toStdString();
}

TEST_F(Render, VideoObjectAndVideoLinks) {
  RoomEvent e = Message(ServerKind::Uol, "veja <a href=\"http://video.example/watch?v=abc123\">"
                                         "http://video.example/watch?v=abc123</a>");
  e.Video = "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"http://video.example/v/abc123\">"
            "</param><param name=\"wmode\" value=\"transparent\"></param><embed src=\"http://video.example/v/abc123\" "
            "type=\"application/x-shockwave-flash\" wmode=\"transparent\" width=\"425\" height=\"350\"></embed></object>";
  const QString html = Html(e);
  // The video object is added after a line break at the end of the entry, and the TubeClick
  // handler carries the movie address taken from it.
  EXPECT_TRUE(html.endsWith("<br />\r" + e.Video)) << html.toStdString();
  // The icons go before the link's text, not into its address.
  EXPECT_TRUE(html.contains("<a href=\"http://video.example/watch?v=abc123\"><a href=\"http://video.example/watch?v="
                            "abc123\" target=\"_blank\"><img src=\"/opt/zumbio/imagem/youtube.png\""));
  EXPECT_TRUE(html.contains("onclick=\"window.external.TubeClick('http://video.example/v/abc123')\""));
  EXPECT_EQ(Problems(e, {}), "");
  // An object whose movie parameter is not a web address is not written at all.
  e.Video = "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"javascript:alert(1)//xxxxxxxxxxxx\">";
  EXPECT_FALSE(Html(e).contains("<object"));
}

TEST_F(Render, ScrambledMessagesAreDecodedWithTheRoomKey) {
  RenderOptions o;
  o.scrambleKey = "7351";
  const QString scrambled = ScramblePassword("segredo", o.scrambleKey);
  // A closing parenthesis in the scrambled form would end the wrapper early. Only Uol rooms decode
  // it with the room key, and they show the result in blue.
  ASSERT_FALSE(scrambled.contains(u')'));
  EXPECT_TRUE(Html(Message(ServerKind::Uol, "ZmbCrypt(" + scrambled + ")"), o)
                  .contains("<font color=\"blue\">&nbsp;segredo</font>"));
  EXPECT_TRUE(Html(Message(ServerKind::Bol, "ZmbCrypt(" + scrambled + ")"), o).contains("ZmbCrypt("));  // UOL only
}

TEST_F(Render, ShoutsAndFormatsInUolRooms) {
  // In a shout, one code opens bold, the other closes it and the bracketed number is an emoticon,
  // all inside the larger font; with formats and emoticons off, the codes stay as text.
  RoomEvent e = Message(ServerKind::Uol, "&#1;oi&#10; [07]");
  e.Action = "grita com";
  EXPECT_TRUE(Html(e).contains("<font size=\"+2\"><strong>oi</strong> <img src=\"/opt/zumbio/imagem/emoticons/e07.png\">"
                               "</font>"));
  RenderOptions plain;
  plain.showFormats = false;
  plain.showEmoticons = false;
  EXPECT_TRUE(Html(e, plain).contains("<font size=\"+2\">&#1;oi&#10; [07]</font>"));
  // An opening code without its closer leaves nothing open after the message.
  EXPECT_EQ(Problems(Message(ServerKind::Uol, "&#1;a&#100;"), {}), "");
}

TEST_F(Render, ProfilesOfTheSender) {
  const QString widget =
      "<script type=\"text/javascript\">\nvar tsPerfilBP = new Date().getTime();\n"
      "document.write(\"<span id='fotoPerfil\"+tsPerfilBP+\"' style='display:inline-block; "
      "margin-right:5px;'></span>\");\nvar perfilWidget;\nperfilWidget = new UOL.PERFILWIDGET({\n"
      "locator:'fotoPerfil'+tsPerfilBP,\ncodProfile:'abc12345',\ntarget:'_blank',\nskin:'batepapo',\n"
      "callback:function(){}\n});\n</script>";
  RoomEvent e = Message(ServerKind::Uol);
  // The profile widget script sits only in the raw chunk. By default it becomes a profile link
  // built from its codProfile value. With oldProfile off the widget itself is kept, and the scan
  // then has to allow it. With showProfile off, or in a Classic room, there is no profile.
  e.Chunk = "<div>" + widget + "<small>12:00</small></div>";
  EXPECT_TRUE(RenderEntry(e, {}).profile.startsWith(
      "<a href=\"http://perfil.uol.example/content.html?action=contentsFromAuthor&codProfile=abc12345\""));
  RenderOptions widgets;
  widgets.oldProfile = false;
  EXPECT_EQ(RenderEntry(e, widgets).profile, widget);
  EXPECT_EQ(Problems(e, widgets, {kScroll, test::ProfileWidgetScript()}), "");
  RenderOptions none;
  none.showProfile = false;
  EXPECT_EQ(RenderEntry(e, none).profile, "");
  e.server = ServerKind::Classic;
  EXPECT_EQ(RenderEntry(e, {}).profile, "");
}

TEST_F(Render, HostileEventsLeaveNoScriptOrHandler) {
  const QStringList hostile = {
      "<script>alert(1)</script>",
      "<img src=x onerror=alert(1)>",
      "<a href=\"javascript:alert(1)\">x</a>",
      "<iframe src=\"http://x.example/\">",
      "<b><font size=7><a href='http://x.example/",
      "x\" onmouseover=\"alert(1)",
      "x' onmouseover='alert(1)",
      "<!--",
      "--><script>alert(1)</script>",
      "<style>*{background:url(javascript:alert(1))}</style>",
      "[http://x.example/a.png onerror=alert(1) ]x.png]",
      "&#60;script&#62;alert(1)&#60;/script&#62;",
      QString(QChar(0)) + "\x01\x1f" + QChar(0xDC00),
      "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"\b\"><script>alert(1)</script>",
  };
  // The same hostile text fills every field, under each kind and both settings of pictures and
  // avatars; the entry must still pass every check.
  for (const QString& h : hostile) {
    for (ServerKind kind : {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic}) {
      RoomEvent e = Message(kind, "oi " + h);
      e.Time = h;
      e.SenderBlock = h;
      e.SenderColor = h;
      e.Sender = "[05]" + h;
      e.Action = h;
      e.ReservedMark = "reservadamente" + h;
      e.Target = h;
      e.ExtraBlock = "<img src=\"" + h + "\" />" + h;
      e.MessageCell = kind == ServerKind::Classic ? "oi " + h : QString();
      e.Video = h;
      e.Midi = h;
      e.Sound = h;
      e.Chunk = h;
      for (bool allowed : {false, true}) {
        RenderOptions o;
        o.picturesAllowed = allowed;
        o.showAvatars = allowed;
        EXPECT_EQ(Problems(e, o), "") << int(kind) << " " << h.toStdString();
      }
    }
  }
}

TEST_F(Render, LongMessageRendersAsText) {
  // The text is repeated past 100 KiB with an unclosed tag, an emoticon, a video address, an open
  // format code and an unclosed attribute quote. It must render in full, not cut short, and leave
  // nothing open.
  QString text;
  while (text.size() < 100 * 1024) text += "<b>negrito [07] http://video.example/v/x &#1;<a title='";
  const RoomEvent e = Message(ServerKind::Uol, text);
  EXPECT_EQ(Problems(e, {}), "");
  EXPECT_GT(Html(e).size(), 100 * 1024);
}

TEST_F(Render, ServiceChunksAsParsedBecomeTheirEntries) {
  struct Case {
    ServerKind kind;
    QString extra;
    QStringList present;
  } cases[] = {
      {ServerKind::Uol,
       "<img src=\"http://fotos.uol.example/bp/icones/1.gif\" align=\"absMiddle\"><script type=\"text/javascript\">"
       "parent.playSound(\"S07.wav\",false);</script><script type=\"text/javascript\">if(parent.midiSTS) "
       "parent.openMidi(\"http://m.example/tema.mid\");</script>",
       {"<i>fala para</i> ", "oi, tudo bem?<img src=\"/opt/zumbio/imagem/som-mensagem.gif\">",
        " <img src=\"http://fotos.uol.example/bp/icones/1.gif\" align=\"absMiddle\">"}},
      {ServerKind::Bol,
       "<img src=\"http://icones.bol.example/icons/7.gif\" align=\"absmiddle\"><script>top.playSound('S07.wav');"
       "</script><script>document.write('<embed width=\"50\" height=\"28\" controls=\"smallconsole\" "
       "autostart=\"true\" src=\"http://m.example/tema.mid\">')</script>",
       {"oi, tudo bem?<img class=\"bol\" src=\"http://icones.bol.example/icons/7.gif\" align=\"absmiddle\">"
        "<!-- >top.playSound('S07.wav'); --><!-- >document.write('<embed width=\"50\" height=\"28\" "
        "controls=\"smallconsole\" autostart=\"true\" src=\"http://m.example/tema.mid\">') -->"
        "<img src=\"/opt/zumbio/imagem/som-mensagem.gif\">"}},
      {ServerKind::Classic,
       " <img src=\"http://icones.uol.example/icons/3.gif\" align=\"absmiddle\"><script>top.playSound('S07.wav');"
       "</script><script>document.write('<embed width=50 height=28 controls=smallconsole autostart=true "
       "src=\"http://m.example/tema.mid\">')</script>",
       {"oi, tudo bem? <img class=\"bol\" src=\"http://icones.uol.example/icons/3.gif\" align=\"absmiddle\">"
        "<!-- script>top.playSound('S07.wav');</script -->"}},
  };
  for (const Case& c : cases) {
    test::SampleEvent sample;
    sample.extra = c.extra;
    QString nick = "Bia";
    // Each sample goes through the stream parser first, so these cases check the parser and the
    // renderer together.
    const RoomEvent e = ParseStreamEvent(c.kind, test::ChunkOf(c.kind, sample), nick);
    ASSERT_NE(e.kind, RoomEvent::Kind::Dropped);
    const RenderedEntry r = RenderEntry(e, {});
    for (const QString& piece : c.present)
      EXPECT_TRUE(r.html.contains(piece)) << int(c.kind) << " lacks " << piece.toStdString() << "\n" << r.html.toStdString();
    // In every kind the sound comes out as S07 and the midi address is found, whether it arrived
    // through openMidi or through an embed written by a script.
    EXPECT_EQ(r.serviceSound, "S07") << int(c.kind);
    EXPECT_EQ(r.midi, "http://m.example/tema.mid") << int(c.kind);
    EXPECT_TRUE(r.html.contains("window.external.playmidi('http://m.example/tema.mid','Ana','Todos')"));
    EXPECT_EQ(Problems(e, {}), "") << int(c.kind);
  }
}
