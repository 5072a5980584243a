// The workers against the local chat service: what each one asks and what it
// hands over.
#include <QThread>

#include "net/UserAgent.h"
#include "net/Workers.h"
#include "unit/net/NetService.h"

using namespace zumbio;
using zumbio::test::Echo;

namespace {
using WorkersTest = test::NetService;
}

TEST_F(WorkersTest, RoomPageHandsOverThePageAndTheCookieThatWentOut) {
  QObject receiver;
  // A cookie set by an answer to one worker goes out with the next one.
  auto* first = new TTopoThZMB(Uol(), "/_diag/set-cookie?sid=7", &receiver, [](const QString&) {});
  ASSERT_TRUE(test::WaitGone(first));
  QString page, cookie;
  QThread* handedOn = nullptr;
  // A worker with a body posts it, with the given Referer and the application's agent, then hands
  // over both the page and the Cookie line it sent.
  auto* worker = new TIDTHZMB(Uol(), "ro=TOKEN", "http://r/goroom.html", "/_diag/echo?t=1", &receiver,
                              [&](const QString& p, const QString& c) {
                                page = p;
                                cookie = c;
                                handedOn = QThread::currentThread();
                              });
  ASSERT_TRUE(test::WaitGone(worker));
  // The hand-over runs on the receiver's thread, not on the worker's.
  EXPECT_EQ(handedOn, receiver.thread());
  // The cookie handed over is the value of the sent Cookie line, with its leading blank.
  EXPECT_EQ(cookie, " sid=7");
  const Echo echo(page);
  EXPECT_EQ(echo.Method(), "POST");
  EXPECT_EQ(echo.Body(), "ro=TOKEN");
  EXPECT_EQ(echo.Header("Referer"), "http://r/goroom.html");
  EXPECT_EQ(echo.Header("User-Agent"), ApplicationUserAgent());
}

TEST_F(WorkersTest, RoomListAnswerKeepsTheModeItWasAskedFor) {
  QObject receiver;
  int mode = -1;
  QString page;
  // The mode given when the worker is made, 2 here, is handed back unchanged with the page.
  auto* worker = new TSalaTh(Uol(), "/_diag/echo?nodeid=5", 2, &receiver, [&](int m, const QString& p) {
    mode = m;
    page = p;
  });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(mode, 2);
  const Echo echo(page);
  EXPECT_EQ(echo.Method(), "GET");
  // The Referer is built from the host and the path alone.
  EXPECT_EQ(echo.Header("Referer"), Uol() + "/_diag/echo?nodeid=5");  // host and path, no scheme
}

TEST_F(WorkersTest, SpyWorkerPostsWhenItHasABodyAndSaysWhichItWas) {
  QObject spy;
  QList<QPair<bool, QString>> answers;
  // The empty body gives a GET handed over with false; "ro=T" gives a POST handed over with true.
  for (const QString body : {"", "ro=T"}) {
    auto* worker = new TEspiarTH(Uol(), &spy, body, "http://r/", "/_diag/echo",
                                 [&](bool posted, const QString& page) { answers.append({posted, Echo(page).Method()}); });
    ASSERT_TRUE(test::WaitGone(worker));
  }
  ASSERT_EQ(answers.size(), 2);
  EXPECT_EQ(answers[0], qMakePair(false, QString("GET")));
  EXPECT_EQ(answers[1], qMakePair(true, QString("POST")));
}

TEST_F(WorkersTest, EntryPageAnswerIsHandedOverAndAnErrorPageIsLogged) {
  QObject receiver;
  QString page;
  auto* worker = new TTopoThZMB(Uol(), "/_diag/body?text=entrada", &receiver, [&](const QString& p) { page = p; });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(page, "entrada");

  test::LogRecorder log;
  bool handed = false;
  // An error status hands nothing over and logs one "Erro" line: the server's text, a blank, then
  // the code.
  worker = new TTopoThZMB(Uol(), "/_diag/status?code=503&body=fora+do+ar", &receiver, [&](const QString&) { handed = true; });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_FALSE(handed);
  EXPECT_EQ(log.lines, QStringList{"Erro|fora do ar 503"});
}

TEST_F(WorkersTest, SendPostsToTheServicesSendHostWithTheRoomCookie) {
  // The send host answers with a cookie; it is in the store afterwards, so the
  // post went out and was answered.
  SetHost(HostRole::BolSend, Uol());
  SetHost(HostRole::UolSend, "127.0.0.1:" + QString::number(test::ClosedPort()));
  test::LogRecorder log;
  // The send page sets the cookie enviada=1, and finding it in the store with the probe afterwards
  // shows the post reached the service and was answered.
  auto* worker = new TZmbSocket(2, "http://r/", "c=1", "/_diag/set-cookie?enviada=1", "st=oi", 2);
  ASSERT_TRUE(test::WaitGone(worker));
  LoadHostRoles();
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
  TZmbHTTPS probe;
  probe.Server = Uol();
  probe.Action = "/_diag/cookies";
  ASSERT_TRUE(probe.Execute());
  EXPECT_EQ(probe.Response(), "enviada=1");
}

TEST_F(WorkersTest, PictureBytesAreHandedOver) {
  QObject receiver;
  bool downloaded = false;
  QByteArray bytes;
  auto* worker = new TSpamTHZMB(UolUrl("/_diag/bytes?n=5000"), &receiver, [&](bool ok, const QByteArray& b) {
    downloaded = ok;
    bytes = b;
  });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_TRUE(downloaded);
  EXPECT_EQ(bytes.size(), 5000);
  // The bytes page repeats the 36 digits and letters followed by a newline; the start checks the
  // content as well as the size.
  EXPECT_TRUE(bytes.startsWith("0123456789abcdefghijklmnopqrstuvwxyz\n0123"));
}

TEST_F(WorkersTest, ReceiverDestroyedWhileTheRequestRunsGetsNothing) {
  bool handed = false;
  auto* receiver = new QObject;
  auto* worker = new TTopoThZMB(Uol(), "/_diag/slow?ms=300", receiver, [&](const QString&) { handed = true; });
  // The receiver is deleted while the request is still running: the worker still finishes and
  // deletes itself, but the callback is never called.
  delete receiver;  // the answer takes 300 ms: the request is under way
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_FALSE(handed);
}
