// The raw stream socket: events on the UI thread, errors only reported.
#include <gtest/gtest.h>

#include "net/ZmbClientSocket.h"
#include "unit/net/NetService.h"

using namespace zumbio;

// A port with nothing listening. Open returns at once and leaves the socket Active. The refusal
// arrives later, only as an Error event carrying a non-empty message. Connected never fires, and
// Active drops back to false once the error has come.
TEST(ZmbClientSocket, RefusedConnectionGivesAnErrorEventAndNoConnect) {
  ZmbClientSocket socket;
  socket.Host = "localhost";
  socket.Port = test::ClosedPort();
  int errors = 0, connects = 0;
  QObject::connect(&socket, &ZmbClientSocket::Error, [&](const QString& message, int) {
    ++errors;
    EXPECT_FALSE(message.isEmpty());
  });
  QObject::connect(&socket, &ZmbClientSocket::Connected, [&] { ++connects; });
  socket.Open();
  EXPECT_TRUE(socket.Active());  // connecting, without blocking
  ASSERT_TRUE(test::WaitUntil([&] { return errors > 0; }));
  EXPECT_EQ(connects, 0);
  EXPECT_FALSE(socket.Active());
}

namespace {
using ZmbClientSocketService = test::NetService;
}

// The request is written from the Connected handler, so it goes out only after the connection is
// up. Read text is appended because the answer may come in several pieces. The wait ends on
// Disconnected, and by then the whole answer has been gathered.
TEST_F(ZmbClientSocketService, RequestGoesOutIn1252AndTheAnswerComesBackAsText) {
  ZmbClientSocket socket;
  socket.Host = "localhost";
  socket.Port = Service().Port("uol");
  QString answer;
  int disconnects = 0, errors = 0;
  // One 1252 byte for "ã": the announced length of one byte must hold.
  const QString request = QStringLiteral(
      "POST /_diag/echo HTTP/1.0\r\nHost: localhost\r\nContent-Length: 1\r\n\r\n\u00e3");
  QObject::connect(&socket, &ZmbClientSocket::Connected, [&] { socket.Write(request); });
  QObject::connect(&socket, &ZmbClientSocket::Read, [&](const QString& text) { answer += text; });
  QObject::connect(&socket, &ZmbClientSocket::Disconnected, [&] { ++disconnects; });
  QObject::connect(&socket, &ZmbClientSocket::Error, [&] { ++errors; });
  socket.Open();
  ASSERT_TRUE(test::WaitUntil([&] { return disconnects > 0; }));
  EXPECT_EQ(errors, 0);
  ASSERT_TRUE(answer.startsWith("HTTP/1.1 200"));
  // The body begins after the first blank line, "\r\n\r\n"; the +4 skips those four characters.
  const test::Echo echo(answer.mid(answer.indexOf("\r\n\r\n") + 4));
  EXPECT_EQ(echo.Body(), QStringLiteral("\u00e3"));
  EXPECT_FALSE(socket.Active());
}

// Close is called while the server is still holding the request, for 20000 ms, so the disconnect
// comes from the program's side and not from the server.
TEST_F(ZmbClientSocketService, ClosingByTheProgramGivesTheDisconnectEvent) {
  ZmbClientSocket socket;
  socket.Host = "127.0.0.1";
  socket.Port = Service().Port("uol");
  int disconnects = 0, errors = 0;
  bool connected = false;
  QObject::connect(&socket, &ZmbClientSocket::Connected, [&] {
    connected = true;
    socket.Write("GET /_diag/slow?ms=20000 HTTP/1.0\r\n\r\n");
  });
  QObject::connect(&socket, &ZmbClientSocket::Disconnected, [&] { ++disconnects; });
  QObject::connect(&socket, &ZmbClientSocket::Error, [&] { ++errors; });
  socket.Open();
  ASSERT_TRUE(test::WaitUntil([&] { return connected; }));
  socket.Close();
  // The Disconnected count is checked right after Close, before any event processing, so the event
  // must be delivered inside Close itself. processEvents then runs anything still queued, so a
  // late Error would still be counted.
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(socket.Active());
  QCoreApplication::processEvents();
  EXPECT_EQ(errors, 0);
}
