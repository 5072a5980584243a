// A room's ways into the media windows, against the local chat service: a
// video link clicked in the body plays in the video player and its title
// becomes the tab's caption; the menu puts the link into the room's
// composer; "Twitter" opens the microblog window, which sends the stored
// login once; the "reservadamente" link invites to a private room in a video
// window; an accepted invitation opens the private room in a window of its
// own when "Privativa_Janela" is on.
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include "base/PasswordScrambler.h"
#include "common/QStringPrinter.h"
#include "media/MediaWebView.h"
#include "media/TfTube.h"
#include "media/TfTwitter.h"
#include "media/TfVideo.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kVideoRoom = 554714, kMicroblogRoom = 554712, kPrivateRoom = 554760, kInvitedRoom = 554721;

class MediaE2e : public test::ChatE2e {
 protected:
  void Inject(int node, const QByteArray& fields) {
    Service().Control("POST", "/inject?nodeid=" + Node(node), fields);
  }
  // Brings the room to the front and clicks the middle of the first element
  // of its body that the selector finds.
  static bool ClickInBody(TfCenter2& room, const QString& selector) {
    auto* window = qobject_cast<QMdiSubWindow*>(room.parentWidget());
    window->mdiArea()->setActiveSubWindow(window);
    // (A picture has no size until it has loaded.)
    QVariantList centre;
    const bool found = QTest::qWaitFor([&] {
      centre = test::RunInBody(*room.wbBody, QStringLiteral(
          "(function(){var e=document.querySelector(%1);if(!e)return [];e.scrollIntoView();"
          "var r=e.getBoundingClientRect();return r.width&&r.height?[r.left+r.width/2,r.top+r.height/2]:[];})()")
          .arg(QStringLiteral("'") + selector + QStringLiteral("'"))).toList();
      return centre.size() == 2;
    }, test::kWaitMs);
    if (!found) return false;
    const QPoint at(qRound(centre[0].toDouble()), qRound(centre[1].toDouble()));
    QWidget* surface = room.wbBody->focusProxy();
    if (!surface) return false;
    QTest::mouseMove(surface, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    return true;
  }
  bool WaitForVideoWindowTitled(const QString& title) {
    return QTest::qWaitFor([&] {
      TfVideo* video = Frame().LastVideoWindow();
      return video && video->windowTitle() == title;
    }, test::kWaitMs);
  }
};

TEST_F(MediaE2e, AVideoLinkClickedInARoomPlaysInTheVideoPlayer) {
  TfCenter2* ana = Enter(ServerKind::Uol, kVideoRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  const QString site = QStringLiteral("http://") + Host(HostRole::VideoSite);
  Inject(kVideoRoom, "nick=bia&type=message&text=" +
                         QUrl::toPercentEncoding(QStringLiteral("olha esse vídeo ") + site + "/watch?v=titulo36"));
  ASSERT_TRUE(WaitForBody(*ana, "TubeClick").contains("titulo36"));
  ASSERT_TRUE(ClickInBody(*ana, QStringLiteral("a[onclick*=TubeClick]")));

  ASSERT_TRUE(QTest::qWaitFor([&] { return Frame().VideoPlayer() != nullptr; }, test::kWaitMs))
      << log_.lines.join('\n').toStdString();
  TfTube* tube = Frame().VideoPlayer();
  EXPECT_TRUE(tube->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tube->RunningTitleFetches() == 0 && !tube->TabHint(0).isEmpty(); },
                              test::kWaitMs));
  EXPECT_EQ(tube->Tabs()->tabText(0), QStringLiteral("Título de trinta e seis caracteres!..."));
  EXPECT_EQ(tube->windowTitle(), QStringLiteral("Zumbio Tube - Título de trinta e seis caracteres!!"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return tube->TabView(0)->url().toString() == site + "/v/titulo36"; },
                              test::kWaitMs));

  // "Enviar para sala: Link do vídeo" fills the composer of the room the user was in.
  QTest::mouseClick(tube->MenuButton(), Qt::LeftButton);
  QMenu* menu = tube->Menu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, test::kWaitMs));
  QAction* linkOnly = menu->actions().value(2);
  ASSERT_EQ(linkOnly->text(), QStringLiteral("Enviar para sala: Link do vídeo"));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(linkOnly).center());
  EXPECT_EQ(ana->pControle->Text(), site + "/watch?v=titulo36");
}

TEST_F(MediaE2e, TwitterSendsTheStoredLoginOnceWithTheRoomsText) {
  Service().Control("POST", "/microblog/clear");
  {
    // A settings file of an older version: the password scrambled in it.
    TXMLConfig cfg;
    cfg.Write(Keys::Login::UsuarioTwitter, QStringLiteral("ana_tuita"));
    cfg.Write(Keys::Login::SenhaTwitter, ScramblePassword(QStringLiteral("s3nha&"), PasswordScramblerKey()));
  }
  TfCenter2* ana = Enter(ServerKind::Uol, kMicroblogRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  QTest::mouseClick(ana->fsbTwitter, Qt::LeftButton);
  QPointer<TfTwitter> dialog = Frame().findChild<TfTwitter*>();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isModal());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Service().Control("GET", "/microblog").array().size() == 1; },
                              test::kWaitMs)) << log_.lines.join('\n').toStdString();
  // The answer page completes too; the form is not sent again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->View()->title() == "Tweet enviado"; }, test::kWaitMs));
  const QJsonArray logins = Service().Control("GET", "/microblog").array();
  const QString caption = dialog->windowTitle();
  const bool loadingHidden = dialog->LoadingLabel()->isHidden();
  dialog->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, test::kWaitMs));
  EXPECT_EQ(caption, "Zumbio - Twitter");
  EXPECT_TRUE(loadingHidden);
  ASSERT_EQ(logins.size(), 1) << log_.lines.join('\n').toStdString();
  const QJsonObject form = logins[0].toObject();
  EXPECT_EQ(form["session[username_or_email]"].toString(), "ana_tuita");
  EXPECT_EQ(form["session[password]"].toString(), "s3nha&");
  EXPECT_EQ(form["status"].toString(), "Estou na sala " + ana->windowTitle() + " do UOL");
  EXPECT_EQ(form["via"].toString(), "ZumbioChat");
}

TEST_F(MediaE2e, TheReservedLinkInvitesToAPrivateRoomInAVideoWindow) {
  Service().Control("POST", "/webcam/clear");
  TfCenter2* ana = Enter(ServerKind::Uol, kPrivateRoom, "ana");
  TfCenter2* bia = Enter(ServerKind::Uol, kPrivateRoom, "bia");
  ASSERT_TRUE(ana && bia) << log_.lines.join('\n').toStdString();
  ASSERT_TRUE(WaitForBody(*ana, "entra na sala").contains("bia"));
  ana->SelectTarget("bia");
  ana->pControle->cbRSV->setChecked(true);
  ASSERT_TRUE(Say(*ana, "vamos para a sala particular"));
  ASSERT_TRUE(WaitForBody(*ana, "vamos para a sala particular").contains("linkReservado"));
  ASSERT_TRUE(ClickInBody(*ana, QStringLiteral("#linkReservado")));

  ASSERT_TRUE(WaitForVideoWindowTitled("Sala particular")) << log_.lines.join('\n').toStdString();
  TfVideo* video = Frame().LastVideoWindow();
  EXPECT_NE(qobject_cast<QMdiSubWindow*>(video->parentWidget()), nullptr);  // a child window by default
  const QJsonArray posted = Service().Control("GET", "/webcam").array();
  ASSERT_EQ(posted.size(), 1);
  const QJsonObject form = posted[0].toObject();
  EXPECT_EQ(form["command"].toString(), "WebcamChatInvitationCommand");
  EXPECT_EQ(form["pa"].toString(), ana->Session().EntryToken);
  EXPECT_EQ(form["ac"].toString(), "");
  EXPECT_EQ(form["in"].toString(), "bia");
  EXPECT_EQ(form["sk"].toString(), "uol");
  EXPECT_TRUE(form["host"].toString().contains(QRegularExpression("^i([0-9]|[1-4][0-9])\\.webcam\\.localhost:")))
      << form["host"].toString().toStdString();
}

TEST_F(MediaE2e, AnAcceptedInvitationOpensThePrivateRoomInAWindowOfItsOwn) {
  TXMLConfig().Write(Keys::Sala::PrivativaJanela, true);
  TfCenter2* ana = Enter(ServerKind::Uol, kInvitedRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  Inject(kInvitedRoom, "nick=bia&type=entry");
  Inject(kInvitedRoom, "nick=bia&type=invitation&to=ana");
  ASSERT_TRUE(WaitForBody(*ana, "Convite: ").contains("blInviteBPM"));
  ASSERT_TRUE(ClickInBody(*ana, QStringLiteral("img.botao-bpm")));  // the first: accept

  ASSERT_TRUE(WaitForVideoWindowTitled("Sala particular")) << log_.lines.join('\n').toStdString();
  TfVideo* video = Frame().LastVideoWindow();
  EXPECT_TRUE(video->isWindow());
  EXPECT_EQ(video->parentWidget(), nullptr);
  EXPECT_TRUE(video->View()->url().path().startsWith("/bpm/sala-privativa.html"));
}

}  // namespace
}  // namespace zumbio
