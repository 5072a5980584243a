// The microblog window against the local chat service's microblog: the
// login form filled and sent once with the stored user, left alone without
// a password or on another site's page, the "Carregando" dots, and pages
// the login script cannot work on.
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "base/HostRoles.h"
#include "media/MediaWebView.h"
#include "media/TfTwitter.h"
#include "platform/DesktopOpener.h"
#include "unit/net/NetService.h"

namespace zumbio {
namespace {

// Fixture for the microblog window. The test::NetService base supplies Service(), and SetUp points
// the program's hosts at that local service. Logins() then reads back what the service received.
class MicroblogWindow : public test::NetService {
 protected:
  // Clearing the service's microblog record first means Logins() counts only the forms sent by
  // this test's window.
  void SetUp() override {
    NetService::SetUp();
    SetLocalService(Service().Host(), Service().Base());
    Service().Control("POST", "/microblog/clear");
  }
  // `window` is a QPointer, so when a test has already deleted its window this deletes null and
  // does nothing.
  void TearDown() override {
    delete window;
    Service().Control("POST", "/faults/clear");
    SetLocalService({}, 0);
  }
  // The text parameter decodes, with '+' as a space and %2D as '-', to "Estou na sala Bate-papo",
  // which the first test expects back in the status field. `extra` is appended to the query, e.g.
  // "&pagina=xml".
  static QUrl Tweet(const QString& extra = {}) {
    return MakerPage(HostRole::Microblog, QStringLiteral("intent/tweet?original_referer=x&text=Estou+na+sala+Bate%2Dpapo"
                                                         "&via=ZumbioChat") + extra);
  }
  // The window is shown at once. A window kept from an earlier call is not deleted here, so the
  // case loop below deletes each one before opening the next.
  TfTwitter* Open(const QUrl& address, const MicroblogLogin& login) {
    window = new TfTwitter(address, login);
    window->show();
    return window;
  }
  // One JSON object per submitted login form, in the order the service received them.
  static QJsonArray Logins() { return Service().Control("GET", "/microblog").array(); }
  // Both conditions are needed: a matching title seen while a new page is still loading does not
  // count.
  bool PageTitled(const QString& title) {
    return test::WaitUntil([&] { return window->View()->title() == title && !window->View()->page()->isLoading(); });
  }

  QPointer<TfTwitter> window;
  test::LogRecorder log;
};

TEST_F(MicroblogWindow, TheStoredLoginIsSentOnceWithTheText) {
  // The quote, apostrophe, backslash, "</script>" and '&' check that the values reach the form
  // unchanged after being put into the page.
  const MicroblogLogin login{QStringLiteral("zumbio \"fã\""), QStringLiteral("s'e\\nha</script>&")};
  Open(Tweet(), login);
  EXPECT_EQ(window->windowTitle(), "Zumbio - Twitter");
  // The spy is made after Open returns, and the test still expects exactly one emission, so the
  // submission has to come later from the page load.
  QSignalSpy submitted(window.data(), &TfTwitter::LoginSubmitted);
  // On a timeout the recorded log lines are printed, to show why no login arrived.
  ASSERT_TRUE(test::WaitUntil([&] { return Logins().size() == 1; })) << log.lines.join(u'\n').toStdString();
  const QJsonObject form = Logins()[0].toObject();
  EXPECT_EQ(form["session[username_or_email]"].toString(), login.user);
  EXPECT_EQ(form["session[password]"].toString(), login.password);
  EXPECT_EQ(form["status"].toString(), "Estou na sala Bate-papo");
  EXPECT_EQ(form["via"].toString(), "ZumbioChat");
  ASSERT_EQ(submitted.size(), 1);
  EXPECT_EQ(submitted.first().first().toInt(), 1);  // one element of the button's class
  EXPECT_FALSE(window->LoadingLabel()->isVisible());
  // This is the service's page after the form was sent.
  ASSERT_TRUE(PageTitled("Tweet enviado"));

  // The form met again is left alone.
  window->View()->Page()->Open(Tweet());
  // This reopens the form in the same window. The counts below stay at one, so the login is filled
  // at most once per window.
  ASSERT_TRUE(PageTitled("Compartilhe no Twitter"));
  EXPECT_EQ(Logins().size(), 1);
  EXPECT_EQ(submitted.size(), 1);
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(MicroblogWindow, WithoutAStoredPasswordTheFormIsLeftAlone) {
  // A user with an empty password: the field read back below stays empty, so not even the user is
  // filled in.
  Open(Tweet(), {QStringLiteral("zumbio"), QString()});
  ASSERT_TRUE(PageTitled("Compartilhe no Twitter"));
  ASSERT_TRUE(test::WaitUntil([&] { return window->Done(); }));
  EXPECT_FALSE(window->LoadingLabel()->isVisible());
  bool read = false;
  QString user;
  // runJavaScript answers asynchronously, hence the flag and the wait. The locals captured by
  // reference outlive the callback because the test waits for it.
  window->View()->page()->runJavaScript(
      QStringLiteral("document.getElementsByName('session[username_or_email]')[0].value"), [&](const QVariant& v) {
        user = v.toString();
        read = true;
      });
  ASSERT_TRUE(test::WaitUntil([&] { return read; }));
  EXPECT_EQ(user, "");
  EXPECT_TRUE(Logins().isEmpty());
}

TEST_F(MicroblogWindow, LoadingGainsADotUntilThePageIsThere) {
  // The service stalls the intent page, so loading never ends and the dots keep growing until
  // three are seen.
  Service().Control("POST", "/faults?stall=/intent/tweet");
  Open(Tweet(), {});
  EXPECT_TRUE(window->LoadingLabel()->isVisible());
  ASSERT_TRUE(test::WaitUntil([&] { return window->LoadingLabel()->text() == "Carregando..."; }));
  EXPECT_FALSE(window->Done());
}

TEST_F(MicroblogWindow, PagesTheLoginCannotWorkOnAreSaidInTheLog) {
  struct Case {
    const char* page;
    const char* line;
  };
  // Each case has the "pagina" value the service answers with and the expected log line in
  // "area|text" form.
  const Case cases[] = {
      {"xml", "erro|Invalid HTML document"},
      {"semcorpo", "erro|Can't find <body> element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Cleared so that a line from the previous case cannot satisfy this case's wait.
    log.lines.clear();
    Open(Tweet(QStringLiteral("&pagina=") + c.page), {QStringLiteral("zumbio"), QStringLiteral("senha")});
    ASSERT_TRUE(test::WaitUntil([&] { return log.lines.contains(c.line); })) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(window->Done());
    // This also nulls the QPointer, so TearDown's delete has nothing left to do.
    delete window;
  }
  EXPECT_TRUE(Logins().isEmpty());
}

TEST_F(MicroblogWindow, APageOfAnotherSiteIsNotGivenThePassword) {
  // The address leads elsewhere (the service's redirect from its UOL port to the microblog).
  QUrl address(QStringLiteral("http://") + Host(HostRole::UolSend) + QStringLiteral("/_diag/redirect"));
  // The whole tweet address is percent-encoded into the one "to" value, so its own '&' and '=' do
  // not split the outer query.
  address.setQuery(QStringLiteral("to=") + QString::fromLatin1(Tweet().toEncoded().toPercentEncoding()));
  Open(address, {QStringLiteral("zumbio"), QStringLiteral("senha")});
  // The redirected page loads normally; only the login is held back.
  ASSERT_TRUE(PageTitled("Compartilhe no Twitter"));
  ASSERT_TRUE(test::WaitUntil([&] { return log.lines.contains("twitter|a página não é a do serviço; o login não foi preenchido."); }))
      << log.lines.join(u'\n').toStdString();
  EXPECT_TRUE(Logins().isEmpty());
}

TEST_F(MicroblogWindow, OnlyAWebAddressIsOpened) {
  Open(QUrl("file:///etc/hostname"), {QStringLiteral("zumbio"), QStringLiteral("senha")});
  EXPECT_TRUE(test::WaitUntil([&] { return log.lines.contains("twitter|endereço recusado: file:///etc/hostname"); }));
}

}  // namespace
}  // namespace zumbio
