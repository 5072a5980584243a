// The raw stream socket: events on the UI thread, errors only reported.
#include <gtest/gtest.h>

#include "net/ZmbClientSocket.h"
#include "unit/net/NetTestSupport.h"

using namespace zumbio;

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
