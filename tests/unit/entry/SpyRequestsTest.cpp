// The spy's requests: which service a spy watches, the token of the spy
// page, the port of the spy frame and the hand-written stream request.
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "entry/SpyRequests.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// Points six host roles at distinct names, so each expected host shows which role a request used.
// TearDown reloads the roles so no other test sees these names.
class SpyRequests : public ::testing::Test {
 protected:
  // Hosts that are easy to tell apart.
  void SetUp() override {
    SetHost(HostRole::UolEntry, QStringLiteral("entrada.uol"));
    SetHost(HostRole::UolSend, QStringLiteral("envio.uol"));
    SetHost(HostRole::UolStream, QStringLiteral("fluxo.uol"));
    SetHost(HostRole::BolEntry, QStringLiteral("entrada.bol"));
    SetHost(HostRole::BolSend, QStringLiteral("envio.bol"));
    SetHost(HostRole::BolStream, QStringLiteral("fluxo.bol"));
  }
  void TearDown() override { LoadHostRoles(); }
};

TEST_F(SpyRequests, TheClassicChatIsSpiedAndEnteredAsUol) {
  EXPECT_EQ(ClassicAsUol(ServerKind::Uol), ServerKind::Uol);
  EXPECT_EQ(ClassicAsUol(ServerKind::Classic), ServerKind::Uol);
  EXPECT_EQ(ClassicAsUol(ServerKind::Bol), ServerKind::Bol);
}

// The spy page is a GET to the entry host with an empty body. The POST goes to the send host with
// the token in its body and the tick in its path. The Uol POST's referer is on the entry host; the
// Bol POST's is on the send host.
TEST_F(SpyRequests, PageAndPostGoToTheKindsHostsWithTheirReferers) {
  const SpyFetch page = SpyPageFetch(ServerKind::Classic, "454740");
  EXPECT_EQ(page.host, "entrada.uol");
  EXPECT_EQ(page.path, "/spy.html?nodeid=454740");
  EXPECT_TRUE(page.body.isEmpty());  // a GET
  EXPECT_EQ(page.referer, "http://entrada.uol/goroom.html?nodeid=454740");

  const SpyFetch uol = SpyPostFetch(ServerKind::Uol, "554740", "TOKEN", 4000000000u);
  EXPECT_EQ(uol.host, "envio.uol");
  // 4000000000 is above the largest signed 32-bit value, so it must be printed as unsigned, not as
  // a negative number.
  EXPECT_EQ(uol.path, "/room.html?t=4000000000");  // the tick unsigned
  EXPECT_EQ(uol.body, "ro=TOKEN");
  EXPECT_EQ(uol.referer, "http://entrada.uol/goroom.html?nodeid=554740");
  const SpyFetch bol = SpyPostFetch(ServerKind::Bol, "354740", "T", 1);
  EXPECT_EQ(bol.host, "envio.bol");
  EXPECT_EQ(bol.referer, "http://envio.bol/goroom.html?nodeid=354740");
}

// As the cases show, the token is the text between '.substring(3) and the 'ro= closest before it,
// with apostrophes removed. A page without </body> counts as incomplete and gives no token.
TEST_F(SpyRequests, TokenOfTheSpyPage) {
  struct Case {
    const char* page;
    const char* token;
  };
  const Case cases[] = {
      {"<script>var q='ro=AbC123'.substring(3);</script></body>", "AbC123"},
      {"<script>x='ro=AbC'.indexOf('@')<0?'ro=AbC'.substring(3):'';</script></body>", "AbC"},
      {"<script>x='ro=A'b'C'.substring(3);</script></body>", "AbC"},    // apostrophes go
      {"<script>var q='ro=AbC123'.substring(3);</script>", ""},         // not a whole page
      {"<p>Sala inexistente.</p></body>", ""},
      {"'.substring(3) before 'ro=late'</body>", ""},                   // markers the wrong way round
  };
  for (const Case& c : cases) EXPECT_EQ(SpyTokenFromPage(QString::fromUtf8(c.page)), c.token) << c.page;
}

// The port is taken from the spy_panel frame only when the frame's host is the kind's stream host;
// Classic uses the Uol stream host. A port with a letter, one above 65535 such as 70000, or 0
// gives an empty string. So does an answer with no frame.
TEST_F(SpyRequests, PortOfTheSpyFrame) {
  struct Case {
    ServerKind kind;
    const char* answer;
    const char* port;
  };
  const Case cases[] = {
      {ServerKind::Uol, "<frame name=\"spy_panel\" src=\"http://fluxo.uol:9011/spy.html?ro=T\">", "9011"},
      {ServerKind::Classic, "<frame name=\"spy_panel\" src=\"http://fluxo.uol:9011/spy.html?ro=T\">", "9011"},
      {ServerKind::Bol, "<frame name=\"spy_panel\" src=\"http://fluxo.bol:80/spy.html?ro=T\">", "80"},
      {ServerKind::Bol, "<frame name=\"spy_panel\" src=\"http://fluxo.uol:9011/spy.html?ro=T\">", ""},  // other host
      {ServerKind::Uol, "<frame name=\"spy_panel\" src=\"http://fluxo.uol:90x1/spy.html?ro=T\">", ""},
      {ServerKind::Uol, "<frame name=\"spy_panel\" src=\"http://fluxo.uol:70000/spy.html?ro=T\">", ""},
      {ServerKind::Uol, "<frame name=\"spy_panel\" src=\"http://fluxo.uol:0/spy.html?ro=T\">", ""},
      {ServerKind::Uol, "<p>Sess&atilde;o expirada.</p>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpyPortFromAnswer(c.kind, QString::fromUtf8(c.answer)), c.port) << c.answer;
}

// For Uol the whole request text is compared: HTTP/1.0, the token in the path, a Referer on the
// stream host without a port, and a Host with the port. Bol's Referer is on its own stream host.
// Classic's Referer names the Uol send host and the nodeid instead of the token.
TEST_F(SpyRequests, StreamRequestIsWrittenByHandPerKind) {
  EXPECT_EQ(SpyStreamRequest(ServerKind::Uol, "554740", "TOK", "9011", "Zumbio/1.12 (Linux)"),
            "GET /spy.html?ro=TOK HTTP/1.0\r\n"
            "Accept: */*\r\n"
            "Referer: http://fluxo.uol/room.html?ro=TOK\r\n"
            "Accept-Encoding: deflate, gzip, indentity\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "User-Agent: Zumbio/1.12 (Linux)\r\n"
            "Host: fluxo.uol:9011\r\n"
            "Connection: Keep-Alive\r\n"
            "\r\n");
  EXPECT_TRUE(SpyStreamRequest(ServerKind::Bol, "354740", "TOK", "80", "a")
                  .contains("\r\nReferer: http://fluxo.bol/room.html?ro=TOK\r\n"));
  const QString classic = SpyStreamRequest(ServerKind::Classic, "454740", "TOK", "9011", "a");
  EXPECT_TRUE(classic.contains("\r\nReferer: http://envio.uol/room.html?nodeid=454740\r\n"));
  EXPECT_TRUE(classic.contains("\r\nHost: fluxo.uol:9011\r\n"));
}

}  // namespace
}  // namespace zumbio
