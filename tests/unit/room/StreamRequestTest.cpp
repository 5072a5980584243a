// The listen request, line by line, per kind.
#include <gtest/gtest.h>

#include "common/TestHome.h"
#include "net/UserAgent.h"
#include "room/StreamRequest.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {
namespace {

class StreamRequestTest : public ::testing::Test {
 protected:
  // The host roles are reloaded, then pointed at test hosts, so the expected lines below depend
  // only on these names.
  void SetUp() override {
    LoadHostRoles();
    SetHost(HostRole::UolSend, "sala.uol.test");
    SetHost(HostRole::UolEntry, "portal.uol.test");
    SetHost(HostRole::UolStream, "fluxo.uol.test:81");
    SetHost(HostRole::BolSend, "sala.bol.test");
    SetHost(HostRole::BolStream, "fluxo.bol.test");
  }
  // The roles are reloaded again so later tests see the loaded hosts, not these test hosts.
  void TearDown() override { LoadHostRoles(); }
  ScopedHome home_;
};

TEST_F(StreamRequestTest, UolAndClassicNameTheRoomTickAndThePortal) {
  for (ServerKind kind : {ServerKind::Uol, ServerKind::Classic}) {
    // The fields are kind, entry token, tick, port, cookie and room host. The port 8020 replaces
    // the ":81" of the stream host role. The cookie's leading space becomes the gap after
    // "Cookie:".
    const QString text = StreamRequestText({kind, "TOKEN=", "1234567", 8020, " a=1; b=2", {}});
    EXPECT_EQ(text, "GET /listen.html?ro=TOKEN= HTTP/1.0\r\n"
                    "Accept: */*\r\n"
                    "Referer: http://sala.uol.test/room.html?t=1234567\r\n"
                    "User-Agent: " + ApplicationUserAgent() + "\r\n"
                    "Accept-Encoding: gzip, deflate\r\n"
                    "Accept-Language: pt-br\r\n"
                    "Host: fluxo.uol.test:8020\r\n"
                    "Origin: http://portal.uol.test\r\n"
                    "Cookie: a=1; b=2\r\n\r\n");
  }
}

TEST_F(StreamRequestTest, BolNamesTheEntryTokenAndTheRoomHost) {
  // For BOL, Host is the given room host with the port, not the BOL stream role. Referer and
  // Origin use the send host, and the empty cookie leaves a bare "Cookie:" line.
  const QString text = StreamRequestText({ServerKind::Bol, "TK", "99", 9001, "", "127.0.0.1"});
  EXPECT_TRUE(text.contains("\r\nReferer: http://sala.bol.test/room.html?ro=TK\r\n"));
  EXPECT_TRUE(text.contains("\r\nHost: 127.0.0.1:9001\r\n"));
  EXPECT_TRUE(text.contains("\r\nOrigin: http://sala.bol.test\r\n"));
  EXPECT_TRUE(text.endsWith("\r\nCookie:\r\n\r\n"));
}

}  // namespace
}  // namespace zumbio::test
