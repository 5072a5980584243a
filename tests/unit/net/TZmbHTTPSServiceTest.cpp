// The request component against the local chat service: what goes out, what
// comes back, cookies, compression, redirects, limits, errors and TLS.
#include <QElapsedTimer>
#include <thread>

#include "net/TZmbHTTPS.h"
#include "unit/net/NetService.h"

using namespace zumbio;
using zumbio::test::Echo;

namespace {

// The OnError lambda captures the fixture, so every component made by Make in one test adds to the
// same reports list; a 20 s TimeOut leaves room for a slow machine.
class HttpsTest : public test::NetService {
 protected:
  // A component aimed at the UOL port that records its reports.
  TZmbHTTPS Make(const QString& action, TZmbHTTPSRequestMethod method = rm_GET) {
    TZmbHTTPS http;
    http.Server = Uol();
    http.Action = action;
    http.RequestMethod = method;
    http.TimeOut = 20000;
    http.OnError = [this](TZmbHTTPS*, const QString& text, int code) { reports << text + u'|' + QString::number(code); };
    return http;
  }
  QStringList reports;
};

}  // namespace

TEST_F(HttpsTest, RequestCarriesMethodBodyAndHeadersAsSet) {
  // Each case gives the method, the form items and UOLDados to set, then what the echo page must
  // show; contentType says whether a Content-Type header is expected.
  struct Case {
    TZmbHTTPSRequestMethod method;
    QList<QPair<QString, QString>> items;
    QString dados;
    QString method_seen;
    QString body_seen;  // bytes as Latin-1 characters
    bool contentType;
  };
  // The second case sets both items and UOLDados, and only "ro=T" goes out, so UOLDados takes the
  // place of the items.
  const Case cases[] = {
      {rm_POST, {{"a", "x y"}, {"b", "z"}}, "", "POST", "a=x+y&b=z", true},
      {rm_POST, {{"a", "x"}}, "ro=T", "POST", "ro=T", true},
      {rm_POST, {{"nick", QStringLiteral("João")}}, "", "POST", QStringLiteral("nick=Jo\u00e3o"), true},
      {rm_POST, {}, "", "POST", "", true},
      // A GET still sends its body, without naming its type.
      {rm_GET, {}, "ro=T", "GET", "ro=T", false},
      {rm_GET, {}, "", "GET", "", false},
  };
  for (const Case& c : cases) {
    // The blank in the action must go out as %20 (see the Target check).
    TZmbHTTPS http = Make("/_diag/echo?q=a b", c.method);
    for (const auto& [name, value] : c.items) http.Items.Add(name, value);
    http.UOLDados = c.dados;
    http.Agent = "Agente/1";
    // Any reports are joined into the failure message, so a failed request shows libcurl's text.
    ASSERT_TRUE(http.Execute()) << reports.join(' ').toStdString();
    const Echo echo(http.Response());
    ASSERT_TRUE(echo.Valid());
    SCOPED_TRACE(c.body_seen.toStdString());
    EXPECT_EQ(echo.Method(), c.method_seen);
    EXPECT_EQ(echo.Body(), c.body_seen);
    EXPECT_EQ(echo.Target(), "/_diag/echo?q=a%20b");
    EXPECT_EQ(echo.Has("Content-Type"), c.contentType);
    EXPECT_EQ(echo.Header("Content-Type"), c.contentType ? "application/x-www-form-urlencoded" : "");
    EXPECT_EQ(echo.Header("Accept"), "*/*");
    EXPECT_EQ(echo.Header("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(echo.Header("User-Agent"), "Agente/1");
    EXPECT_FALSE(echo.Has("Referer"));
    EXPECT_FALSE(echo.Has("Cookie"));
    // RequestHeaders is the request block as sent: a request line with the encoded target, ending
    // in the blank line.
    EXPECT_TRUE(http.RequestHeaders().startsWith(c.method_seen + " /_diag/echo?q=a%20b HTTP/1.1\r\n"));
    EXPECT_TRUE(http.RequestHeaders().endsWith("\r\n\r\n"));
    // With no cookie in the store or on the instance there is no Cookie line, and SentCookie is
    // empty.
    EXPECT_EQ(http.SentCookie(), "");
  }
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpsTest, RefererAndUOLCookieGoOut) {
  TZmbHTTPS http = Make("/_diag/echo", rm_POST);
  http.Referer = "http://x/goroom.html?nodeid=1";
  http.UOLCookie = "s=1";
  // The Host property is cleared by Execute (checked below).
  http.Host = "anything";
  ASSERT_TRUE(http.Execute());
  const Echo echo(http.Response());
  EXPECT_EQ(echo.Header("Referer"), "http://x/goroom.html?nodeid=1");
  EXPECT_EQ(echo.Header("Cookie"), "s=1");
  EXPECT_TRUE(http.RequestHeaders().contains("\r\nCookie: s=1\r\n"));
  // SentCookie keeps the blank that follows "Cookie:" in the header line.
  EXPECT_EQ(http.SentCookie(), " s=1");
  EXPECT_EQ(http.Host, "");
}

TEST_F(HttpsTest, CookiesSetForOneInstanceGoOutWithAnotherOnAnotherThread) {
  // The cookie is set by a separate instance on a separate thread, joined before the second
  // request, so the cookie store is shared across instances and threads. The fixture's SetUp
  // empties the store before each test.
  std::thread setter([] {
    TZmbHTTPS http;
    http.Server = Uol();
    http.Action = "/_diag/set-cookie?sid=42&tema=2";
    EXPECT_TRUE(http.Execute());
  });
  setter.join();
  // The store sends its cookies in an order of its own.
  const auto sorted = [](const QString& line) {
    QStringList cookies = line.trimmed().split("; ");
    cookies.sort();
    return cookies;
  };
  TZmbHTTPS http = Make("/_diag/cookies");
  ASSERT_TRUE(http.Execute());
  EXPECT_EQ(sorted(http.Response()), (QStringList{"sid=42", "tema=2"}));
  EXPECT_TRUE(http.SentCookie().startsWith(' '));
  EXPECT_EQ(sorted(http.SentCookie()), (QStringList{"sid=42", "tema=2"}));
  // The caller's own cookie joins the store's in the one line, after them.
  http.UOLCookie = "s=1";
  ASSERT_TRUE(http.Execute());
  EXPECT_TRUE(http.Response().endsWith("; s=1"));
  EXPECT_EQ(sorted(http.Response()), (QStringList{"s=1", "sid=42", "tema=2"}));
  // The store's cookies and UOLCookie share a single Cookie header.
  EXPECT_EQ(http.RequestHeaders().count("Cookie:"), 1);
}

TEST_F(HttpsTest, CompressedAnswersAreInflated) {
  const QString text = QStringLiteral("sala cheia de gente ");
  for (const char* page : {"/_diag/gzip", "/_diag/deflate", "/_diag/deflate-raw"}) {
    // The 20-character text repeated 500 times is 10000 characters, sent as gzip, as zlib deflate
    // and as raw deflate; all three must inflate to the same string.
    TZmbHTTPS http = Make(QString::fromLatin1(page) + "?text=sala+cheia+de+gente+&n=500");
    ASSERT_TRUE(http.Execute()) << page;
    EXPECT_EQ(http.Response(), text.repeated(500)) << page;
  }
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpsTest, RedirectsAreFollowedToTheFinalAnswer) {
  struct Case {
    int code;
    TZmbHTTPSRequestMethod method;
    QString finalMethod;
    QString finalBody;
  };
  // Each redirect page sends 3 hops of the given code before ending on the echo page; only 307
  // keeps the method and the body.
  const Case cases[] = {
      {302, rm_GET, "GET", ""},
      {301, rm_POST, "GET", ""},  // a moved POST becomes a GET, as browsers do
      {303, rm_POST, "GET", ""},
      {307, rm_POST, "POST", "ro=1"},
  };
  for (const Case& c : cases) {
    TZmbHTTPS http = Make("/_diag/redirect?n=3&code=" + QString::number(c.code), c.method);
    if (c.method == rm_POST) http.UOLDados = "ro=1";
    ASSERT_TRUE(http.Execute()) << c.code;
    const Echo echo(http.Response());
    EXPECT_EQ(echo.Target(), "/_diag/echo") << c.code;
    EXPECT_EQ(echo.Method(), c.finalMethod) << c.code;
    EXPECT_EQ(echo.Body(), c.finalBody) << c.code;
    // The request block is the one that got the final answer.
    EXPECT_TRUE(http.RequestHeaders().startsWith(c.finalMethod + " /_diag/echo HTTP/1.1")) << c.code;
  }
  // 30 hops are more than the component follows, so Execute fails with a single report.
  TZmbHTTPS endless = Make("/_diag/redirect?n=30");
  EXPECT_FALSE(endless.Execute());
  EXPECT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports.value(0).endsWith("|47")) << reports.value(0).toStdString();  // too many redirects
}

TEST_F(HttpsTest, AStalledAnswerEndsAtTheTimeOut) {
  // The page holds its answer for 30 s against a 1 s timeout; the 15 s bound below leaves room for
  // a slow machine without waiting out the full delay.
  TZmbHTTPS http = Make("/_diag/slow?ms=30000");
  http.TimeOut = 1000;
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(http.Execute());
  EXPECT_LT(clock.elapsed(), 15000);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].endsWith("|28")) << reports[0].toStdString();  // operation timed out
  // Within the limit the same page answers.
  http = Make("/_diag/slow?ms=200");
  http.TimeOut = 5000;
  EXPECT_TRUE(http.Execute());
  EXPECT_EQ(http.Response(), "slow\n");
}

TEST_F(HttpsTest, ErrorStatusReportsTheServersTextOrNothing) {
  struct Case {
    QString action;
    QString report;  // empty: no report
    QString response;
  };
  // A 500 with a body reports that body with the code and also keeps it as the Response; a 404
  // with an empty body fails with no report.
  const Case cases[] = {
      {"/_diag/status?code=500&body=Sala+lotada.+Tente+outra.", "Sala lotada. Tente outra.|500", "Sala lotada. Tente outra."},
      {"/_diag/status?code=404&body=", "", ""},
      // A body cut short is a read failure: false, the part read kept, no report.
      {"/_diag/truncated", "", "0123456789"},
  };
  for (const Case& c : cases) {
    reports.clear();
    TZmbHTTPS http = Make(c.action);
    EXPECT_FALSE(http.Execute()) << c.action.toStdString();
    EXPECT_EQ(reports, c.report.isEmpty() ? QStringList{} : QStringList{c.report}) << c.action.toStdString();
    EXPECT_EQ(http.Response(), c.response) << c.action.toStdString();
  }
}

TEST_F(HttpsTest, AnswerIsReadOneCharacterPerByteUnlessTheRequestSaysUtf8) {
  // The page answers the bytes C3 A3 80. Read one character per byte as 1252, they give Ã, £ and
  // €; read as UTF-8, C3 A3 is ã and the lone 80 becomes U+FFFD.
  const QString action = "/_diag/body?text=%C3%A3%80";
  TZmbHTTPS http = Make(action);
  ASSERT_TRUE(http.Execute());
  EXPECT_EQ(http.Response(), QStringLiteral("\u00c3\u00a3\u20ac"));  // 1252: Ã £ €
  // Only the request's own header block turns UTF-8 decoding on.
  http.UOLCookie = "charset=utf-8";
  ASSERT_TRUE(http.Execute());
  EXPECT_EQ(http.Response(), QStringLiteral("\u00e3\ufffd"));
}

TEST_F(HttpsTest, WithoutWaitResponseTheRequestIsSentAndNothingRead) {
  TZmbHTTPS http = Make("/_diag/echo", rm_POST);
  http.UOLDados = "st=oi";
  // With WaitResponse off, Execute returns false even though the request went out, reports nothing
  // and leaves Response empty.
  http.WaitResponse = false;
  EXPECT_FALSE(http.Execute());
  EXPECT_TRUE(reports.isEmpty());
  EXPECT_EQ(http.Response(), "");
}

TEST_F(HttpsTest, TlsTrustsTheTestAuthorityOnlyWhenGiven) {
  ASSERT_FALSE(Service().CaFile().isEmpty());
  TZmbHTTPS http = Make("/_diag/echo");
  http.Server = Tls();
  http.Port = 443;

  // Without ZUMBIO_CA_FILE the service's test certificate is not trusted and the request fails.
  qunsetenv("ZUMBIO_CA_FILE");
  EXPECT_FALSE(http.Execute());
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].endsWith("|60")) << reports[0].toStdString();  // peer certificate not trusted

  qputenv("ZUMBIO_CA_FILE", Service().CaFile().toLocal8Bit());
  reports.clear();
  EXPECT_TRUE(http.Execute()) << reports.join(' ').toStdString();
  EXPECT_TRUE(Echo(http.Response()).Tls());
  // The variable is removed again so later tests start without the test authority.
  qunsetenv("ZUMBIO_CA_FILE");
}

TEST_F(HttpsTest, AnUnreadableTestAuthorityIsLoggedAndTrustsNothingMore) {
  test::LogRecorder log;
  qputenv("ZUMBIO_CA_FILE", "/nonexistent/ca.pem");
  TZmbHTTPS http = Make("/_diag/echo");
  http.Server = Tls();
  http.Port = 443;
  // Two requests fail and each is reported, but the unreadable file yields only one log line that
  // names ZUMBIO_CA_FILE.
  EXPECT_FALSE(http.Execute());
  EXPECT_FALSE(http.Execute());
  qunsetenv("ZUMBIO_CA_FILE");
  // Queued events are run first so any log lines delivered through the event loop are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(log.lines.filter("ZUMBIO_CA_FILE").size(), 1);
  EXPECT_EQ(reports.size(), 2);
}
