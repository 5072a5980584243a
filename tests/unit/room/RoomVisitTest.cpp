// A room visit without a window, with a view that records what it shows:
// the dispatch order of one event, away mode and its replies, leaving, and
// a visit joined to the local chat service. The people side's filters and
// commands are in RoomPeopleTest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "base/Folders.h"
#include "base/TextFile.h"
#include "common/FileModes.h"
#include "common/LocalChatService.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "base/FileTrouble.h"
#include "datafiles/RoomEntryFile.h"
#include "room/RoomFiles.h"
#include "net/ZmbClientSocket.h"
#include "room/AwayTexts.h"
#include "room/Notice.h"
#include "room/RoomTexts.h"
#include "text/FormEncoding.h"
#include "unit/room/ServiceEntry.h"
#include "unit/room/VisitTestSupport.h"

namespace zumbio {
namespace {

using test::MessageFrom;
using test::Participants;
using test::VisitRoom;

const QString kIgnore = ServiceIgnoreBody(QString(), true);

RoomEvent ToMe(const QString& sender, const QString& text = QStringLiteral("oi Eu")) {
  RoomEvent e = MessageFrom(sender, text);
  e.Target = QStringLiteral("Eu");
  return e;
}

TEST(RoomVisitTest, EachEventGoesThroughTheStepsInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(RoomEvent&, VisitRoom&)> setup;
    QString calls;
    int commands, messages;
    bool floodWindow;  // runs again after the event
  };
  const Case cases[] = {
      {"third parties", [](RoomEvent&, VisitRoom&) {}, "entry:third", 0, 0, true},
      {"to the user", [](RoomEvent& e, VisitRoom&) { e.Target = "Eu"; }, "entry:personal", 0, 0, true},
      {"to the user while away: the answer first",
       [](RoomEvent& e, VisitRoom& r) {
         e.Target = "Eu";
         r.visit.SetIdleAway(true);
         r.view.calls.clear();
       },
       "entry:personal", 0, 1, true},
      {"to the user in the background",
       [](RoomEvent& e, VisitRoom& r) {
         e.Target = "Eu";
         r.view.place.applicationActive = false;
       },
       "entry:personal,popup,mark", 0, 0, true},
      {"from the user", [](RoomEvent& e, VisitRoom&) { e.FromMe = true; }, "entry:personal", 0, 0, true},
      {"an entry line alerts with its item",
       [](RoomEvent& e, VisitRoom& r) {
         e.kind = RoomEvent::Kind::EntryOrExit;
         e.Action = "entra na sala...";
         r.visit.Alerts().popEnter = true;
         r.view.place.roomCurrent = false;
       },
       "entry:third,popup", 0, 0, true},
      {"an ignored sender: the flood window only", [](RoomEvent&, VisitRoom& r) { r.people().IgnoredNicks = {"Ana"}; },
       "", 0, 0, true},
      {"friends only: nothing", [](RoomEvent&, VisitRoom& r) { r.people().FriendsOnly = true; }, "", 0, 0, false},
      {"an invitation: a notice and its popup",
       [](RoomEvent& e, VisitRoom& r) {
         e.kind = RoomEvent::Kind::Invitation;
         e.Sender.clear();
         e.Invitation = "Bia','http://a.example/','http://b.example/";
         r.view.place.roomCurrent = false;
       },
       "notice,popup", 0, 0, false},
      {"spam: ignored after the entry, no flood window",
       [](RoomEvent& e, VisitRoom& r) {
         r.lists.SetSpamWords({"zap"});
         e.Text = "me chama no zap";
       },
       "entry:third,notice", 1, 0, false},
      {"no event", [](RoomEvent& e, VisitRoom&) { e.kind = RoomEvent::Kind::Dropped; }, "", 0, 0, false},
      {"the room closing", [](RoomEvent&, VisitRoom& r) { r.visit.Session().SetClosing(); }, "", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VisitRoom room;
    RoomEvent event = MessageFrom("Ana");
    c.setup(event, room);
    room.visit.Dispatch(event);
    EXPECT_EQ(room.view.calls.join(','), c.calls);
    EXPECT_EQ(room.posted.size(), c.commands);
    EXPECT_EQ(room.sent.size(), c.messages);
    EXPECT_EQ(room.floodWindow().isActive(), c.floodWindow);
  }
}

TEST(RoomVisitTest, WhileAwayEveryMessageToTheUserGetsOneReservedAnswer) {
  RoomSettings settings;
  settings.awayMessage = 2;
  VisitRoom room(settings);
  room.visit.SetIdleAway(true);
  EXPECT_TRUE(room.view.notices.isEmpty());  // idle away tells nobody
  EXPECT_EQ(room.view.awayControls, (QList<std::pair<bool, bool>>{{true, false}}));
  EXPECT_TRUE(room.visit.AwayClock().isActive());

  RoomEvent toAll = MessageFrom("Caio", "oi gente");
  RoomEvent answer = ToMe("Dani", "[ Zumbio 1.12 - Ausente ] fui");  // another program's answer
  RoomEvent ana = ToMe("Ana");
  RoomEvent bia = ToMe("Bia", "ei Eu");
  for (RoomEvent* e : {&toAll, &answer, &ana, &bia}) room.visit.Dispatch(*e);
  const QStringList expected{room.Body(*room.visit.Away().AutoReply(ana, "Eu")),
                             room.Body(*room.visit.Away().AutoReply(bia, "Eu"))};
  EXPECT_EQ(room.sent, expected);
  for (const QString& body : room.sent) EXPECT_TRUE(body.startsWith("&ty=false&")) << body.toStdString();
  EXPECT_TRUE(room.sent[0].endsWith("&re=Ana"));
  EXPECT_TRUE(room.sent[0].contains(QString(FormEncodeMessage(AwayAnswers()[2])).replace(' ', '+')));
  EXPECT_EQ(room.view.entries.size(), 4);

  // Back: no answers any more, the clock stops.
  room.visit.SetIdleAway(false);
  EXPECT_FALSE(room.visit.AwayClock().isActive());
  RoomEvent again = ToMe("Ana", "ainda ai?");
  room.visit.Dispatch(again);
  EXPECT_EQ(room.sent.size(), 2);
}

TEST(RoomVisitTest, AwayByHandOrByTheBossKeyTellsTheViewAndTheRoom) {
  const QString first = QStringLiteral("fala para");
  VisitRoom room;
  // By hand: on once the answer is chosen; the announcement waits for the reason.
  room.visit.SetAwayAnswer(7);
  room.visit.SwitchAwayOn();
  EXPECT_EQ(room.view.notices, QStringList{AwayOnNotice()});
  EXPECT_EQ(room.view.awayControls.last(), std::make_pair(true, true));
  EXPECT_TRUE(room.visit.AwayClock().isActive());
  EXPECT_TRUE(room.sent.isEmpty());
  room.visit.AnnounceAway(QStringLiteral("reunião"));
  AwayMode mode(true, 7);
  EXPECT_EQ(room.sent, QStringList{room.Body(*mode.ManualOnAnnouncement(QStringLiteral("reunião"), first))});
  // Idle time changes nothing while away by hand.
  room.visit.SetIdleAway(true);
  EXPECT_EQ(room.view.awayControls.size(), 1);
  room.visit.SwitchAwayOff();
  EXPECT_EQ(room.view.notices.last(), AwayOffNotice());
  EXPECT_EQ(room.view.awayControls.last(), std::make_pair(false, false));
  EXPECT_FALSE(room.visit.AwayClock().isActive());
  ASSERT_EQ(room.sent.size(), 2);
  EXPECT_TRUE(room.sent[1].contains(QString(FormEncodeMessage(BackAnnouncement())).replace(' ', '+')));

  // The boss key: on and off at once, each announced.
  room.visit.SetBossAway(true);
  EXPECT_EQ(room.view.awayControls.last(), std::make_pair(true, true));
  room.visit.SetBossAway(false);
  EXPECT_EQ(room.view.awayControls.last(), std::make_pair(false, false));
  EXPECT_EQ(room.sent.size(), 4);

  // "AvisarAway" off: the room is told nothing.
  RoomSettings quiet;
  quiet.announceAway = false;
  VisitRoom silent(quiet);
  silent.visit.SwitchAwayOn();
  silent.visit.AnnounceAway(QStringLiteral("reunião"));
  silent.visit.SwitchAwayOff();
  silent.visit.SetBossAway(true);
  EXPECT_TRUE(silent.sent.isEmpty());
  EXPECT_EQ(silent.view.notices.size(), 3);
}

TEST(RoomVisitTest, LeavingSaysFarewellOnlyWhenAnnouncing) {
  for (const bool announce : {true, false}) {
    SCOPED_TRACE(announce);
    RoomSettings settings;
    settings.announce = announce;
    VisitRoom room(settings);
    room.visit.Leave();
    EXPECT_TRUE(room.visit.Session().Closing);
    EXPECT_EQ(room.sent.size(), announce ? 1 : 0);
    if (announce) {
      EXPECT_TRUE(room.sent[0].contains(QString(FormEncodeMessage(FarewellAnnouncement())).replace(' ', '+')));
    }
    RoomEvent late = MessageFrom("Ana");
    room.visit.Dispatch(late);
    EXPECT_TRUE(room.view.entries.isEmpty());
  }
}

TEST(RoomVisitTest, MidiLinksGoToThePlayerByThemselvesOnlyWithPermitirMidi) {
  struct Case {
    const char* what;
    bool allowed;
    std::function<void(RoomEvent&, VisitRoom&)> setup;
    QStringList handed;
  };
  const QString link = QStringLiteral("http://midis.example/valsa.mid");
  const Case cases[] = {
      {"allowed", true, [](RoomEvent&, VisitRoom&) {}, {link + "|Ana|Todos"}},
      {"not allowed: a click only", false, [](RoomEvent&, VisitRoom&) {}, {}},
      {"the recipient as the entry shows it", true, [](RoomEvent& e, VisitRoom&) { e.Target = "Bia &amp; Caio"; },
       {link + "|Ana|Bia & Caio"}},
      {"no link", true, [](RoomEvent& e, VisitRoom&) { e.Midi.clear(); }, {}},
      {"a spammer's link", true,
       [](RoomEvent& e, VisitRoom& r) {
         r.lists.SetSpamWords({"zap"});
         e.Text = "me chama no zap";
       },
       {}},
      {"an ignored sender's link", true, [](RoomEvent&, VisitRoom& r) { r.people().IgnoredNicks = {"Ana"}; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VisitRoom room;
    room.visit.Options().midiAllowed = c.allowed;
    RoomEvent event = MessageFrom("Ana", "ouçam");
    event.Target = QStringLiteral("Todos");
    event.Midi = link + u' ';
    c.setup(event, room);
    room.visit.Dispatch(event);
    EXPECT_EQ(room.view.midis, c.handed);
  }
}

TEST(RoomVisitTest, NowPlayingTitlesGoToEverybodyOncePerNewTitle) {
  struct Case {
    const char* what;
    QString title, atCreation;
    bool sent;
  };
  const Case cases[] = {
      {"a new title", "Aquarela - 03:05 ", "", true},
      {"what played as the window opened", "Aquarela - 03:05 ", "Aquarela - 03:05 ", false},
      {"another title than at the opening", "Asa Branca ", "Aquarela - 03:05 ", true},
      {"empty", "", "", false},
      {"an address", "ouça em www.radio.example", "", false},
      {"acesse", "acesse o site", "", false},
      {"case as written", "ACESSE e WWW", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VisitRoom room;
    room.visit.RememberNowPlaying(NowPlayingSource::ZumbioPlayer, c.atCreation);
    room.visit.AnnounceNowPlaying(NowPlayingSource::ZumbioPlayer, c.title);
    ASSERT_EQ(room.sent.size(), c.sent ? 1 : 0);
    if (!c.sent) continue;
    const QString text = NowPlayingHeading(NowPlayingSource::ZumbioPlayer) + " &#9834; " + c.title + " &#9835;";
    EXPECT_TRUE(room.sent[0].contains(QString(FormEncodeMessage(text)).replace(' ', '+'))) << room.sent[0].toStdString();
    EXPECT_TRUE(room.sent[0].endsWith("&re=+"));  // to everybody
  }
  // Each source has its own heading and its own title at the opening.
  VisitRoom room;
  room.visit.RememberNowPlaying(NowPlayingSource::Winamp, "Aquarela ");
  room.visit.AnnounceNowPlaying(NowPlayingSource::Plugin, "Aquarela ");
  ASSERT_EQ(room.sent.size(), 1);
  EXPECT_TRUE(room.sent[0].contains(QString(FormEncodeMessage(NowPlayingHeading(NowPlayingSource::Plugin))).replace(' ', '+')));
  EXPECT_NE(NowPlayingHeading(NowPlayingSource::Plugin), NowPlayingHeading(NowPlayingSource::Winamp));
}

bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(RoomVisitTest, AJoinedVisitRecordsTheRoomAndShowsItsPeople) {
  test::ScopedHome home;
  Folders::EnsureAll();
  test::LocalChatService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  const struct {
    int kind, node;
    const char* code;
  } cases[] = {{0, 554710, "UOL"}, {1, 354710, "BOL"}, {2, 454710, "CLA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto opening = test::EnterUpToRoomPage(service, c.kind, c.node, "Zeca");
    ASSERT_TRUE(opening.has_value());
    RoomSettings settings;
    settings.announce = false;
    VisitRoom room(settings);
    room.visit.Open(*opening);
    ASSERT_TRUE(WaitFor([&] { return room.visit.Session().Joined && room.view.listChanges > 0; }));
    EXPECT_EQ(room.view.historyRecorded, 1);
    const auto history = ReadLines(HistoryFile());
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->value(0), QString(c.code) + "^" + opening->caption + "^" + QString::number(c.node));
    EXPECT_TRUE(room.people().PresentNicks.contains("Zeca"));
    ASSERT_FALSE(room.view.entries.isEmpty());
    EXPECT_TRUE(room.view.entries.first().contains("Zeca"));
    room.visit.Session().SetClosing();
  }
}

// On joining, the room's saved MIDI queue comes back when "SalvarFila" is
// on. A queue file that is there but cannot be read stays the user's: it is
// held (said once in the log) so that nothing of this run writes over it.
TEST(RoomVisitTest, JoiningBringsBackTheSavedQueueAndHoldsAnUnreadableOne) {
  test::LocalChatService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  const struct {
    const char* name;
    bool saveQueue;
    const char* file;  // null: none
    bool unreadable;
    QList<QStringList> restored;
  } cases[] = {
      {"saved, blank lines skipped", true, "Ana\r\n\r\n  \r\nJos\xe9\r\n", false, {{"Ana", "Jos\u00e9"}}},
      {"not wanted", false, "Ana\r\nBia\r\n", false, {}},
      {"no file", true, nullptr, false, {}},
      {"unreadable", true, "Ana\r\nBia\r\n", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedHome home;
    Folders::EnsureAll();
    const QString path = QueueFilePath("554710");
    if (c.file) ASSERT_TRUE(test::WriteBytes(path, c.file));
    test::ModesApply modes;
    if (c.unreadable) ASSERT_TRUE(test::MakeUnreadable(path));
    test::LogCapture log;
    const auto opening = test::EnterUpToRoomPage(service, 0, 554710, "Zeca");
    ASSERT_TRUE(opening.has_value());
    RoomSettings settings;
    settings.announce = false;
    settings.saveQueue = c.saveQueue;
    VisitRoom room(settings);
    room.visit.Open(*opening);
    ASSERT_TRUE(WaitFor([&] { return room.visit.Session().Joined; }));
    EXPECT_EQ(room.view.restoredQueues, c.restored);
    EXPECT_EQ(IsHeldFile(path), c.unreadable);
    const bool said = log.lines.filter("não foi possível ler a fila de midis " + path).size() == 1;
    EXPECT_EQ(said, c.unreadable) << log.lines.join('\n').toStdString();
    room.visit.Session().SetClosing();
  }
}

TEST(RoomVisitTest, MessagesOfOthersAreCountedAsUnreadTheUsersOnesMarked) {
  struct Case {
    const char* what;
    std::function<void(RoomEvent&)> setup;
    QList<bool> received;
  } cases[] = {
      {"to everybody", [](RoomEvent&) {}, {false}},
      {"to the user", [](RoomEvent& e) { e.Target = "Eu"; }, {true}},
      {"reserved to the user", [](RoomEvent& e) { e.Target = "Eu", e.ReservedMark = "reservadamente"; }, {true}},
      {"the user's own", [](RoomEvent& e) { e.FromMe = true; }, {}},
      {"an entry line", [](RoomEvent& e) { e.kind = RoomEvent::Kind::EntryOrExit; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VisitRoom room;
    RoomEvent event = MessageFrom("Ana");
    c.setup(event);
    room.visit.Dispatch(event);
    EXPECT_EQ(room.view.received, c.received);
  }
}

TEST(RoomVisitTest, AnEndedStreamOffersEnteringAgainUnderDesconectado) {
  for (const bool enterAgain : {true, false}) {
    SCOPED_TRACE(enterAgain);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
      QTcpSocket* peer = server.nextPendingConnection();
      peer->write("HTTP/1.0 200 OK\r\n\r\n");
      peer->disconnectFromHost();
    });
    RoomSettings settings;
    settings.enterAgain = enterAgain;
    VisitRoom room(settings);
    RoomOpening opening;
    opening.streamHost = "127.0.0.1";
    opening.streamPort = server.serverPort();
    room.visit.Open(opening);
    ASSERT_TRUE(WaitFor([&] { return !room.visit.Session().Socket().Active(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(room.view.notices, enterAgain ? QStringList({DisconnectedNotice(), EnterAgainNotice()})
                                            : QStringList{DisconnectedNotice()});
  }
}

}  // namespace
}  // namespace zumbio
