// The fetch and send workers: hand-over on the receiver's thread, never to a
// receiver that is gone, and the log lines of their failures.
#include <QThread>
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "net/Workers.h"
#include "unit/net/NetTestSupport.h"

using namespace zumbio;

namespace {

// Each call takes a fresh port with nothing listening on it.
QString ClosedHost() { return "127.0.0.1:" + QString::number(test::ClosedPort()); }

}  // namespace

TEST(Workers, FailedFetchLogsErroOnceAndHandsNothingOver) {
  test::LogRecorder log;
  QObject receiver;
  bool handed = false;
  // A refused connection logs exactly one "Erro" line ending in code 7 and does not call the
  // callback.
  auto* worker = new TTopoThZMB(ClosedHost(), "/goroom.html?nodeid=1", &receiver, [&](const QString&) { handed = true; });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_FALSE(handed);
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines[0].startsWith("Erro|")) << log.lines[0].toStdString();
  EXPECT_TRUE(log.lines[0].endsWith(" 7"));
}

TEST(Workers, FailedEntryPostStillHandsOverAnEmptyAnswerOnTheReceiversThread) {
  QObject receiver;
  int calls = 0;
  QString page = "not yet";
  QThread* handedOn = nullptr;
  // The entry worker, unlike the page fetcher, still calls its callback once on failure, with an
  // empty answer, on the receiver's thread.
  auto* worker = new TcentralThZMB(ClosedHost(), "nick=a", "http://r/", "/goroom.html?nodeid=1&mode=message",
                                   &receiver, [&](const QString& answer) {
                                     ++calls;
                                     page = answer;
                                     handedOn = QThread::currentThread();
                                   });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(page, "");
  EXPECT_EQ(handedOn, receiver.thread());
}

TEST(Workers, FailedSendLogsOnlyItsOwnLine) {
  // Service 1 sends through UolSend, pointed here at a closed port; the failure logs only the
  // room's line, with no "Erro" line from the request. LoadHostRoles runs afterwards, once the
  // worker is gone.
  SetHost(HostRole::UolSend, ClosedHost());
  test::LogRecorder log;
  auto* worker = new TZmbSocket(1, "http://r/", "c=1", "/send.html?ro=x", "st=oi", 0);
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(log.lines, QStringList{"sala|erro ao enviar mensagem."});
  LoadHostRoles();
}

TEST(Workers, SendHostAndPriorityFollowTheServiceNumberAndSetting) {
  EXPECT_EQ(SendHostRole(1), HostRole::UolSend);
  // Only 2 picks BolSend; 1, 3 and other numbers use UolSend.
  EXPECT_EQ(SendHostRole(2), HostRole::BolSend);
  EXPECT_EQ(SendHostRole(3), HostRole::UolSend);
  // Setting 0 gives high priority, 1 gives highest, and any other value, 2 or 7 here, gives
  // normal.
  EXPECT_EQ(SendPriority(0), QThread::HighPriority);
  EXPECT_EQ(SendPriority(1), QThread::HighestPriority);
  EXPECT_EQ(SendPriority(2), QThread::NormalPriority);
  EXPECT_EQ(SendPriority(7), QThread::NormalPriority);
}

TEST(Workers, FailedPictureDownloadIsHandedOverAsNotDownloaded) {
  QObject receiver;
  int calls = 0;
  bool downloaded = true;
  // A failed download still calls the callback once, with false and no bytes.
  auto* worker = new TSpamTHZMB("http://" + ClosedHost() + "/k=.jpg", &receiver, [&](bool ok, const QByteArray& bytes) {
    ++calls;
    downloaded = ok;
    EXPECT_TRUE(bytes.isEmpty());
  });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(downloaded);
}

TEST(Workers, PreparedRequestReportsAndFinishesOnTheReceiversThread) {
  QObject receiver;
  TZmbHTTPS request;
  request.Server = ClosedHost();
  QStringList steps;
  request.OnError = [&](TZmbHTTPS*, const QString&, int code) {
    EXPECT_EQ(QThread::currentThread(), receiver.thread());
    steps << "error " + QString::number(code);
  };
  // The worker runs a copy of the prepared request; both its OnError and the done callback must
  // run on the receiver's thread, the error report first.
  auto* worker = new TZmbHTTPSTh(request, &receiver, [&](bool ok, const TZmbHTTPS&) {
    EXPECT_EQ(QThread::currentThread(), receiver.thread());
    steps << (ok ? "done ok" : "done failed");
  });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_EQ(steps, (QStringList{"error 7", "done failed"}));
}

TEST(Workers, AnyJobRunsOffTheReceiversThreadAndReportsOnIt) {
  QObject receiver;
  QThread* jobOn = nullptr;
  QThread* doneOn = nullptr;
  bool result = false;
  // The job runs on a thread other than the receiver's; its result then reaches the done callback
  // on the receiver's thread.
  auto* worker = new TJobTh(
      &receiver,
      [&] {
        jobOn = QThread::currentThread();
        return true;
      },
      [&](bool ok) {
        doneOn = QThread::currentThread();
        result = ok;
      });
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_NE(jobOn, receiver.thread());
  EXPECT_EQ(doneOn, receiver.thread());
  EXPECT_TRUE(result);
}
