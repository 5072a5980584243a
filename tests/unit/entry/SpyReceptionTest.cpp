// The reception of a spy stream: what the window writes, lists and does for
// what the socket brings, whatever the cut of the reads.
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "entry/SpyReception.h"
#include "entry/SpyRender.h"
#include "entry/SpyRequests.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// The status line, headers and blank line, then the page's opening markup. It is put before single
// pieces so that each piece arrives after a head the receiver has to drop.
const QString kHead = QStringLiteral(
    "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=iso-8859-1\r\n\r\n<html><head><title>Espiar</title></head><body>\r\n");

// One event of each layout, as the spy pages write them.
QString UolEvent(const QString& sender, const QString& text, const QString& list = {}) {
  // Uol layout: a msg div holding the sender and text. If a list is given, a Load_Combo script
  // carrying it follows. The event is closed by the parent.scl() script call.
  return QStringLiteral("<div class=\"msg\"><!-- se quem enviou a mensagem foi o próprio usuário --><small>12:00:01</small> "
                        "<strong><font color=\"#0000ff\">%1</font></strong> fala para <strong>Todos:</strong> %2"
                        "<!-- smile --></div>\r\n")
             .arg(sender, text) +
         (list.isEmpty() ? QString()
                         : QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"\");"
                                          "</script>")
                               .arg(list)) +
         QStringLiteral("<script>parent.scl()</script>\r\n");
}

// Classic layout: one table cell with sender and text, closed by top.scl(). It never carries a
// list.
QString ClassicEvent(const QString& sender, const QString& text) {
  return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr><td><small>(12:00)</small> "
                        "<b>%1</b> <i>fala para</i> <b>Todos:</b> %2</td></tr></table><br>\r\n<script>top.scl()</script>\r\n")
      .arg(sender, text);
}

// Bol layout: the text is not written inline but passed to document.write(wbr(...)). An optional
// Load_Combo script and the closing top.scl() follow it.
QString BolEvent(const QString& sender, const QString& text, const QString& list = {}) {
  return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr><td class=\"msg\">"
                        "<small>(12:00)</small> <b>%1</b> <i>fala para</i> <b>Todos:</b> <script type=\"text/javascript\">\r\n"
                        "document.write(wbr(\"%2\",35));\r\n</script>\r\n</td></tr></table>\r\n")
             .arg(sender, text) +
         (list.isEmpty() ? QString()
                         : QStringLiteral("<script>Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"\");</script>").arg(list)) +
         QStringLiteral("<script>top.scl()</script>\r\n");
}

// Entries are quoted names, each followed by a comma, e.g. "'Ana','Bia',". An empty string gives
// an empty list.
QString PeopleList(const QString& entries) {
  return QStringLiteral("<script type=\"text/javascript\">people_list = [%1];</script>\r\n").arg(entries);
}

// Everything a whole stream gives, read as the given reads.
struct Seen {
  // Every write of every step, in order.
  QStringList writes;
  // The last list any step gave; it stays empty if none did.
  QStringList people;
  // Counts the steps that gave a list, so one update can be told from several or none.
  int peopleUpdates = 0;
  // Becomes true once any step asks for a restart and is never cleared.
  bool restart = false;
};

// Feeds a fresh receiver each read in turn, then calls Flush. What was still held waiting for an
// event's end is therefore counted too.
Seen Receive(ServerKind kind, const QStringList& reads) {
  SpyReceiver receiver(kind);
  Seen seen;
  auto take = [&seen](const SpyStep& step) {
    seen.writes += step.writes;
    if (step.people) {
      seen.people = *step.people;
      ++seen.peopleUpdates;
    }
    seen.restart = seen.restart || step.restart;
  };
  for (const QString& read : reads) take(receiver.Feed(read));
  take(receiver.Flush());
  return seen;
}

// The head ends at its first blank line. The people_list in the X-Note header must not be read;
// only the one after the head is.
TEST(SpyReception, HttpHeadIsDroppedBeforeThePieceIsExamined) {
  // The head names a people_list and a message; neither may count.
  const QString head = QStringLiteral("HTTP/1.0 200 OK\r\nX-Note: people_list = ['Intrusa',];\r\n\r\n");
  const Seen seen = Receive(ServerKind::Uol, {head + PeopleList("'Ana','Bia',") + QStringLiteral("<script>parent.scl()</script>\r\n")});
  EXPECT_EQ(seen.people, QStringList({"Ana", "Bia"}));
  const Seen without = Receive(ServerKind::Uol, {QStringLiteral("HTTP/1.0 200 OK\r\nX: y\r\n") +
                                                  PeopleList("'Ana',") + QStringLiteral("<script>parent.scl()</script>")});
  EXPECT_EQ(without.people, QStringList({"Ana"}));  // no blank line: nothing is cut
}

// Each case is one event after the head. Sender markup holding a font-wrapped service name, or the
// sponsored-links marker in the Uol layout, marks a service notice that gives no write.
TEST(SpyReception, NoticesOfTheServiceAreNotRendered) {
  struct Case {
    ServerKind kind;
    QString piece;
    bool rendered;
  };
  const Case cases[] = {
      {ServerKind::Uol, UolEvent("Ana", "oi"), true},
      {ServerKind::Uol, UolEvent("<font>UOL</font>", "aviso"), false},
      {ServerKind::Uol, UolEvent("<font>BOL</font>", "aviso"), false},
      {ServerKind::Uol, UolEvent("Links Patrocinados</b>", "compre"), false},
      {ServerKind::Classic, ClassicEvent("Ana", "oi"), true},
      {ServerKind::Classic, ClassicEvent("<font>UOL</font>", "aviso"), false},
      {ServerKind::Classic, ClassicEvent("<font>BOL</font>", "aviso"), false},
      {ServerKind::Bol, BolEvent("Ana", "oi"), true},
      {ServerKind::Bol, BolEvent("<font>BOL</font>", "aviso"), false},
      {ServerKind::Bol, BolEvent("<font>UOL</font>", "aviso"), true},  // only ">BOL<" is the BOL notice
  };
  // "Rendered" means at least one write, so a notice must yield none at all.
  for (const Case& c : cases)
    EXPECT_EQ(!Receive(c.kind, {kHead + c.piece}).writes.isEmpty(), c.rendered) << c.piece.toStdString();
}

// The text carries an image with an onerror handler and a javascript: link. For each layout
// exactly one write must keep the sender and plain words. It must lose the handler, the scheme,
// every script tag and, for Bol, the wbr call wrapping the text.
TEST(SpyReception, EachLayoutWritesItsMessageInSafeForm) {
  const QString hostile = QStringLiteral("oi <img src=x onerror=alert(1)> <a href=\"javascript:alert(2)\">a</a>");
  for (const auto& [kind, piece] : {std::pair{ServerKind::Uol, UolEvent("Ana", hostile)},
                                    std::pair{ServerKind::Classic, ClassicEvent("Ana", hostile)},
                                    std::pair{ServerKind::Bol, BolEvent("Ana", hostile)}}) {
    const QStringList writes = Receive(kind, {kHead + piece}).writes;
    ASSERT_EQ(writes.size(), 1) << int(kind);
    EXPECT_TRUE(writes[0].contains("Ana")) << writes[0].toStdString();
    EXPECT_TRUE(writes[0].contains("oi")) << writes[0].toStdString();
    EXPECT_FALSE(writes[0].contains("onerror", Qt::CaseInsensitive)) << writes[0].toStdString();
    EXPECT_FALSE(writes[0].contains("javascript:", Qt::CaseInsensitive)) << writes[0].toStdString();
    EXPECT_FALSE(writes[0].contains("<script", Qt::CaseInsensitive)) << writes[0].toStdString();
    EXPECT_FALSE(writes[0].contains("wbr(")) << writes[0].toStdString();
  }
}

// The widget script sits in front of the sender's name. Its single write must keep the profile
// code perfil77 and a "Ver este perfil" link, and drop the script's timestamp variable.
TEST(SpyReception, TheProfileWidgetBecomesAStaticProfileLink) {
  const QString widget = QStringLiteral(
      "<script type=\"text/javascript\">\nvar tsPerfilBP = new Date().getTime();\ndocument.write(\"<span id='fotoPerfil\"+"
      "tsPerfilBP+\"' style='display:inline-block; margin-right:5px;'></span>\");\nvar perfilWidget;\nperfilWidget = new "
      "UOL.PERFILWIDGET({\nlocator:'fotoPerfil'+tsPerfilBP,\ncodProfile:'perfil77',\ntarget:'_blank',\nskin:'batepapo',\n"
      "callback:function(){}\n});\n</script>");
  const QStringList writes = Receive(ServerKind::Uol, {kHead + UolEvent(widget + "Ana", "oi")}).writes;
  ASSERT_EQ(writes.size(), 1);
  EXPECT_TRUE(writes[0].contains("perfil77")) << writes[0].toStdString();
  EXPECT_TRUE(writes[0].contains("Ver este perfil")) << writes[0].toStdString();
  EXPECT_FALSE(writes[0].contains("tsPerfilBP")) << writes[0].toStdString();
}

// Each piece must give exactly one update. Load_Combo decodes entities, while people_list keeps
// &eacute; as written. A Load_Combo list of one space gives no names. A table cell after an empty
// people_list is not taken as a name.
TEST(SpyReception, PeopleFromEachSourceOfTheList) {
  struct Case {
    ServerKind kind;
    QString piece;
    QStringList people;
  };
  const Case cases[] = {
      // Load_Combo: names and the status list, each ended by ">"; entities decoded.
      {ServerKind::Uol, UolEvent("Ana", "oi", "Ana>Bia &amp; Cia>Caio"), {"Ana", "Bia & Cia", "Caio"}},
      {ServerKind::Bol, BolEvent("Ana", "oi", "Ana>Bia"), {"Ana", "Bia"}},
      {ServerKind::Uol, PeopleList("'Ana','Z&eacute;','Caio',") + "<script>parent.scl()</script>", {"Ana", "Z&eacute;", "Caio"}},
      {ServerKind::Classic, PeopleList("'Ana',") + "<script>top.scl()</script>", {"Ana"}},
      // Nobody in the room: an empty list, not one blank name.
      {ServerKind::Uol, UolEvent("Ana", "sai", " "), {}},
      {ServerKind::Uol, PeopleList("") + "<table><tr><td>Intruso</td></tr></table><script>parent.scl()</script>", {}},
  };
  for (const Case& c : cases) {
    const Seen seen = Receive(c.kind, {kHead + c.piece});
    EXPECT_EQ(seen.peopleUpdates, 1) << c.piece.toStdString();
    EXPECT_EQ(seen.people, c.people) << c.piece.toStdString();
  }
}

// The section is only complete once the esta-rolando div follows it. Its second copy, arriving
// after Caio's event, must not give a second update.
TEST(SpyReception, BolPeopleSectionIsGatheredAcrossReads) {
  const QString section = QStringLiteral(
      "<div class=\"lista\">\r\n<div class=\"esta-na-sala\"><table><tr><td>Ana</td></tr><tr><td>Bia</td></tr>"
      "</table></div>\r\n");
  const QString rolling = QStringLiteral("<div class=\"esta-rolando\"></div>\r\n<script>top.scl()</script>\r\n");
  // Gathered from the connection's start until the section is complete, once.
  const Seen seen = Receive(ServerKind::Bol, {kHead, section, rolling + BolEvent("Caio", "oi"), section + rolling});
  EXPECT_EQ(seen.people, QStringList({"Ana", "Bia"}));
  EXPECT_EQ(seen.peopleUpdates, 1);
  EXPECT_EQ(seen.writes.size(), 1);  // Caio's message, written once
  // Not for the other kinds.
  EXPECT_EQ(Receive(ServerKind::Uol, {kHead, section, rolling}).peopleUpdates, 0);
}

// Zero gives the empty-room text. Any other count is written into the "pessoa(s) na sala"
// sentence, e.g. 3 gives "3 pessoa(s) na sala".
TEST(SpyReception, StatusLineTexts) {
  EXPECT_EQ(SpyStatusText(0), "Sala vazia");
  EXPECT_EQ(SpyStatusText(1), "1 pessoa(s) na sala");
  EXPECT_EQ(SpyStatusText(3), "3 pessoa(s) na sala");
}

// The error host and the Bol entry host are set so that a redirect's address can be matched
// against the receiving kind's hosts.
TEST(SpyReception, ServicesLastWordsAskForARestart) {
  SetHost(HostRole::UolErrorDomain, QStringLiteral("http://erros.uol"));
  SetHost(HostRole::BolEntry, QStringLiteral("entrada.bol"));
  const QString gostou = QStringLiteral("<div><b>Gostou? Então entre na sala ou escolha outra</b></div>\r\n");
  const QString uolError = QStringLiteral("<script>top.location.href='http://erros.uol/erro.jhtm?erro=15';</script>");
  const QString bolError = QStringLiteral("<script>top.location.href='http://entrada.bol/erro.jhtm?erro=15';</script>");
  // Without an end of event, in a read of its own or after an event; the event before it is still written.
  EXPECT_TRUE(Receive(ServerKind::Uol, {kHead + UolEvent("Ana", "oi"), gostou}).restart);
  // The closing sentence is cut after 20 characters across two reads. The receiver must hold the
  // partial tail, which has no event end, and still see it. Ana's event before it is written once.
  const Seen after = Receive(ServerKind::Bol, {kHead + BolEvent("Ana", "oi") + gostou.left(20), gostou.mid(20)});
  EXPECT_TRUE(after.restart);
  EXPECT_EQ(after.writes.size(), 1);
  EXPECT_TRUE(Receive(ServerKind::Classic, {kHead + uolError}).restart);
  EXPECT_TRUE(Receive(ServerKind::Bol, {kHead + bolError}).restart);
  EXPECT_FALSE(Receive(ServerKind::Bol, {kHead + uolError}).restart);  // another service's address
  // The same words inside a chat message are a message, not the service's closing.
  EXPECT_FALSE(Receive(ServerKind::Uol, {kHead + UolEvent("Ana", "Gostou? Entre!")}).restart);
  // Reloads the host roles, undoing the SetHost calls above. Every check here is an EXPECT, so
  // this line is always reached.
  LoadHostRoles();
}

// Each stream is received whole, then cut in two at every position, then fed one character per
// read. Each time the writes, and for the two-read cuts also the people, must match the whole run.
TEST(SpyReception, EveryCutOfTheStreamGivesTheSameResult) {
  struct Stream {
    ServerKind kind;
    QString text;
  };
  const Stream streams[] = {
      {ServerKind::Uol, kHead + PeopleList("'Ana','Bia',") + "<script>parent.scl()</script>\r\n" + UolEvent("Ana", "oi") +
                            UolEvent("Caio", "cheguei", "Ana>Bia>Caio") + UolEvent("Bia", "tchau")},
      {ServerKind::Classic, kHead + PeopleList("'Ana',") + "<script>top.scl()</script>\r\n" + ClassicEvent("Ana", "oi") +
                                ClassicEvent("Ana", "de novo")},
      {ServerKind::Bol, kHead + "<div class=\"esta-na-sala\"><td>Ana</td></div><div class=\"esta-rolando\">"
                                "<script>top.scl()</script>\r\n" +
                            BolEvent("Ana", "oi") + BolEvent("Bia", "entrei", "Ana>Bia")},
  };
  for (const Stream& s : streams) {
    const Seen whole = Receive(s.kind, {s.text});
    // The Uol stream holds three events, the others two. This baseline is asserted first so that a
    // broken whole run stops before the cuts are compared.
    ASSERT_EQ(whole.writes.size(), s.kind == ServerKind::Uol ? 3 : 2) << int(s.kind);
    ASSERT_FALSE(whole.people.isEmpty());
    // The cut runs from 1 to size minus 1, so neither of the two reads is ever empty.
    for (qsizetype cut = 1; cut < s.text.size(); ++cut) {
      const Seen split = Receive(s.kind, {s.text.left(cut), s.text.mid(cut)});
      ASSERT_EQ(split.writes, whole.writes) << "kind " << int(s.kind) << " cut at " << cut;
      ASSERT_EQ(split.people, whole.people) << "kind " << int(s.kind) << " cut at " << cut;
    }
    // One QString per character; here only the writes are compared with the whole run.
    QStringList bytes;
    for (QChar c : s.text) bytes << QString(c);
    EXPECT_EQ(Receive(s.kind, bytes).writes, whole.writes) << "kind " << int(s.kind) << " a byte per read";
  }
}

TEST(SpyReception, WhatWaitsForTheEndOfAnEventIsBounded) {
  SpyReceiver receiver(ServerKind::Uol);
  // Four reads of a quarter of kMaxHeld, with no head and no event end, fill the held text up to
  // the bound. If kMaxHeld were 1000, that is four reads of 250. The single x fed next goes past
  // it.
  const QString filler(SpyReceiver::kMaxHeld / 4, u'x');
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(receiver.Feed(filler).writes.isEmpty());
  // Past the bound what was held is examined at once (here: nothing to show) and let go.
  receiver.Feed(QStringLiteral("x"));
  // The head's status and header lines are left off, so the piece starts at <html>. Exactly one
  // write in this same step shows the dropped filler no longer blocks the event.
  const SpyStep step = receiver.Feed(kHead.mid(kHead.indexOf("<html>")) + UolEvent("Ana", "oi"));
  EXPECT_EQ(step.writes.size(), 1);
}

}  // namespace
}  // namespace zumbio
