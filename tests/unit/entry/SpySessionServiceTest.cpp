// A spy session against the local chat service: the spy page, its POST and
// the hand-written stream request for each kind, the people and messages of
// the room, the service ending a visit, reconnection, and no hand-over to a
// session that has gone.
#include <QElapsedTimer>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>

#include "entry/SpySession.h"
#include "net/UserAgent.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

class SpySessionService : public test::EntryService {
 protected:
  // What a session gave, as it gave it.
  struct Watch {
    QStringList writes;
    QStringList people;
    explicit Watch(SpySession& session) {
      QObject::connect(&session, &SpySession::Write, [this](const QString& html) { writes << html; });
      QObject::connect(&session, &SpySession::PeopleChanged, [this](const QStringList& p) { people = p; });
    }
    bool Wrote(const QString& text) const {
      for (const QString& w : writes)
        if (w.contains(text)) return true;
      return false;
    }
  };

  static QJsonDocument Control(const QByteArray& target) { return Service().Control("POST", target); }
  static void Inject(int node, const QByteArray& query) {
    Control("/inject?nodeid=" + QByteArray::number(node) + '&' + query);
  }
  // The room's records of one type.
  static QList<QJsonObject> Records(int node, const QString& type) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : Service().Control("GET", "/received?nodeid=" + QByteArray::number(node)).array())
      if (v.toObject()["type"].toString() == type) out << v.toObject();
    return out;
  }
  void TearDown() override {
    Control("/faults/clear");
    test::EntryService::TearDown();
  }
};

TEST_F(SpySessionService, EachKindIsSpiedThroughItsPagesAndStream) {
  struct Case {
    ServerKind kind;
    int node;
    QString referer;  // of the stream request
  };
  const QString stream = QStringLiteral("http://") + Service().Host();
  const Case cases[] = {
      {ServerKind::Uol, 554740, stream + "/room.html?ro="},
      {ServerKind::Bol, 354740, stream + "/room.html?ro="},
      {ServerKind::Classic, 454740, "http://" + Host(HostRole::UolSend) + "/room.html?nodeid=454740"},
  };
  for (const Case& c : cases) {
    Inject(c.node, "nick=Ana&type=entry");
    SpySession session(c.kind, QString::number(c.node));
    Watch watch(session);
    session.Start();
    ASSERT_TRUE(test::WaitUntil([&] { return watch.people.contains("Ana"); })) << c.node;
    Inject(c.node, "nick=Ana&text=oi+espiao");
    Inject(c.node, "nick=Ana&text=segredo&to=Bia&reserved=1");
    Inject(c.node, "nick=Caio&type=entry");
    ASSERT_TRUE(test::WaitUntil([&] { return watch.people.contains("Caio"); })) << c.node;
    EXPECT_TRUE(watch.Wrote("oi espiao")) << c.node;
    EXPECT_FALSE(watch.Wrote("segredo")) << c.node;  // reserved messages stay private
    EXPECT_FALSE(watch.Wrote("espiando esta sala")) << c.node;  // the service's own greeting

    ASSERT_EQ(Records(c.node, "spy-page").size(), 1) << c.node;
    ASSERT_EQ(Records(c.node, "spy-post").size(), 1) << c.node;
    const QList<QJsonObject> streams = Records(c.node, "spy-stream");
    ASSERT_EQ(streams.size(), 1) << c.node;
    const QJsonObject headers = streams[0]["headers"].toObject();
    EXPECT_EQ(streams[0]["version"].toString(), "HTTP/1.0");
    EXPECT_EQ(streams[0]["target"].toString(), "/spy.html?ro=" + session.Token());
    EXPECT_EQ(headers["Referer"].toString(), c.kind == ServerKind::Classic ? c.referer : c.referer + session.Token());
    EXPECT_EQ(headers["Host"].toString(), Service().Host() + u':' + session.Port());
    EXPECT_EQ(headers["Accept-Encoding"].toString(), "deflate, gzip, indentity");
    EXPECT_EQ(headers["Connection"].toString(), "Keep-Alive");
    EXPECT_EQ(headers["User-Agent"].toString(), ApplicationUserAgent());
    EXPECT_EQ(session.Port(), QString::number(Service().Port("stream")));
    Inject(c.node, "nick=Ana&type=exit");
    Inject(c.node, "nick=Caio&type=exit");
  }
}

TEST_F(SpySessionService, TheServiceEndingAVisitSendsTheSpyBackToItsPage) {
  for (const char* ending : {"gostou", "erro15"}) {
    const int node = 554741;
    Control("/received/clear?nodeid=554741");
    Control(QByteArray("/faults?spy=") + ending);
    Inject(node, "nick=Ana&type=entry");
    SpySession session(ServerKind::Uol, QString::number(node));
    Watch watch(session);
    session.Start();
    ASSERT_TRUE(test::WaitUntil([&] { return Records(node, "spy-page").size() >= 2; })) << ending;
    Control("/faults/clear");
    // Once the service lets it stay, the spy stays and hears the room. A
    // stream it opened before the switch went off is still ended by the
    // service, and what is said before the next one is not heard: so the
    // message is said again, four times a second, until it is heard.
    QElapsedTimer said;
    ASSERT_TRUE(test::WaitUntil([&] {
      if (watch.Wrote("fiquei")) return true;
      if (!said.isValid() || said.elapsed() > 250) {
        Inject(node, "nick=Ana&text=fiquei");
        said.start();
      }
      return false;
    })) << ending;
    EXPECT_TRUE(watch.people.contains("Ana")) << ending;
    Inject(node, "nick=Ana&type=exit");
  }
}

TEST_F(SpySessionService, AStreamThatEndsIsOpenedAgainAtOnce) {
  const int node = 554750;
  Inject(node, "nick=Ana&type=entry");
  SpySession session(ServerKind::Uol, QString::number(node));
  Watch watch(session);
  session.Start();
  ASSERT_TRUE(test::WaitUntil([&] { return watch.people.contains("Ana"); }));
  Control("/faults?closemid=1");
  Inject(node, "nick=Ana&text=cortada");
  ASSERT_TRUE(test::WaitUntil([&] { return Records(node, "spy-stream").size() == 2; }));
  Control("/faults/clear");
  EXPECT_EQ(Records(node, "spy-page").size(), 1);  // the same token, no new spy page
  Inject(node, "nick=Ana&text=inteira");
  EXPECT_TRUE(test::WaitUntil([&] { return watch.Wrote("inteira"); }));
  Inject(node, "nick=Ana&type=exit");
}

TEST_F(SpySessionService, ARefusedStreamWaitsForTheTimer) {
  const int node = 554751;
  Control("/received/clear?nodeid=554751");
  Control("/faults?spy=closedport");
  SpySession session(ServerKind::Uol, QString::number(node));
  int errors = 0;
  QObject::connect(&session.Socket(), &ZmbClientSocket::Error, [&] { ++errors; });
  session.Start();
  ASSERT_TRUE(test::WaitUntil([&] { return errors == 1; }));
  // No new spy page is asked for: the 90-second timer will. The worker that
  // fetched the page frees itself in its own time; once it has gone, no
  // second page has been asked for.
  ASSERT_TRUE(test::WaitGone(session.Fetch()));
  EXPECT_EQ(Records(node, "spy-page").size(), 1);
  EXPECT_TRUE(session.RestartTimer().isActive());
  EXPECT_EQ(session.RestartTimer().interval(), SpySession::kRestartIntervalMs);
}

TEST_F(SpySessionService, ASessionThatHasGoneGetsNoHandOver) {
  const int node = 554760;
  Control("/received/clear?nodeid=554760");
  auto* session = new SpySession(ServerKind::Uol, QString::number(node));
  session->Start();
  QPointer<QThread> worker = session->Fetch();
  ASSERT_FALSE(worker.isNull());
  delete session;  // before the spy page's answer can be handed over
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(Records(node, "spy-page").size(), 1);  // the page was answered...
  EXPECT_TRUE(Records(node, "spy-post").isEmpty());  // ...and nobody went on with it
}

}  // namespace
}  // namespace zumbio
