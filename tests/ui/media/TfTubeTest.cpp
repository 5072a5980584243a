// The video player against the local chat service's video site: tabs and
// their titles, the eleventh video, closing tabs and the window, the menu,
// "Sempre no topo", and links it does not take.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "base/HostRoles.h"
#include "media/MediaWebView.h"
#include "media/TfTube.h"
#include "text/Utilities.h"
#include "unit/net/NetService.h"

namespace zumbio {
namespace {

// Each test gets a new, exposed player whose "send to room" texts collect in sentToRoom.
class TubeWindow : public test::NetService {
 protected:
  void SetUp() override {
    NetService::SetUp();
    // Points the program at the test service. TearDown sets this back to an empty host and 0.
    SetLocalService(Service().Host(), Service().Base());
    tube = new TfTube([this](const QString& text) { sentToRoom << text; });
    tube->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tube));
  }
  void TearDown() override {
    // The QPointer is null if the window already went, and deleting null does nothing.
    delete tube;
    // Clears injected faults, such as a stalled "/watch", so they do not reach the next test.
    Service().Control("POST", "/faults/clear");
    SetLocalService({}, 0);
  }
  // The "/v/" address of a video of the service's video site.
  static QString Video(const QString& id) { return QStringLiteral("http://") + Host(HostRole::VideoSite) + "/v/" + id; }
  // This is the "watch?v=" form that the tabs and the menu hand out.
  static QString WatchLink(const QString& id) {
    return QStringLiteral("http://") + Host(HostRole::VideoSite) + "/watch?v=" + id;
  }
  bool TitlesIn() {
    // Waits until no title fetch is running. The null check covers a window that is already gone.
    return test::WaitUntil([&] { return tube && tube->RunningTitleFetches() == 0; });
  }
  // Clicks "Menu" and, once its menu shows, the entry.
  void ChooseFromMenu(const QString& entry) {
    QTest::mouseClick(tube->MenuButton(), Qt::LeftButton);
    QMenu* menu = tube->Menu();
    ASSERT_TRUE(test::WaitUntil([&] { return menu->isVisible(); }));
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == entry) action = a;
    ASSERT_NE(action, nullptr);
    // Clicks the centre of the entry's rectangle inside the menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // Waits for the menu to close, so that the next choice opens it afresh.
    ASSERT_TRUE(test::WaitUntil([&] { return !menu->isVisible(); }));
  }

  // A QPointer becomes null once the window is deleted, which WaitGone and TearDown rely on.
  QPointer<TfTube> tube;
  QStringList sentToRoom;
  test::LogRecorder log;
};

TEST_F(TubeWindow, AVideoOpensInATabThatTakesItsTitle) {
  EXPECT_TRUE(tube->Placeholder()->isVisible());
  EXPECT_FALSE(tube->Tabs()->isVisible());
  tube->OpenVideo(Video("abc123"));
  EXPECT_FALSE(tube->Placeholder()->isVisible());
  EXPECT_TRUE(tube->Tabs()->isVisible());
  // A tab shows "Carregando..." until its title arrives.
  EXPECT_EQ(tube->Tabs()->tabText(0), "Carregando...");
  EXPECT_EQ(tube->TabWatchLink(0), WatchLink("abc123"));
  ASSERT_TRUE(TitlesIn());
  EXPECT_EQ(tube->Tabs()->tabText(0), QStringLiteral("Vídeo abc123"));
  EXPECT_EQ(tube->TabHint(0), QStringLiteral("Vídeo abc123"));
  EXPECT_EQ(tube->windowTitle(), QStringLiteral("Zumbio Tube - Vídeo abc123"));
  // The tab plays the "/v/" address.
  ASSERT_TRUE(test::WaitUntil([&] { return tube->TabView(0)->title() == QStringLiteral("Vídeo abc123"); }));
  EXPECT_EQ(tube->TabView(0)->url().toString(), Video("abc123"));
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(TubeWindow, LongTitlesAreShortenedAndMarkupStaysText) {
  struct Case {
    const char* id;
    const char* caption;  // as the tab bar holds it ("&&" shows one "&")
    const char* hint;
  };
  // A title of 35 characters stays whole. A longer one is cut to its first 35 and followed by
  // "...", for example 36 characters ending "!!" become "...!...". Entities are read as text, and
  // the caption doubles "&".
  const Case cases[] = {
      {"titulo35", "Título de trinta e cinco caracteres", "Título de trinta e cinco caracteres"},
      {"titulo36", "Título de trinta e seis caracteres!...", "Título de trinta e seis caracteres!!"},
      {"entidades", "\"Ação\" && d'água", "\"Ação\" & d'água"},
      {"marcacao", "<b>Negrito</b> e <i>itálico</i><scr...",
       "<b>Negrito</b> e <i>itálico</i><script>document.title='x'</script>"},
      {"semtitulo", "Untitled", "Untitled"},
  };
  for (const Case& c : cases) tube->OpenVideo(Video(c.id));
  ASSERT_TRUE(TitlesIn());
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].id);
    EXPECT_EQ(tube->Tabs()->tabText(i), QString::fromUtf8(cases[i].caption));
    EXPECT_EQ(tube->TabHint(i), QString::fromUtf8(cases[i].hint));
    // The hint shows the title as it stands, markup and all.
    EXPECT_EQ(tube->Tabs()->tabToolTip(i), "<qt>" + QString::fromUtf8(cases[i].hint).toHtmlEscaped() + "</qt>");
  }
  // Choosing another tab shows its title in the caption.
  QTabBar* bar = tube->Tabs()->tabBar();
  // Tab 2 is the "entidades" video.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(tube->Tabs()->currentIndex(), 2);
  EXPECT_EQ(tube->windowTitle(), QStringLiteral("Zumbio Tube - \"Ação\" & d'água"));
}

TEST_F(TubeWindow, AnEleventhVideoFreesTheOldestAndEveryTitleFindsItsOwnTab) {
  // Opened one after another without waiting: each title goes to its own tab.
  for (int i = 1; i <= 11; ++i) tube->OpenVideo(Video(QStringLiteral("v%1").arg(i)));
  // After eleven videos, the tabs hold v2 to v11: the i-th tab has v(i+2), so v1 was freed.
  EXPECT_EQ(tube->Tabs()->count(), TfTube::kMostTabs);
  ASSERT_TRUE(TitlesIn());
  for (int i = 0; i < tube->Tabs()->count(); ++i) {
    EXPECT_EQ(tube->TabHint(i), QStringLiteral("Vídeo v%1").arg(i + 2));
    EXPECT_EQ(tube->TabWatchLink(i), WatchLink(QStringLiteral("v%1").arg(i + 2)));
  }
  // The newest video's tab, the last one, is the current one.
  EXPECT_EQ(tube->Tabs()->currentIndex(), 9);
  EXPECT_EQ(tube->windowTitle(), QStringLiteral("Zumbio Tube - Vídeo v11"));
}

TEST_F(TubeWindow, ClosingTheLastTabBringsThePictureBack) {
  tube->OpenVideo(Video("um"));
  tube->OpenVideo(Video("dois"));
  ASSERT_TRUE(TitlesIn());
  QTabBar* bar = tube->Tabs()->tabBar();
  auto closeButton = [&](int i) {
    // The close button sits on the right or the left side depending on the style.
    QWidget* button = bar->tabButton(i, QTabBar::RightSide);
    return button ? button : bar->tabButton(i, QTabBar::LeftSide);
  };
  // The QPointer lets the test see that the tab's view was deleted.
  QPointer<QWidget> firstView = tube->TabView(0);
  QTest::mouseClick(closeButton(0), Qt::LeftButton);
  EXPECT_TRUE(test::WaitUntil([&] { return firstView.isNull(); }));  // a closed tab is freed
  EXPECT_EQ(tube->Tabs()->count(), 1);
  EXPECT_TRUE(tube->Tabs()->isVisible());
  EXPECT_EQ(tube->windowTitle(), QStringLiteral("Zumbio Tube - Vídeo dois"));
  QTest::mouseClick(closeButton(0), Qt::LeftButton);
  EXPECT_EQ(tube->Tabs()->count(), 0);
  EXPECT_FALSE(tube->Tabs()->isVisible());
  EXPECT_TRUE(tube->Placeholder()->isVisible());
  EXPECT_EQ(tube->windowTitle(), "Zumbio Tube");
}

TEST_F(TubeWindow, MenuCopiesTheLinkOrPutsItIntoTheRoom) {
  tube->OpenVideo(Video("abc123"));
  ASSERT_TRUE(TitlesIn());
  const QString link = WatchLink("abc123");
  // The clipboard is cleared first so that an old value cannot pass the check.
  QGuiApplication::clipboard()->clear();
  ChooseFromMenu(QStringLiteral("Copiar link do vídeo"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
  ChooseFromMenu(QStringLiteral("Enviar para sala: Nome e Link do vídeo"));
  ChooseFromMenu(QStringLiteral("Enviar para sala: Link do vídeo"));
  // "Nome e Link" sends the title, a space and the link, and "Link" sends the link alone.
  EXPECT_EQ(sentToRoom, (QStringList{QStringLiteral("Vídeo abc123 ") + link, link}));
}

TEST_F(TubeWindow, AlwaysOnTopIsASwitch) {
  QTest::mouseClick(tube->OnTopButton(), Qt::LeftButton);
  EXPECT_TRUE(tube->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Changing the window flags hides a widget in Qt, so this checks that the window is shown again.
  EXPECT_TRUE(tube->isVisible());
  QTest::mouseClick(tube->OnTopButton(), Qt::LeftButton);
  EXPECT_FALSE(tube->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(tube->isVisible());
}

TEST_F(TubeWindow, ACloseWhileATitleIsOnItsWayEndsWithIt) {
  tube->OpenVideo(Video("grande"));  // ten megabytes to read
  // Exactly one fetch is running when the close comes.
  ASSERT_EQ(tube->RunningTitleFetches(), 1);
  tube->close();
  // The window goes when the title is in, without waiting out its bound.
  EXPECT_TRUE(test::WaitGone(tube));
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(TubeWindow, CloseGivesUpOnASiteThatNeverAnswers) {
  // The service stalls "/watch" requests, so the title never arrives.
  Service().Control("POST", "/faults?stall=/watch");
  tube->OpenVideo(Video("abc123"));
  tube->close();
  // The close is held back while the title is awaited.
  EXPECT_TRUE(tube->isVisible());  // waiting
  EXPECT_TRUE(test::WaitGone(tube));
  EXPECT_TRUE(log.lines.contains("YouTube|o título do vídeo não chegou a tempo; o player fecha sem ele."))
      << log.lines.join(u'\n').toStdString();
}

TEST_F(TubeWindow, OnlyWebLinksAreTaken) {
  // A file path, a script, a blank page and an address with no scheme are each refused and logged.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "about:blank", "nada"}) {
    tube->OpenVideo(QString::fromLatin1(link));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("YouTube|endereço recusado: ") + link)) << link;
  }
  EXPECT_EQ(tube->Tabs()->count(), 0);
  // No tab was opened and no fetch was started for any refused link.
  EXPECT_EQ(tube->RunningTitleFetches(), 0);
}

}  // namespace
}  // namespace zumbio
