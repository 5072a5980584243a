// The maker's-server services in the main frame against the local chat
// service: the spam list grows and a spammer who uses a new word is ignored;
// the notice on the desktop, its link opened in the browser; the raised
// engine version downloaded and the changed listing read; a failed download
// leaving the old file.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "datafiles/EngineDefinitions.h"
#include "datafiles/ProgramLists.h"
#include "entry/TfSalas.h"
#include "maker/MakerNoticeAlert.h"
#include "maker/MakerServices.h"
#include "maker/SpamListUpdate.h"
#include "platform/DesktopAlert.h"
#include "ui/e2e/ChatE2e.h"
#include "ui/entry/MenuPath.h"

namespace zumbio {
namespace {

// The room the spam test enters, where the spammer's message is injected.
constexpr int kRoom = 554741;

// Each test starts and ends with the local service's maker switches cleared, so one test's changed
// listing or pending update never reaches the next; opened links are checked through a file in the
// fixture's own temporary directory.
class MakerE2e : public test::ChatE2e {
 protected:
  void SetUp() override {
    test::ChatE2e::SetUp();
    // OpenedUrls reads back the file this variable names, so it is set once the base set-up has
    // run and removed before the base tear-down.
    qputenv("ZUMBIO_OPEN_URL_LOG", (urls_.path() + "/urls").toLocal8Bit());
    Service().Control("POST", "/maker/clear");
  }
  void TearDown() override {
    Service().Control("POST", "/maker/clear");
    qunsetenv("ZUMBIO_OPEN_URL_LOG");
    test::ChatE2e::TearDown();
  }
  static void Maker(const QByteArray& switches) {
    // A reply object carrying an "error" key fails the test, printing the switches that were
    // refused.
    ASSERT_FALSE(Service().Control("POST", "/maker?" + switches).object().contains("error")) << switches.constData();
  }
  // The frame as start-up leaves it: the connector with its room list, and
  // the maker's services started.
  TMainForm& StartedFrame() {
    TMainForm& frame = Frame();
    // A null room list means the start-up steps have not run yet; the check lets every helper call
    // this as often as it likes without building the list twice.
    if (!frame.RoomList()) {
      frame.CreateRoomList();
      frame.FillRoomMenus();
      frame.StartMakerServices();
    }
    return frame;
  }
  // The start-up timer's services, run now; true once they are done.
  bool RunStartupServices() {
    bool done = false;
    // The guard is the connection's context: when it goes out of scope the connection goes too, so
    // the lambda never writes to this call's local after the return.
    QObject guard;
    // Connected before the run starts, so a signal emitted during the call itself is not missed.
    QObject::connect(StartedFrame().Maker(), &MakerServices::startupServicesDone, &guard, [&] { done = true; });
    StartedFrame().Maker()->RunStartupServices();
    return QTest::qWaitFor([&] { return done; }, test::kWaitMs);
  }
  QStringList OpenedUrls() const {
    QFile file(urls_.path() + "/urls");
    // No file means no link was ever opened: an empty list.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One address per line; blank lines, such as a trailing newline, are dropped.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  // Picks the UOL theme "São Paulo" and waits for its listing; the rows shown.
  int ListSaoPaulo() {
    TfSalas& salas = *StartedFrame().RoomList();
    // -1 marks "no listing yet"; a listing with no rooms sets it to 0.
    int rows = -1;
    auto connection = QObject::connect(&salas, &TfSalas::listingShown, [&](ServerKind, int n) { rows = n; });
    QAction* theme = test::MenuItem(salas.UolMenu(), {QString::fromUtf8("Cidades e Regiões"), "Sudeste",
                                                      QString::fromUtf8("São Paulo")});
    if (theme) theme->trigger();
    const bool shown = QTest::qWaitFor([&] { return rows >= 0; }, test::kWaitMs);
    // Disconnected before the return, because the lambda writes to this call's local.
    QObject::disconnect(connection);
    EXPECT_TRUE(!theme || shown) << "the room list showed no listing in time";
    // A menu path that is not found gives -1 without waiting, so a test expecting 0 or 2 fails
    // instead of passing by chance.
    return theme ? rows : -1;
  }
  QString Log() const { return log_.lines.join(u'\n'); }

  QTemporaryDir urls_;
};

TEST_F(MakerE2e, TheSpamListGrowsAndASpammerWhoUsesANewWordIsIgnored) {
  TMainForm& frame = StartedFrame();
  ASSERT_FALSE(frame.Lists().IsSpam("www.emagreca-ja.com"));
  // A timeout of 0 runs the spam list's update at the next turn of the event loop.
  frame.Maker()->SpamList().tAntiSpam.start(0);  // instead of 6 s after the frame was made
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Lists().IsSpam("www.emagreca-ja.com"); }, test::kWaitMs)) << Log().toStdString();
  EXPECT_TRUE(ReadLines(ProgramLists::SpamFile())->contains("www.emagreca-ja.com")) << "saved at once";

  TfCenter2* ana = Enter(ServerKind::Uol, kRoom, "ana");
  ASSERT_NE(ana, nullptr) << Log().toStdString();
  Service().Control("POST", "/inject?nodeid=" + Node(kRoom),
                    "nick=Promo77&type=message&text=" +
                        QUrl::toPercentEncoding(QString::fromUtf8("Emagreça já! www.emagreca-ja.com")));
  // The nick is bold and the ">" arrives escaped as "&gt;".
  EXPECT_TRUE(WaitForBody(*ana, "ignorar por spam")
                  .contains(QString::fromUtf8("Você passou a ignorar por spam: [ <b>Promo77</b>. &gt; www.emagreca-ja.com ]")));
}

TEST_F(MakerE2e, TheNoticeShowsItsTextsAsWrittenAndItsLinkOpensInTheBrowser) {
  // Decoded, the title is "<b>Novidade</b>" and the text holds a script tag; the test expects both
  // shown as written, at 360 by 170.
  Maker("title=%3Cb%3ENovidade%3C%2Fb%3E&text=Nova+vers%C3%A3o+%3Cscript%3Ex%3C%2Fscript%3E"
        "&link=https%3A%2F%2Fzumbio.net%2Fnovidade&w=360&h=170");
  ASSERT_TRUE(RunStartupServices()) << Log().toStdString();
  EXPECT_TRUE(log_.lines.contains(QString::fromUtf8("conexão|Ok"))) << Log().toStdString();
  DesktopAlert* alert = StartedFrame().Notices()->Window();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
  EXPECT_EQ(alert->caption->text(), "<b>Novidade</b>");
  EXPECT_EQ(alert->text->text(), QString::fromUtf8("Nova versão <script>x</script>"));
  EXPECT_EQ(alert->size(), QSize(360, 170));
  ASSERT_TRUE(alert->link->isVisible());
  QTest::mouseClick(alert->link, Qt::LeftButton);
  ASSERT_TRUE(alert->optionsButton->isVisible());
  QTest::mouseClick(alert->optionsButton, Qt::LeftButton);
  // Two entries: the link and the options button each open the same address once.
  EXPECT_EQ(OpenedUrls(), QStringList({"https://zumbio.net/novidade", "https://zumbio.net/novidade"}));
  QTest::mouseClick(alert->closeButton, Qt::LeftButton);
  EXPECT_FALSE(alert->isVisible());
}

TEST_F(MakerE2e, ANoticeLinkThatIsNoWebAddressIsNotOpened) {
  MakerNoticeAlert notices;
  // Each address here has no http or https scheme, so none of them is opened.
  for (const QString link : {"javascript:alert(1)", "file:///etc/passwd", "www.zumbio.net", "ftp://zumbio.net/"}) {
    notices.Show({"Aviso", "Texto", link, std::nullopt, std::nullopt});
    DesktopAlert* alert = notices.Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    // Cleared before each click, so the log must hold exactly the one refusal for that link.
    log_.lines.clear();
    QTest::mouseClick(alert->link, Qt::LeftButton);
    EXPECT_EQ(log_.lines, QStringList{QString::fromUtf8("erro|endereço recusado: ") + link}) << link.toStdString();
  }
  EXPECT_TRUE(OpenedUrls().isEmpty());
  // Larger than the screen is cut to it.
  notices.Show({"Aviso", "Texto", {}, 100000, 100000});
  EXPECT_LE(notices.Window()->width(), notices.Window()->screen()->availableGeometry().width());
  EXPECT_LE(notices.Window()->height(), notices.Window()->screen()->availableGeometry().height());
  EXPECT_FALSE(notices.Window()->link->isVisible());
  EXPECT_FALSE(notices.Window()->optionsButton->isVisible());
}

TEST_F(MakerE2e, TheRaisedEngineVersionIsDownloadedAndTheChangedListingIsRead) {
  // With the pages changed but the engine file not, the São Paulo listing reads 0 rows; after the
  // update is downloaded, the same listing gives 2 rows, and the saved version becomes 1.
  Maker("engine=changed");  // the service's listing pages change, the program's file not yet
  EXPECT_EQ(ListSaoPaulo(), 0) << Log().toStdString();
  Maker("update=1");
  ASSERT_TRUE(RunStartupServices()) << Log().toStdString();
  EXPECT_TRUE(log_.lines.contains(QString::fromUtf8("update|atualização baixada com sucesso"))) << Log().toStdString();
  EXPECT_EQ(StartedFrame().RoomList()->Engine().Definitions().UOLSTART, "<ul class=\"salas\"");
  EXPECT_EQ(TXMLConfig().Read(Keys::Sala::UpdateVersao), 1);
  EXPECT_EQ(ListSaoPaulo(), 2) << Log().toStdString();
  EXPECT_EQ(StartedFrame().RoomList()->List()->topLevelItem(0)->text(0), QString::fromUtf8("São Paulo (1)"));
}

TEST_F(MakerE2e, AFailedDownloadLeavesTheOldFileAndSaysSo) {
  StartedFrame();
  // The file's bytes before the failed download, compared byte for byte afterwards.
  const QByteArray before = test::ReadBytes(EngineFilePath());
  ASSERT_FALSE(before.isEmpty());
  // enginecut=1 makes the offered download fail, so the saved version stays 0 and the old listing
  // marker stays in use.
  Maker("engine=changed&update=1&enginecut=1");
  ASSERT_TRUE(RunStartupServices()) << Log().toStdString();
  EXPECT_TRUE(log_.lines.contains(
      QString::fromUtf8("erro|há uma atualização disponível, mas não foi possível baixá-la")))
      << Log().toStdString();
  EXPECT_EQ(test::ReadBytes(EngineFilePath()), before);
  EXPECT_EQ(TXMLConfig().Read(Keys::Sala::UpdateVersao), 0);
  EXPECT_EQ(StartedFrame().RoomList()->Engine().Definitions().UOLSTART, "<th><span>OCUPANTES");
}

}  // namespace
}  // namespace zumbio
