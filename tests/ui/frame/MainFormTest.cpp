/*
 * Tests of the main frame, TMainForm, built against a fresh home directory per test. Settings that
 * the frame reads while it starts are written through Set before the frame is constructed; later
 * changes go through the frame's own methods. Child windows come from FrameFakes, whose FakeRoom
 * records each call the frame makes on a room, so a test can check idle, boss-key and list-redraw
 * effects without a real room. The tests that look at window state show the frame and wait for the
 * window system before asserting, since tabs, menus and minimising settle asynchronously.
 */
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "base/TextFile.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/BuiltInData.h"
#include "datafiles/ProgramLists.h"
#include "frame/TMainForm.h"
#include "frame/TaskStrip.h"
#include "text/BuiltInCorrector.h"
#include "ui/frame/FrameFakes.h"
#include "ui/frame/TrayHost.h"

namespace zumbio {
namespace {

class MainFormTest : public ::testing::Test {
 protected:
  // Writes one setting through its own TXMLConfig, which goes out of scope at the end of the call.
  template <typename K, typename V>
  void Set(const K& key, const V& value) {
    TXMLConfig cfg;
    cfg.Write(key, value);
  }
  // A fixture member, so it outlives every frame built inside a test body.
  test::ScopedHome home_;
};

TEST_F(MainFormTest, CaptionAndTheEntriesOfItsMenus) {
  TMainForm frame;
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Zumbio - 1.12 - Rev. 1 - Portable"));
  EXPECT_EQ(frame.minimumSize(), QSize(780, 560));
  const MainActions& a = frame.Actions();
  EXPECT_EQ(a.search->text(), QStringLiteral("Procurar pessoas/salas"));
  EXPECT_EQ(a.search->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(a.player->shortcut(), QKeySequence(Qt::Key_F8));
  EXPECT_EQ(a.video->shortcut(), QKeySequence(Qt::Key_F7));
  // Every entry has its window now.
  for (QAction* now : {a.search, a.player, a.conector, a.log, a.sair, a.login, a.tileHorizontal, a.minimizeAll, a.defaultLayout,
                       a.site, a.radio, a.antiSpam, a.friends, a.black, a.manageFavourites, a.manageHistory, a.about,
                       a.converter, a.preferences, a.video})
    EXPECT_TRUE(now->isEnabled()) << now->text().toStdString();
  QStringList tray;
  for (QAction* entry : frame.TrayMenu()->actions())
    if (entry->isVisible()) tray << entry->text();  // the player's items only while it exists
  EXPECT_EQ(tray, (QStringList{"Zumbio 1.06", "Restaurar", "Visitar o site", "Ocultar", "", "Sobre", "Preferências",
                               "", "Fechar"}));
  QStringList hints;
  for (QAction* tool : frame.ToolBar()->actions())
    if (!tool->isSeparator() && tool->isVisible()) hints << tool->toolTip();  // not the room's ignore list
  // The count covers visible tools only; separators and hidden actions are left out.
  EXPECT_EQ(hints.size(), 16);
  EXPECT_EQ(hints.first(), "Conector");
  EXPECT_EQ(hints.last(), "Lado a lado Verticalmente");
}

// With a work area 1000 pixels high, a stored height of 1050 gives a frame at the work area's top,
// 999 pixels high, whatever the stored top.
TEST_F(MainFormTest, ATooHighFrameStartsAtTheTopOnePixelLowerThanTheWorkArea) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  Set(Keys::Geral::Topo, 200);
  Set(Keys::Geral::Altura, work.height() + 50);
  TMainForm frame;
  EXPECT_EQ(frame.y(), work.top());
  EXPECT_EQ(frame.height(), work.height() - 1);
}

TEST_F(MainFormTest, TheFirstStartWritesTheBuiltInSpamWordsAndTheyWorkAtOnce) {
  TMainForm frame;
  // The first start writes the built-in list to the spam file and loads it into the lists in use.
  EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), BuiltInSpamWords());
  for (const QString& word : BuiltInSpamWords())
    EXPECT_TRUE(frame.Lists().IsSpam("xx " + word.toUpper() + " yy")) << word.toStdString();
  EXPECT_EQ(frame.Lists().Corrector().Lines(), BuiltInCorrectorLines());
}

TEST_F(MainFormTest, IdleIntervalIsHeldToThreeToSixtyMinutesAndPutsEveryRoomAway) {
  // The stored minutes are clamped: 1 becomes 3 minutes (180 s) and 90 becomes 60 minutes (3600
  // s).
  for (const auto& [stored, seconds] : {std::pair{1, 180}, std::pair{90, 3600}}) {
    Set(Keys::Banner::Idle, true);
    Set(Keys::Banner::IdleInterval, stored);
    TMainForm frame;
    EXPECT_EQ(frame.Idle().LimitSeconds(), seconds) << stored;
    qint64 idle = 0;
    // The fake reads idle through a pointer, so setting idle between ticks changes what the next
    // IdleTick sees.
    frame.SetIdleSource(std::make_unique<test::FakeIdle>(&idle));
    auto* room1 = new test::FakeRoom;
    auto* room2 = new test::FakeRoom;
    frame.AddChild(room1);
    frame.AddChild(room2);
    // Exactly at the limit is not yet away; one second more is, and a small idle time brings every
    // room back.
    idle = seconds;
    frame.IdleTick();
    EXPECT_FALSE(room1->idleAway);
    idle = seconds + 1;
    frame.IdleTick();
    EXPECT_TRUE(room1->idleAway && room2->idleAway);
    idle = 2;
    frame.IdleTick();
    EXPECT_FALSE(room1->idleAway || room2->idleAway);
  }
}

TEST_F(MainFormTest, CloseAsksOnlyWithARoomOrVideoWindowOpen) {
  Set(Keys::Geral::AvisarFechar, true);
  TMainForm frame;
  frame.CreateConnector();
  frame.CreateLog(false);
  // The connector and the log alone do not count as open work.
  EXPECT_FALSE(frame.NeedsCloseConfirmation());
  auto* video = new test::FakeVideo;
  QMdiSubWindow* videoWindow = frame.AddChild(video);
  EXPECT_TRUE(frame.NeedsCloseConfirmation());
  // Deleting the sub-window removes the video from the count at once.
  delete videoWindow;
  EXPECT_FALSE(frame.NeedsCloseConfirmation());
  frame.AddChild(new test::FakeRoom);
  EXPECT_TRUE(frame.NeedsCloseConfirmation());

  // The question, answered "No", keeps the frame open.
  frame.show();
  QString asked;
  // The zero-delay timer fires only once the message box's modal loop is running inside close(),
  // so it can find the box and press No.
  QTimer::singleShot(0, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    asked = box->windowTitle() + "|" + box->text();
    box->button(QMessageBox::No)->click();
  });
  // close() returns false because the answer refused the close.
  EXPECT_FALSE(frame.close());
  EXPECT_EQ(asked, QStringLiteral("Fechar o Zumbio|Tem certeza que deseja fechar o Zumbio?"));
  EXPECT_TRUE(frame.isVisible());
}

TEST_F(MainFormTest, WithoutTheSettingTheFrameNeverAsks) {
  TMainForm frame;
  frame.AddChild(new test::FakeRoom);
  EXPECT_FALSE(frame.NeedsCloseConfirmation());
}

// Marking a name as a friend drops it from the black list, ignoring case, and each room redraws
// its user list once.
TEST_F(MainFormTest, EditedListsMakeEveryRoomRedrawItsUserList) {
  TMainForm frame;
  auto* room = new test::FakeRoom;
  frame.AddChild(room);
  frame.Lists().SetBlack({"zed", "ana"});
  frame.Lists().SetFriends({"ANA"});
  frame.ListsEdited();
  EXPECT_EQ(frame.Lists().Black(), QStringList{"zed"});
  EXPECT_EQ(room->refreshes, 1);
}

TEST_F(MainFormTest, TheTaskStripFollowsTheChildWindows) {
  Set(Keys::Geral::TarefasAcima, true);
  TMainForm frame;
  frame.show();
  TaskStrip* strip = frame.Tasks();
  EXPECT_EQ(strip->shape(), QTabBar::RoundedNorth);
  frame.CreateConnector();
  // The server picture applies only to the next child added, here the room.
  frame.MarkNextChildServer(1);
  auto* room = new test::FakeRoom;
  QMdiSubWindow* roomWindow = frame.AddChild(room);
  auto* other = new QLabel("x");
  other->setWindowTitle("Avulsa & Cia");
  // Added straight to the workspace, the window still gets a tab, so the strip follows the
  // workspace, not AddChild.
  frame.Workspace()->addSubWindow(other)->show();  // added without the frame's help
  auto titles = [strip] {
    QStringList t;
    for (int i = 0; i < strip->count(); ++i) t << strip->tabText(i);
    return t;
  };
  // Tabs are added asynchronously, so the test waits for them.
  EXPECT_TRUE(QTest::qWaitFor([&] { return titles().size() == 3; }, 20000));
  // A title's "&" shows as itself, not as a shortcut mark.
  EXPECT_EQ(titles().join(u'|'), "Conector|Sala de teste|Avulsa && Cia");
  // And so it does in the window list of "&Janela".
  frame.WindowMenu()->popup(frame.mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.WindowMenu()->isVisible(); }, 20000));
  // The last window-list entry is numbered by its position, the third sub-window.
  EXPECT_EQ(frame.WindowMenu()->actions().last()->text(), "&3 Avulsa && Cia");
  frame.WindowMenu()->close();
  EXPECT_FALSE(strip->tabIcon(1).isNull());  // the server picture went on the room's button only
  EXPECT_TRUE(strip->tabIcon(2).isNull());
  roomWindow->setWindowTitle("Amizade & Papo 1");
  EXPECT_EQ(strip->tabText(1), "Amizade && Papo 1");
  // A minimised child's tab is hidden, and reappears when the window is restored.
  roomWindow->showMinimized();
  EXPECT_FALSE(strip->isTabVisible(1));
  roomWindow->showNormal();
  EXPECT_TRUE(strip->isTabVisible(1));
  roomWindow->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return titles().size() == 2; }, 20000));
  EXPECT_EQ(titles().join(u'|'), "Conector|Avulsa && Cia");
  // Moving the strip to the bottom changes the tab shape from north to south.
  frame.SetTasksOnTop(false);
  EXPECT_EQ(strip->shape(), QTabBar::RoundedSouth);
}

// A person's "Close" on a child window, from the menu of its title bar.
void CloseFromItsMenu(QMdiSubWindow* window) {
  window->showSystemMenu();
  QMenu* menu = window->systemMenu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 20000));
  QAction* close = nullptr;
  for (QAction* item : menu->actions())
    if (item->text().remove(u'&') == QStringLiteral("Close")) close = item;
  ASSERT_NE(close, nullptr);
  // The click goes to the entry's centre, as a person's would.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
}

TEST_F(MainFormTest, ClosingTheConnectorOnlyMinimisesItAndConectorBringsItBackWhole) {
  auto frame = std::make_unique<TMainForm>();
  frame->show();
  frame->CreateConnector();
  frame->CreateRoomList();
  frame->CreateLog(true);  // docked at the connector's foot
  QMdiSubWindow* window = frame->ConnectorWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // The height is read only once the connector no longer has a pending height, so it is the
  // settled value.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->Connector()->HeightPending(); }, 20000));
  const int height = window->height();
  // Two rounds show that closing and restoring repeat without drift in height or in what is shown.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CloseFromItsMenu(window);
    ASSERT_EQ(frame->ConnectorWindow(), window);
    EXPECT_TRUE(window->isMinimized());
    frame->Actions().conector->trigger();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(frame->Workspace()->currentSubWindow(), window);  // in front
    EXPECT_TRUE(frame->Connector()->isVisible());
    EXPECT_TRUE(frame->RoomList()->isVisible());
    EXPECT_TRUE(frame->Log()->isVisible());
    EXPECT_EQ(window->height(), height);
  }
  // Left minimised at the end, it keeps the height it had open.
  CloseFromItsMenu(window);
  ASSERT_TRUE(window->isMinimized());
  frame.reset();
  // Destroying the frame stores the connector's open height, not its minimised one.
  EXPECT_EQ(TXMLConfig().Read(Keys::Conector::Altura), height);
}

TEST_F(MainFormTest, ClosingTheLogWindowOnlyMinimisesItAndTheLogGoesOn) {
  auto frame = std::make_unique<TMainForm>();
  frame->show();
  frame->CreateConnector();
  frame->CreateLog(false);
  QMdiSubWindow* window = frame->LogWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // A known height that restoring and saving must both keep.
  window->resize(window->width(), 300);
  CloseFromItsMenu(window);
  ASSERT_EQ(frame->LogWindow(), window);
  ASSERT_NE(frame->Log(), nullptr);
  EXPECT_TRUE(window->isMinimized());
  LogLine(QStringLiteral("teste"), QStringLiteral("depois de fechar"));
  EXPECT_TRUE(frame->Log()->View()->toPlainText().contains(QStringLiteral("depois de fechar")));
  // Counts a report line, so the test can check that restoring writes none again.
  const auto reports = [&] { return frame->Log()->View()->toPlainText().count(QStringLiteral("Arquivo uol.zmb")); };
  const int reported = reports();
  frame->Actions().log->trigger();
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(reports(), reported);  // back from minimised is no new showing
  EXPECT_EQ(frame->Workspace()->currentSubWindow(), window);
  EXPECT_EQ(window->height(), 300);
  // Left minimised at the end, it keeps the height it had open.
  CloseFromItsMenu(window);
  ASSERT_TRUE(window->isMinimized());
  frame.reset();
  EXPECT_EQ(TXMLConfig().Read(Keys::Log::Altura), 300);
}

TEST_F(MainFormTest, MinimisingHidesToTheTrayOnlyWhenThereIsANotificationArea) {
  Set(Keys::Geral::Systray, true);
  Set(Keys::Geral::Minimizar, true);
  TMainForm frame;
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // This first part needs a display with no notification area.
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the test display has a notification area already";
  frame.showMinimized();
  // Delivers the queued hide so that the visibility check sees its result.
  QCoreApplication::sendPostedEvents();  // the hiding is queued
  EXPECT_TRUE(frame.isVisible());        // hidden, nothing could bring it back
  frame.showNormal();
  // TrayHost provides a notification area, after which minimising does hide the frame.
  test::TrayHost tray;
  ASSERT_TRUE(tray.Held());
  ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 20000));
  frame.showMinimized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.isVisible(); }, 20000));
}

TEST_F(MainFormTest, TheBossKeyHidesEverythingAndTheSecondPressRestoresWhatWasVisible) {
  Set(Keys::Geral::BossAway, true);
  TMainForm frame;
  frame.show();
  // hidden is never shown, so the second press must not show it.
  QWidget loose;  // another visible top-level window of the program
  loose.show();
  QWidget hidden;
  auto* room = new test::FakeRoom;
  frame.AddChild(room);
  frame.ToggleBoss();
  EXPECT_TRUE(frame.BossHidden());
  EXPECT_FALSE(frame.isVisible() || loose.isVisible());
  // The boss key also tells each room it is away, and the second press clears that.
  EXPECT_TRUE(room->bossAway);
  frame.ToggleBoss();
  EXPECT_FALSE(frame.BossHidden());
  EXPECT_TRUE(frame.isVisible() && loose.isVisible());
  EXPECT_FALSE(hidden.isVisible());
  EXPECT_FALSE(room->bossAway);
}

// Another X client holds Ctrl+Alt+F11: the frame cannot register it and says so.
TEST_F(MainFormTest, ABossKeyThatCannotBeRegisteredIsLogged) {
  // A second X connection holds the key grab the frame will try to make.
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(other)) << "needs an X display";
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 0xffc8);  // F11
  ASSERT_TRUE(codes);
  // Control with Mod1 is Ctrl+Alt; grabbing on the root window takes the key for the whole
  // display.
  xcb_grab_key(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, codes[0], XCB_GRAB_MODE_ASYNC,
               XCB_GRAB_MODE_ASYNC);
  // The keycode array is allocated by the keysyms library and must be freed by the caller.
  free(codes);
  xcb_key_symbols_free(symbols);
  // A round trip: the grab is in place before the frame tries.
  free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

  Set(Keys::Geral::UsarBossKey, true);
  struct Case {
    int choice;
    bool registers;
    QString line;
  };
  // Choice 1 collides with the held grab, choice 7 is rejected as a wrong shortcut, and choice 2
  // registers with nothing logged.
  const Case cases[] = {
      {1, false, "boss key|erro ao programar Ctrl+Alt+F11"},
      {7, false, "boss key|atalho incorreto. verifique as configurações."},
      {2, true, ""},
  };
  for (const Case& c : cases) {
    Set(Keys::Geral::BossKey, c.choice);
    TMainForm frame;
    // The capture begins after the frame is built, so the comparison covers what RegisterBossKey
    // logs.
    test::LogCapture log;
    EXPECT_EQ(frame.RegisterBossKey(), c.registers) << c.choice;
    EXPECT_EQ(log.lines, c.line.isEmpty() ? QStringList{} : QStringList{c.line}) << c.choice;
  }
  xcb_disconnect(other);
}

TEST_F(MainFormTest, TheWheelScrollsWhatIsUnderThePointer) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* focused = new QTextEdit;
  auto* under = new QTextEdit;
  for (QTextEdit* edit : {focused, under}) {
    edit->setPlainText(QString("linha\n").repeated(300));
    layout->addWidget(edit);
  }
  window.resize(300, 400);
  TMainForm frame;  // installs the routing
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint inside = under->viewport()->mapToGlobal(under->viewport()->rect().center());
  QCursor::setPos(inside);
  // The pointer must really be over the second editor before the wheel event is sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::widgetAt(QCursor::pos()) == under->viewport(); }, 20000));
  const QPoint local = focused->viewport()->rect().center();
  // A vertical angle delta of -120 is one notch downwards.
  QWheelEvent wheel(local, focused->viewport()->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // The event goes to the first editor's viewport, yet only the editor under the pointer must
  // scroll.
  QApplication::sendEvent(focused->viewport(), &wheel);
  EXPECT_EQ(focused->verticalScrollBar()->value(), 0);
  EXPECT_GT(under->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace zumbio
