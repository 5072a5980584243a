// A room's stream session against the local chat service: joining, each
// event and participant text handed on, refusals and the end of the stream.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "net/ZmbClientSocket.h"
#include "room/RoomSession.h"
#include "unit/room/ServiceEntry.h"

namespace zumbio {
namespace {

constexpr int kUolRoom = 554710, kBolRoom = 354710, kClassicRoom = 454710;

// The visit's place: what the session hands on (events that are events).
class Window : public RoomHost {
 public:
  QStringList notices, rendered, lists;
  int closes = 0, joins = 0;
  void ShowNotice(const QString& html) override { notices << html; }
  void WriteBody(const QString&, bool) override {}
  void CloseRoom() override { ++closes; }
  void Joined() override { ++joins; }
  void EventArrived(RoomEvent& e) override {
    if (e.kind != RoomEvent::Kind::Dropped)
      rendered << e.Sender + "|" + e.Action + "|" + e.Target + "|" + e.Text.trimmed();
  }
  void ParticipantsArrived(const QString& text) override { lists << text; }
};

bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class RoomSessionServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::EnsureAll();
    ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  }
  test::ScopedHome home;
  test::LocalChatService service;
};

TEST_F(RoomSessionServiceTest, JoinsAndHandsOnEachEvent) {
  const struct { int kind, node; const char* code; } cases[] = {{0, kUolRoom, "UOL"}, {1, kBolRoom, "BOL"},
                                                               {2, kClassicRoom, "CLA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto opening = test::EnterUpToRoomPage(service, c.kind, c.node, "Zeca");
    ASSERT_TRUE(opening.has_value());
    test::LogCapture log;
    Window window;
    RoomSettings settings;
    settings.announce = false;
    RoomSession session(window, settings);
    session.Open(*opening);
    ASSERT_TRUE(WaitFor([&] { return session.Joined && !window.rendered.isEmpty(); }));
    EXPECT_TRUE(session.SendToken.endsWith("&nout=1"));
    EXPECT_EQ(session.StreamCookie, " bpsess=1");
    EXPECT_TRUE(log.lines.contains(QString::fromUtf8("sala|Conexão ok. Sala acessada.")));
    EXPECT_GT(session.Sequence, 0);
    EXPECT_EQ(window.joins, 1);
    // The own entry line, with the user list of the room.
    EXPECT_TRUE(window.rendered.first().startsWith("Zeca|")) << window.rendered.first().toStdString();
    EXPECT_TRUE(window.rendered.first().contains("entra na sala..."));
    ASSERT_FALSE(window.lists.isEmpty());
    EXPECT_TRUE(window.lists.first().contains("Zeca"));
    service.Control("POST", QString("/inject?nodeid=%1&nick=Ana&type=message&text=oi+Zeca&to=Zeca").arg(c.node).toUtf8());
    ASSERT_TRUE(WaitFor([&] { return window.rendered.size() >= 2; }));
    EXPECT_EQ(window.rendered.last(), "Ana|fala para|Zeca|oi Zeca") << window.rendered.last().toStdString();
    EXPECT_TRUE(window.notices.isEmpty());
    session.SetClosing();
  }
}

TEST_F(RoomSessionServiceTest, RefusalsCloseAndAskTheConnectorInTheirOrder) {
  const struct { const char* why; const char* log; const char* order; } cases[] = {
      {"full", "sala cheia.", "close,retry"},
      // The service's word for a sold-out room is read as a full one.
      {"esgotada", "sala cheia.", "close,retry"},
      {"nick", "Nick indisponível.", "retry,close"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto opening = test::EnterUpToRoomPage(service, 0, kUolRoom, QString("Zeca") + c.why);
    ASSERT_TRUE(opening.has_value());
    service.Control("POST", QByteArray("/faults?refuse=") + c.why);
    QStringList order;
    class Closing : public Window {
     public:
      explicit Closing(QStringList& o) : order(o) {}
      void CloseRoom() override { order << "close"; }
      QStringList& order;
    } window(order);
    RoomOpening refused = *opening;
    refused.retry = [&order] { order << "retry"; };
    test::LogCapture log;
    RoomSession session(window, RoomSettings{});
    session.Open(refused);
    ASSERT_TRUE(WaitFor([&] { return order.size() == 2; })) << order.join(',').toStdString();
    EXPECT_EQ(order.join(','), c.order);
    EXPECT_FALSE(session.Joined);
    EXPECT_TRUE(session.Closing);
    EXPECT_TRUE(log.lines.contains(QString("conector|") + QString::fromUtf8(c.log))) << log.lines.join('\n').toStdString();
    service.Control("POST", "/faults/clear");
  }
}

TEST_F(RoomSessionServiceTest, AStreamThatNeverGivesItsTokenFailsAtTheJoinDeadline) {
  // The token script without its token, then silence; no answer at all.
  const struct { const char* fault; const char* nick; } cases[] = {{"notoken=absent", "Zeca"},
                                                                   {"stall=/listen.html", "Zeca2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto opening = test::EnterUpToRoomPage(service, 0, kUolRoom, c.nick);
    ASSERT_TRUE(opening.has_value());
    service.Control("POST", QByteArray("/faults?") + c.fault);
    test::LogCapture log;
    Window window;
    RoomSettings settings;
    settings.joinDeadlineMs = 500;
    RoomSession session(window, settings);
    session.Open(*opening);
    ASSERT_TRUE(WaitFor([&] { return window.closes > 0; })) << log.lines.join('\n').toStdString();
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(session.Joined);
    EXPECT_TRUE(log.lines.contains("conector|erro ao localizar ID.")) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(window.notices.isEmpty());
    EXPECT_FALSE(session.Socket().Active());
    service.Control("POST", "/faults/clear");
  }
}

TEST_F(RoomSessionServiceTest, AnEventThatNeverEndsIsLoggedOnceAndTheRoomGoesOn) {
  service.Control("POST", "/faults?endless=3");  // the stream's first event: the user's own entry
  const auto opening = test::EnterUpToRoomPage(service, 1, kBolRoom, "Zeca");
  ASSERT_TRUE(opening.has_value());
  test::LogCapture log;
  Window window;
  RoomSettings settings;
  settings.announce = false;
  RoomSession session(window, settings);
  session.Open(*opening);
  ASSERT_TRUE(WaitFor([&] { return session.Joined; }));
  service.Control("POST", QString("/inject?nodeid=%1&nick=Ana&type=message&text=depois&to=Zeca").arg(kBolRoom).toUtf8());
  ASSERT_TRUE(WaitFor([&] { return !window.rendered.isEmpty(); })) << log.lines.join('\n').toStdString();
  EXPECT_EQ(window.rendered, QStringList{"Ana|fala para|Zeca|depois"});
  EXPECT_EQ(log.lines.filter("evento com mais de 1 MiB").size(), 1) << log.lines.join('\n').toStdString();
  session.SetClosing();
}

TEST_F(RoomSessionServiceTest, GarbageBetweenEventsLeavesThemReadable) {
  service.Control("POST", "/faults?garbage=300");
  const struct { int kind, node; } cases[] = {{0, kUolRoom}, {1, kBolRoom}, {2, kClassicRoom}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto opening = test::EnterUpToRoomPage(service, c.kind, c.node, "Zeca");
    ASSERT_TRUE(opening.has_value());
    Window window;
    RoomSettings settings;
    settings.announce = false;
    RoomSession session(window, settings);
    session.Open(*opening);
    ASSERT_TRUE(WaitFor([&] { return session.Joined && !window.rendered.isEmpty(); }));
    service.Control("POST", QString("/inject?nodeid=%1&nick=Ana&type=message&text=oi+Zeca&to=Zeca").arg(c.node).toUtf8());
    ASSERT_TRUE(WaitFor([&] { return window.rendered.size() >= 2; }));
    EXPECT_EQ(window.rendered.last(), "Ana|fala para|Zeca|oi Zeca");
    session.SetClosing();
  }
}

TEST_F(RoomSessionServiceTest, TheServiceEndingTheStreamShowsDesconectado) {
  const auto opening = test::EnterUpToRoomPage(service, 0, kUolRoom, "Zeca");
  ASSERT_TRUE(opening.has_value());
  Window window;
  RoomSettings settings;
  settings.announce = false;
  RoomSession session(window, settings);
  session.Open(*opening);
  ASSERT_TRUE(WaitFor([&] { return session.Joined; }));
  service.Stop();
  ASSERT_TRUE(WaitFor([&] { return !window.notices.isEmpty(); }));
  EXPECT_EQ(window.notices, QStringList{"Desconectado"});
  EXPECT_EQ(window.closes, 0);
  EXPECT_TRUE(session.Joined);
}

}  // namespace
}  // namespace zumbio
