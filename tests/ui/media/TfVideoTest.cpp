// The video window against the local chat service's private video rooms:
// the caption that follows the page, the attention a new message asks for
// (from the frame around a child window, or from a window of its own), a
// page that closes itself, the invitation form, the pages' dialog boxes and
// the addresses it does not load.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "base/HostRoles.h"
#include "common/PageScript.h"
#include "media/MediaWebView.h"
#include "media/TfVideo.h"
#include "ui/room/RoomTestSupport.h"
#include "unit/net/NetService.h"

namespace zumbio {
namespace {

class VideoWindow : public test::NetService {
 protected:
  void SetUp() override {
    NetService::SetUp();
    SetLocalService(Service().Host(), Service().Base());
  }
  void TearDown() override {
    delete video;
    SetLocalService({}, 0);
  }
  // A private video room of the service; the first message comes after `noticeMs` (0: there from the start).
  static QUrl PrivateRoom(int noticeMs) {
    return QUrl(QStringLiteral("http://") + Host(HostRole::UolSend) +
                QStringLiteral("/bpm/sala-privativa.html?convite=7&sk=uol&aviso=%1").arg(noticeMs));
  }
  TfVideo* Separate() {
    video = new TfVideo;
    video->setAttribute(Qt::WA_DeleteOnClose);
    video->show();
    return video;
  }
  bool Loaded() {
    return test::WaitUntil([&] { return video && !video->View()->page()->isLoading() && video->View()->url().isValid(); });
  }
  QVariant Run(const QString& script) { return test::RunInPage(video->View()->page(), script); }
  // Another window of the program is the active one.
  static bool OtherWindowInFront(QWidget& other) {
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    return QTest::qWaitForWindowActive(&other);
  }

  QPointer<TfVideo> video;
  test::LogRecorder log;
};

TEST_F(VideoWindow, CaptionFollowsThePageAndANewMessageAsksForAttention) {
  Separate();
  EXPECT_EQ(video->windowTitle(), "Carregando...");
  QSignalSpy flashed(video.data(), &TfVideo::Flashed);
  QWidget other;
  ASSERT_TRUE(OtherWindowInFront(other));
  ASSERT_TRUE(video->Navigate(PrivateRoom(400)));
  ASSERT_TRUE(test::WaitUntil([&] { return video->windowTitle() == "Sala particular"; }));
  // The message arrives while another window is in front: this window asks for attention.
  ASSERT_TRUE(test::WaitUntil([&] { return video->windowTitle() == "NOVA MENSAGEM - Sala particular"; }));
  ASSERT_TRUE(test::WaitUntil([&] { return !flashed.isEmpty(); }));
  EXPECT_EQ(flashed.first().first().value<QWidget*>(), video.data());
  // In front itself, it asks no more; the keyboard goes into the page.
  video->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(video));
  EXPECT_TRUE(test::WaitUntil([&] { return video->View()->hasFocus(); }));
  flashed.clear();
  Run(QStringLiteral("document.title = 'NOVA MENSAGEM - de novo'; 1"));
  ASSERT_TRUE(test::WaitUntil([&] { return video->windowTitle() == "NOVA MENSAGEM - de novo"; }));
  EXPECT_TRUE(flashed.isEmpty());
  // Read (a click in the page): the caption follows the title back.
  Run(QStringLiteral("document.body.click(); 1"));
  EXPECT_TRUE(test::WaitUntil([&] { return video->windowTitle() == "Sala particular"; }));
}

TEST_F(VideoWindow, AsAChildWindowTheFrameAsksForAttention) {
  QMainWindow frame;
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);
  frame.resize(800, 760);
  video = new TfVideo;
  QMdiSubWindow* window = area->addSubWindow(video);
  window->setAttribute(Qt::WA_DeleteOnClose);
  frame.show();
  EXPECT_EQ(video->AlertWindow(), &frame);
  QSignalSpy flashed(video.data(), &TfVideo::Flashed);
  QWidget other;
  ASSERT_TRUE(OtherWindowInFront(other));
  ASSERT_TRUE(video->Navigate(PrivateRoom(0)));
  ASSERT_TRUE(test::WaitUntil([&] { return !flashed.isEmpty(); }));
  EXPECT_EQ(flashed.first().first().value<QWidget*>(), &frame);
  EXPECT_EQ(window->windowTitle(), "NOVA MENSAGEM - Sala particular");

  // The page's "Sair da sala particular" closes its window, and with it the child window.
  QPointer<QMdiSubWindow> watch(window);
  Run(QStringLiteral("document.getElementById('sair').click(); 1"));
  EXPECT_TRUE(test::WaitUntil([&] { return watch.isNull() && video.isNull(); }));
}

TEST_F(VideoWindow, APageThatClosesItselfClosesTheWindow) {
  Separate();
  ASSERT_TRUE(video->Navigate(PrivateRoom(0)));
  ASSERT_TRUE(Loaded());
  Run(QStringLiteral("document.getElementById('sair').click(); 1"));
  EXPECT_TRUE(test::WaitUntil([&] { return video.isNull(); }));
}

TEST_F(VideoWindow, TheInvitationFormIsPostedAndItsAnswerShown) {
  Service().Control("POST", "/webcam/clear");
  Separate();
  const QUrl action(QStringLiteral("http://i7.") + Host(HostRole::UolWebcam) + QStringLiteral("/comet-chat/action"));
  ASSERT_TRUE(video->Post(action, "command=WebcamChatInvitationCommand&pa=T0K&ac=&in=Bia&sk=uol"));
  ASSERT_TRUE(test::WaitUntil([&] { return video->windowTitle() == "Sala particular"; }));
  const QJsonArray posted = Service().Control("GET", "/webcam").array();
  ASSERT_EQ(posted.size(), 1);
  const QJsonObject form = posted[0].toObject();
  EXPECT_EQ(form["command"].toString(), "WebcamChatInvitationCommand");
  EXPECT_EQ(form["pa"].toString(), "T0K");
  EXPECT_EQ(form["in"].toString(), "Bia");
  EXPECT_EQ(form["sk"].toString(), "uol");
  EXPECT_TRUE(form["host"].toString().startsWith("i7.webcam.localhost:")) << form["host"].toString().toStdString();
}

TEST_F(VideoWindow, PagesShowNoDialogBoxes) {
  Separate();
  ASSERT_TRUE(video->Navigate(PrivateRoom(0)));
  ASSERT_TRUE(Loaded());
  // Each would wait for a person to answer if it were shown.
  EXPECT_EQ(Run(QStringLiteral("alert('oi'); [confirm('sim?'), prompt('nome?', 'x')].join(',')")).toString(),
            "false,");
}

TEST_F(VideoWindow, OnlyWebAddressesAreLoaded) {
  Separate();
  for (const char* address : {"file:///etc/hostname", "javascript:document.title='x'", "data:text/html,oi"}) {
    EXPECT_FALSE(video->Navigate(QUrl(QString::fromLatin1(address)))) << address;
    EXPECT_TRUE(log.lines.contains(QStringLiteral("sala|endereço recusado: ") + address)) << address;
  }
  EXPECT_FALSE(video->Post(QUrl("file:///etc/hostname"), "a=1"));
  // A page that tries to go to a local file stays where it is (the engine
  // refuses what comes from a web page; the window refuses anything else):
  // its own timer, set after the attempt, still runs in it.
  ASSERT_TRUE(video->Navigate(PrivateRoom(0)));
  ASSERT_TRUE(Loaded());
  const QUrl room = video->View()->url();
  Run(QStringLiteral("location.href = 'file:///etc/hostname'; setTimeout(function () { document.title = 'ficou'; }, 300); 1"));
  ASSERT_TRUE(test::WaitUntil([&] { return video->windowTitle() == "ficou"; }));
  EXPECT_EQ(video->View()->url(), room);
}

}  // namespace
}  // namespace zumbio
