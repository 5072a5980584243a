// The web radio against the local chat service: opened from the frame beside
// its right edge, a station clicked in the list opens inside the radio and
// plays, the two buttons, the boss key, and station files of every shape.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TextFile.h"
#include "common/LocalChatService.h"
#include "common/LogAndFiles.h"
#include "common/PageScript.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "media/StationList.h"
#include "media/TfRadio.h"

namespace zumbio {
namespace {

// Each wait on a page, a window or the station list gives up after this many milliseconds, which
// is twenty seconds.
constexpr int kWaitMs = 20000;

// Runs the script in the view's page and hands back its value, so that callers can pass the view
// itself.
QVariant RunIn(QWebEngineView* view, const QString& script) { return test::RunInPage(view->page(), script); }

// Gives true once the script's value in the view's page turns true.
bool WaitInView(QWebEngineView* view, const QString& script) { return test::WaitInPage(view->page(), script); }

class TfRadioTest : public ::testing::Test {
 protected:
  // One service is shared by every test in the suite and started only once. If it fails to start,
  // its error text comes with the failed assertion.
  static void SetUpTestSuite() {
    service_ = new test::LocalChatService;
    ASSERT_TRUE(service_->Start()) << service_->Error().toStdString();
  }
  // The pointer is reset to null after the delete, so that nothing can reach the freed service.
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }

  // Each test starts with the config folder made and three stations in the file. The third name is
  // written as "&amp;", and the list page shows it as "&" (see the check on "Folk & Folk Rock").
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(Folders::Config()));
    ASSERT_TRUE(WriteLines(StationFilePath(), {Station("blues", "Blues"), Station("jazz", "Jazz"),
                                               Station("folk", "Folk &amp; Folk Rock")}));
  }

  static QString Station(const char* slug, const char* name) {
    return QStringLiteral("http://127.0.0.1:%1/popup/editorial/%2|%3")
        .arg(service_->Port("web"))
        .arg(QLatin1String(slug), QString::fromUtf8(name));
  }

  // Counts the anchors inside list items, which is one per station the page lists.
  static int Links(QWebEngineView* view) { return RunIn(view, QStringLiteral("document.querySelectorAll('li a').length")).toInt(); }

  // Clicks the link with that text where a person would: on the page's surface.
  static bool ClickLink(QWebEngineView* view, const QString& text) {
    // The script gives the [x, y] centre of the first link whose text equals text exactly, or
    // null. A null turns into an empty list here.
    const QVariantList centre =
        RunIn(view, QStringLiteral("(function(){for (const a of document.querySelectorAll('li a'))"
                                   " if (a.textContent === %1) { const r = a.getBoundingClientRect();"
                                   " return [r.left + r.width / 2, r.top + r.height / 2]; } return null; })()")
                        .arg(QStringLiteral("'") + text + u'\''))
            .toList();
    // The mouse events go to the view's focus proxy, the widget that draws the page, so that the
    // page gets them as it would from a person.
    QWidget* surface = view->focusProxy();
    // Gives false without clicking when the link was not found or there is no surface, so the
    // caller's ASSERT fails.
    if (centre.size() != 2 || !surface) return false;
    // The centre comes in fractional page pixels and is rounded to whole ones. For example, 120.5
    // becomes 121.
    const QPoint at(qRound(centre[0].toDouble()), qRound(centre[1].toDouble()));
    // The pointer moves there before the click, as a person's pointer would.
    QTest::mouseMove(surface, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    return true;
  }

  static test::LocalChatService* service_;
  test::ScopedHome home_;
};
test::LocalChatService* TfRadioTest::service_ = nullptr;

TEST_F(TfRadioTest, RadioUolOpensOneRadioAtTheTopBesideTheFramesRightEdge) {
  TMainForm frame;
  frame.show();
  ASSERT_TRUE(frame.Actions().radio->isEnabled());
  frame.Actions().radio->trigger();
  QMdiSubWindow* window = frame.RadioWindow();
  ASSERT_NE(window, nullptr);
  auto* radio = qobject_cast<TfRadio*>(window->widget());
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zumbio - Rádio UOL"));
  EXPECT_EQ(radio->size(), QSize(TfRadio::kClientWidth, TfRadio::kClientHeight));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the radio cannot be resized";
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  const QWidget* area = window->parentWidget();
  // The radio sits at the top, with its right edge 20 pixels in from the area's right edge. For
  // example, with an area 1000 wide and a window 300 wide, it sits at (680, 0).
  EXPECT_EQ(window->pos(), QPoint(area->width() - window->width() - 20, 0));
  // A radio opened from the frame is not standalone. The other tests build one with TfRadio(true).
  EXPECT_FALSE(radio->Standalone());
  // The two buttons sit side by side over the view's top-right corner, whole.
  for (QToolButton* button : {radio->fb1, radio->FlatButton1}) {
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(radio->rect().contains(button->geometry())) << button->text().toStdString();
    EXPECT_EQ(button->y(), 0);
  }
  // QRect::right() is x + width - 1, so this puts the button flush against the radio's last pixel
  // column.
  EXPECT_EQ(radio->FlatButton1->geometry().right(), radio->width() - 1);
  // fb1 ends at or before FlatButton1 starts, so the two do not overlap and fb1 is the left one.
  EXPECT_LE(radio->fb1->geometry().right(), radio->FlatButton1->x());

  // Asked again (also from the tool bar) while minimised: the same radio comes back.
  window->showMinimized();
  // This is the tool bar's path, as opposed to the action's trigger.
  frame.Run(FrameCommand::Radio);
  EXPECT_EQ(frame.RadioWindow(), window);
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(frame.CountChildren(ChildKind::Radio), 1);

  // Closing frees it; the next "Rádio UOL" makes a new one.
  window->close();
  // The frame's pointer clears only once the closed window is gone, so the test waits instead of
  // checking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.RadioWindow() == nullptr; }, kWaitMs));
  EXPECT_EQ(frame.CountChildren(ChildKind::Radio), 0);
  frame.Actions().radio->trigger();
  EXPECT_NE(frame.RadioWindow(), nullptr);
}

TEST_F(TfRadioTest, AStationClickedInTheListOpensInsideTheRadioAndPlays) {
  TMainForm frame;
  frame.show();
  frame.Actions().radio->trigger();
  auto* radio = qobject_cast<TfRadio*>(frame.RadioWindow()->widget());
  ASSERT_NE(radio, nullptr);
  QWebEngineView* view = radio->View();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Links(view) == 3; }, kWaitMs));
  // The second "#playlist" element holds the third station's name, with its "&amp;" shown as "&".
  EXPECT_EQ(RunIn(view, QStringLiteral("document.querySelectorAll('#playlist')[1].textContent.trim()")).toString(),
            QStringLiteral("Folk & Folk Rock"));

  ASSERT_TRUE(ClickLink(view, QStringLiteral("Jazz")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->url().path() == QStringLiteral("/popup/editorial/jazz"); }, kWaitMs))
      << view->url().toString().toStdString();
  EXPECT_EQ(frame.RadioWindow()->widget(), radio) << "the station opens inside the radio";
  // The station's stream plays (the page's missing openRadio raised nothing).
  EXPECT_TRUE(WaitInView(view, QStringLiteral("document.getElementById('player').currentTime > 0.2")));
  // No dialog was raised by the page, which checks that its script error went unseen.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // "Voltar à lista de opções da Rádio UOL" rebuilds the list from the file as it is now.
  ASSERT_TRUE(WriteLines(StationFilePath(), {Station("mpb", "MPB")}));
  // The button rebuilds the list from the file as it now stands, which holds one station.
  QTest::mouseClick(radio->fb1, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Links(view) == 1; }, kWaitMs));

  // Without the file: the error heading with its full path.
  ASSERT_TRUE(QFile::remove(StationFilePath()));
  QTest::mouseClick(radio->fb1, Qt::LeftButton);
  // The expected heading ends with the station file's full path.
  EXPECT_TRUE(WaitInView(view, QStringLiteral("document.body && document.body.innerText.trim() === %1")
                                   .arg(QStringLiteral("'Erro ao tentar carregar o arquivo ") + StationFilePath() + u'\'')));
}

TEST_F(TfRadioTest, EditarPlaylistOpensTheStationFileInTheDesktopsEditor) {
  QTemporaryDir dir;
  const QString opened = dir.filePath(QStringLiteral("opened"));
  // While this variable is set, the opened address is written to that file, so the test can read
  // it back.
  qputenv("ZUMBIO_OPEN_URL_LOG", opened.toUtf8());
  TfRadio radio(true);
  radio.show();
  QTest::mouseClick(radio.FlatButton1, Qt::LeftButton);
  // The file holds the file URL, fully encoded and followed by a newline.
  EXPECT_EQ(test::ReadBytes(opened), QUrl::fromLocalFile(StationFilePath()).toString(QUrl::FullyEncoded).toUtf8() + '\n');

  // A file that is not there is said, not opened.
  ASSERT_TRUE(QFile::remove(StationFilePath()));
  // The old record is removed so that its absence afterwards proves nothing was opened.
  QFile::remove(opened);
  test::LogCapture log;
  QTest::mouseClick(radio.FlatButton1, Qt::LeftButton);
  // Unsetting the variable keeps later tests from writing to the record.
  qunsetenv("ZUMBIO_OPEN_URL_LOG");
  EXPECT_FALSE(QFile::exists(opened));
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("erro|"))) << log.lines[0].toStdString();
}

TEST_F(TfRadioTest, TheBossKeyClosesTheRadio) {
  TMainForm frame;
  frame.show();
  frame.Actions().radio->trigger();
  ASSERT_NE(frame.RadioWindow(), nullptr);
  // The first toggle hides the frame and closes the radio. The second brings back the frame only.
  frame.ToggleBoss();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.RadioWindow() == nullptr; }, kWaitMs));
  frame.ToggleBoss();
  EXPECT_TRUE(frame.isVisible());
  EXPECT_EQ(frame.RadioWindow(), nullptr) << "a closed radio stays closed";
}

TEST_F(TfRadioTest, StationFilesOfJunkOrTenThousandLinesStillGiveAListThatWorks) {
  QByteArray junk;
  // The fixed seed gives the same junk on every run.
  QRandomGenerator random(18);
  // This makes 262144 random bytes, which is 256 KiB.
  for (int i = 0; i < 256 * 1024; ++i) junk += char(random.bounded(256));
  ASSERT_TRUE(test::WriteBytes(StationFilePath(), junk));
  TfRadio radio(true);
  radio.show();
  QWebEngineView* view = radio.View();
  // Junk is whatever markup it happens to be; the page is read to its end.
  EXPECT_TRUE(WaitInView(view, QStringLiteral("document.querySelector('div.clear') !== null")));

  QStringList many;
  // Ten thousand lines share the same address and differ only in their names.
  for (int i = 0; i < 10000; ++i)
    many << Station("jazz", "Jazz") + QStringLiteral(" número %1 com um nome bem comprido").arg(i);
  ASSERT_TRUE(WriteLines(StationFilePath(), many));
  QTest::mouseClick(radio.fb1, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Links(view) == 10000; }, kWaitMs)) << Links(view);
  ASSERT_TRUE(ClickLink(view, QStringLiteral("Jazz número 0 com um nome bem comprido")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->url().path() == QStringLiteral("/popup/editorial/jazz"); }, kWaitMs));
}

}  // namespace
}  // namespace zumbio
