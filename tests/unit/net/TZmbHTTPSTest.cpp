// The request component: how the properties make the request, and how
// failures are reported.
#include <gtest/gtest.h>

#include "unit/net/NetTestSupport.h"
#include "net/TZmbHTTPS.h"
#include "net/UserAgent.h"

using namespace zumbio;

// Items are joined as name=value pairs with &, where only blanks are encoded (as +); a non-empty
// UOLDados is sent as is in place of the items.
TEST(TZmbHTTPS, BodyIsBuiltFromItemsOrTakenFromUOLDados) {
  struct Case {
    QList<QPair<QString, QString>> items;
    QString dados;
    QByteArray body;
  };
  const Case cases[] = {
      {{{"a", "x y"}, {"b", "z"}}, "", "a=x+y&b=z"},
      // Only blanks are encoded; the rest goes as 1252 bytes.
      {{{"n", "a&b=c d"}, {"m", QStringLiteral("ã%")}}, "", "n=a&b=c+d&m=\xe3%"},
      {{{"a", "x y"}}, "ro=T+1", "ro=T+1"},
      {{{"", ""}}, "", "="},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    TZmbHTTPS http;
    for (const auto& [name, value] : c.items) http.Items.Add(name, value);
    http.UOLDados = c.dados;
    EXPECT_EQ(http.Body(), c.body) << c.body.constData();
  }
}

TEST(TZmbHTTPS, DefaultsAndVersion) {
  TZmbHTTPS http;
  EXPECT_EQ(http.Agent, "Zumbio");
  EXPECT_TRUE(http.WaitResponse);
  EXPECT_EQ(http.RequestMethod, rm_GET);
  http.SetVersion("9.9");
  EXPECT_EQ(http.Version(), "1.0.5.30");
  // Items is a value: assigning copies.
  TWebPostItems items;
  items.Add("a", "1");
  http.Items = items;
  items[0].Value = "2";
  // Changing the source list after the assignment leaves http.Items as it was.
  EXPECT_EQ(http.Items[0].Value, "1");
}

TEST(TZmbHTTPS, ServerAndPortGiveTheAddress) {
  struct Case {
    QString server;
    int port;
    QString name;
    int connectPort;
  };
  // A port in the server string wins over the Port property; otherwise only the low 16 bits of
  // Port count and 0 means 80, so 65536+81 gives 81 and 65536 gives 80. A suffix that is not a
  // number from 0 to 65535, or an unbracketed IPv6 address, leaves the whole string as the name
  // with port 80.
  const Case cases[] = {
      {"example.org", 0, "example.org", 80},
      {"example.org", 443, "example.org", 443},
      {"example.org", 65536 + 81, "example.org", 81},  // the low 16 bits
      {"example.org", 65536, "example.org", 80},
      {"127.0.0.1:8080", 0, "127.0.0.1", 8080},
      {"127.0.0.1:8443", 443, "127.0.0.1", 8443},
      {"[::1]:8080", 0, "[::1]", 8080},
      {"::1", 0, "::1", 80},
      {"host:x", 0, "host:x", 80},
      {"host:70000", 0, "host:70000", 80},
  };
  for (const Case& c : cases) {
    const ServerAddress a = SplitServer(c.server, c.port);
    EXPECT_EQ(a.name, c.name) << c.server.toStdString();
    EXPECT_EQ(a.port, c.connectPort) << c.server.toStdString();
  }
}

TEST(TZmbHTTPS, SentCookieIsTheCookieLineOfTheBlock) {
  const QString block = QStringLiteral("POST /room.html HTTP/1.1\r\nHost: h\r\nCookie: a=1; s=1\r\nAccept: */*\r\n\r\n");
  // The value after "Cookie:" is returned with its leading blank; the header name is matched
  // without regard to case and must be the whole name, so "X-Cookie" does not count.
  EXPECT_EQ(CookieLineValue(block), " a=1; s=1");
  EXPECT_EQ(CookieLineValue("GET / HTTP/1.1\r\nHost: h\r\nX-Cookie: no\r\n\r\n"), "");
  EXPECT_EQ(CookieLineValue("GET / HTTP/1.1\r\ncookie:x=2\r\n\r\n"), "x=2");
}

TEST(TZmbHTTPS, ApplicationUserAgentNamesProductVersionAndSystem) {
  EXPECT_EQ(ApplicationUserAgent(), "Zumbio/1.12 (" + OperatingSystemName() + ")");
  EXPECT_FALSE(OperatingSystemName().isEmpty());
}

TEST(TZmbHTTPS, RefusedConnectionIsReportedOnceWithLibcurlsText) {
  TZmbHTTPS http;
  // Each ClosedPort call takes a port the system has just freed, so the connection is refused
  // quickly.
  http.Server = "127.0.0.1:" + QString::number(test::ClosedPort());
  http.TimeOut = 5000;
  QStringList reports;
  http.OnError = [&](TZmbHTTPS* sender, const QString& text, int code) {
    // OnError gets the instance that failed as its sender.
    EXPECT_EQ(sender, &http);
    reports << text + u'|' + QString::number(code);
  };
  EXPECT_FALSE(http.Execute());
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].endsWith("|7")) << reports[0].toStdString();  // CURLE_COULDNT_CONNECT
  EXPECT_TRUE(http.Response().isEmpty());
}

// Without OnError a failure goes to the handler installed with SetUnhandledErrorHandler, or else
// to the log as a line tagged "Erro" that ends in the code.
TEST(TZmbHTTPS, WithoutOnErrorTheReportGoesToTheInstalledHandlerElseTheLog) {
  TZmbHTTPS http;
  http.Server = "127.0.0.1:" + QString::number(test::ClosedPort());
  {
    test::LogRecorder log;
    EXPECT_FALSE(http.Execute());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("Erro|")) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].endsWith(" 7"));
  }
  int handled = 0;
  TZmbHTTPS::SetUnhandledErrorHandler([&](const QString&, int code) { handled = code; });
  test::LogRecorder log;
  EXPECT_FALSE(http.Execute());
  // The handler is removed so later tests fall back to the log.
  TZmbHTTPS::SetUnhandledErrorHandler(nullptr);
  EXPECT_EQ(handled, 7);
  EXPECT_TRUE(log.lines.isEmpty());
}
