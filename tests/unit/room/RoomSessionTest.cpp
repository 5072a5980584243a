#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "common/LogAndFiles.h"
#include "net/ZmbClientSocket.h"
#include "room/RoomSession.h"

using namespace zumbio;

namespace {

// Records everything the stream session tells its visit, in order.
class RecordingHost : public RoomHost {
 public:
  QStringList steps;
  void ShowNotice(const QString& html) override { steps << "notice:" + html; }
  void WriteBody(const QString& html, bool autoScroll) override { steps << QString("write:%1:%2").arg(html).arg(autoScroll); }
  void CloseRoom() override { steps << "close"; }
  void Joined() override { steps << "joined"; }
  void EventArrived(RoomEvent& e) override { steps << "event:" + e.Sender; }
  void ParticipantsArrived(const QString&) override { steps << "participants"; }
};

bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

}  // namespace

TEST(RoomSessionTest, AnEndedStreamShowsDesconectadoUnlessClosing) {
  for (const bool closing : {false, true}) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
      QTcpSocket* peer = server.nextPendingConnection();
      peer->write("HTTP/1.0 200 OK\r\n\r\n");
      peer->disconnectFromHost();
    });
    RecordingHost host;
    RoomSession session(host, RoomSettings{});
    RoomOpening opening;
    opening.streamHost = "127.0.0.1";
    opening.streamPort = server.serverPort();
    session.Open(opening);
    if (closing) session.SetClosing();
    ASSERT_TRUE(WaitFor([&] { return !session.Socket().Active(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(host.steps, closing ? QStringList{} : QStringList{"notice:Desconectado"});
  }
}

TEST(RoomSessionTest, ASocketErrorIsLoggedAndWrittenIntoTheBody) {
  QTcpServer server;  // a port that was free a moment ago refuses the connection
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  const quint16 port = server.serverPort();
  server.close();
  test::LogCapture log;
  RecordingHost host;
  RoomSession session(host, RoomSettings{});
  RoomOpening opening;
  opening.streamHost = "127.0.0.1";
  opening.streamPort = port;
  session.Open(opening);
  ASSERT_TRUE(WaitFor([&] { return !host.steps.isEmpty(); }));
  EXPECT_EQ(host.steps.first(), "write:<h3>Impossibilidade de abrir soquete do body.</h3>:1");
  EXPECT_TRUE(log.lines.contains("sala|Impossibilidade de abrir soquete do body."));
}

TEST(RoomSessionTest, AStreamWithoutItsTokenGivesUpAtTheJoinDeadlineUnlessItEndedFirst) {
  struct Case {
    const char* what;
    bool peerCloses;  // the answer ends before the deadline
    QStringList steps;
    bool logged;
  };
  const Case cases[] = {
      {"the answer stays open without a token", false, {"close"}, true},
      {"the answer ended", true, {"notice:Desconectado"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&server, &c] {
      QTcpSocket* peer = server.nextPendingConnection();
      peer->write("HTTP/1.0 200 OK\r\n\r\n<html><body>\r\n");
      if (c.peerCloses) peer->disconnectFromHost();
    });
    test::LogCapture log;
    RecordingHost host;
    RoomSettings settings;
    settings.joinDeadlineMs = 100;
    RoomSession session(host, settings);
    RoomOpening opening;
    opening.streamHost = "127.0.0.1";
    opening.streamPort = server.serverPort();
    session.Open(opening);
    ASSERT_TRUE(WaitFor([&] { return !host.steps.isEmpty(); }));
    // Well past the deadline: nothing more comes.
    QDeadlineTimer later(1000);
    while (!later.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(host.steps, c.steps);
    EXPECT_EQ(log.lines.contains("conector|erro ao localizar ID."), c.logged) << log.lines.join('\n').toStdString();
    EXPECT_FALSE(session.Socket().Active());
  }
}
