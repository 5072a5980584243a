// The room window's controls that lead to the frame's other windows: each
// either does its work or, while that window is not part of the program yet,
// is disabled or says so in one log line. None is silent.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "body/BodyView.h"
#include "common/LogAndFiles.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "media/TfPlayer.h"
#include "frame/TfSetup.h"
#include "room/ComposerPanel.h"
#include "room/QueuePanel.h"
#include "room/TfCenter2.h"
#include "ui/frame/TrayHost.h"
#include "ui/room/RoomTestSupport.h"
#include "unit/room/RoomTestSupport.h"

namespace zumbio {
namespace {

class RoomCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.show();
    room = new TfCenter2(frame, ServerKind::Uol);
    frame.AddChild(room);
  }

  // The frame in front and a click in the composer, which gives it the focus
  // as it does for a person; the focus widget of the active window. (Other
  // windows on the same display may take the front meanwhile: asked again.)
  QWidget* FocusComposer() {
    const bool active = QTest::qWaitFor([&] {
      frame.activateWindow();
      return frame.isActiveWindow();
    }, test::kWaitMs);
    if (!active) return nullptr;
    QTest::mouseClick(room->pControle->eASays->lineEdit(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return InComposer(QApplication::focusWidget()); }, test::kWaitMs)
               ? QApplication::focusWidget()
               : nullptr;
  }

  bool InComposer(QWidget* widget) const {
    return widget && (widget == room->pControle->eASays || room->pControle->eASays->isAncestorOf(widget));
  }

  // Types into the focus widget of the active window and clicks "Enviar".
  void Send(const QString& text) {
    QWidget* focus = FocusComposer();
    ASSERT_NE(focus, nullptr) << "the frame did not come to the front";
    QTest::keyClicks(focus, text);
    QTest::mouseClick(room->pControle->fbEnviar, Qt::LeftButton);
  }

  test::ScopedHome home;
  TMainForm frame;
  TfCenter2* room = nullptr;
};

// "/lst" sends the MIDI queue; an empty one is refused with a box, and the
// command itself never goes to the room.
TEST_F(RoomCommandsTest, LstAnswersWithTheQueue) {
  QString shown;
  auto ran = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    box.button(QMessageBox::Ok)->click();
  });
  Send(QStringLiteral("/lst"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return *ran; }, test::kWaitMs));
  EXPECT_EQ(room->pControle->Text(), QString());
  EXPECT_EQ(shown, QStringLiteral("\u00c9 necess\u00e1rio haver ao menos 2 pessoas\rna fila para enviar a lista."));
}

TEST_F(RoomCommandsTest, TxcOpensTheConverterAndPreThePreferences) {
  Send(QStringLiteral("/txc"));
  EXPECT_EQ(room->pControle->Text(), QString());
  ASSERT_NE(frame.ConverterWindow(), nullptr);
  EXPECT_EQ(frame.Workspace()->activeSubWindow(), frame.ConverterWindow());

  auto opened = test::WhenModal<TfSetup>([](TfSetup& dialog) { dialog.reject(); });
  Send(QStringLiteral("/pre"));
  EXPECT_TRUE(*opened);
  EXPECT_EQ(room->pControle->Text(), QString());
}

TEST_F(RoomCommandsTest, TheMidiQueueAndThePlayerButtonAreNeverSilent) {
  QWidget* focus = FocusComposer();
  ASSERT_NE(focus, nullptr) << "the frame did not come to the front";
  QTest::keyClick(focus, Qt::Key_F6);
  EXPECT_TRUE(room->fpFila->isVisible());

  // Buttons that could only call for a window that does not exist are switched off.
  EXPECT_TRUE(room->fsbPlayer->isEnabled());
  EXPECT_TRUE(room->fsbAmigos->isEnabled());

  QTest::mouseClick(room->fsbMais, Qt::LeftButton);
  QMenu* more = room->MoreMenu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }, test::kWaitMs));
  QAction* queue = nullptr;
  for (QAction* item : more->actions())
    if (item->text() == QStringLiteral("Fila de Midis")) queue = item;
  ASSERT_NE(queue, nullptr);
  EXPECT_TRUE(queue->isEnabled());
  QTest::keyClick(more, Qt::Key_Escape);
}

TEST_F(RoomCommandsTest, RadAndTheRadioButtonBringUpTheOneRadio) {
  Send(QStringLiteral("/rad"));
  EXPECT_EQ(room->pControle->Text(), QString());  // a command is never sent
  QPointer<QMdiSubWindow> radio = frame.RadioWindow();
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->widget()->windowTitle(), QStringLiteral("Zumbio - Rádio UOL"));

  // The button brings the same radio back to the front; once closed, it makes a new one.
  radio->showMinimized();
  ASSERT_TRUE(room->fsbRadio->isEnabled());
  QTest::mouseClick(room->fsbRadio, Qt::LeftButton);
  EXPECT_EQ(frame.RadioWindow(), radio);
  EXPECT_FALSE(radio->isMinimized());
  radio->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return radio.isNull(); }, test::kWaitMs));
  QTest::mouseClick(room->fsbRadio, Qt::LeftButton);
  EXPECT_NE(frame.RadioWindow(), nullptr);
  EXPECT_EQ(frame.CountChildren(ChildKind::Radio), 1);
}

TEST_F(RoomCommandsTest, PlaOpensThePlayerAndAClickOnAMidiLinkHandsItOver) {
  room->setWindowTitle(QStringLiteral("Rock 1 "));
  EXPECT_FALSE(room->pControle->midiButtons->isVisibleTo(room));
  Send(QStringLiteral("/pla"));
  EXPECT_EQ(room->pControle->Text(), QString());  // a command is never sent
  TfPlayer* player = frame.MediaPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(room->pControle->midiButtons->isVisibleTo(room));  // while the player exists

  RoomEvent e = test::Message(ServerKind::Uol, "ouçam");
  e.Sender = QStringLiteral("Ana");
  e.Target = QStringLiteral("Todos");
  e.Midi = QStringLiteral("http://midis.example/valsa.mid");
  room->Visit().Dispatch(e);  // "Permitir midi" is up: no automatic hand-over
  QTreeWidget* links = player->List(PlayerSource::Room);
  EXPECT_EQ(links->topLevelItemCount(), 0);
  const QVariantList centre = test::RunInBody(*room->wbBody, QStringLiteral(
      "var r = document.querySelector('a.linkmidi').getBoundingClientRect();"
      "[r.left + r.width / 2, r.top + r.height / 2]")).toList();
  ASSERT_EQ(centre.size(), 2);
  const QPoint at(qRound(centre[0].toDouble()), qRound(centre[1].toDouble()));
  QWidget* surface = room->wbBody->focusProxy();
  ASSERT_NE(surface, nullptr);
  QTest::mouseMove(surface, at);
  QTest::mouseClick(surface, Qt::LeftButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return links->topLevelItemCount() == 1; }, test::kWaitMs));
  const QTreeWidgetItem* row = links->topLevelItem(0);
  EXPECT_EQ((QStringList{row->text(1), row->text(2), row->text(3), row->text(4)}),
            (QStringList{"Rock 1", "Ana", "Todos", "http://midis.example/valsa.mid"}));

  player->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.MediaPlayer(); }, test::kWaitMs));
  EXPECT_FALSE(room->pControle->midiButtons->isVisibleTo(room));
}

TEST_F(RoomCommandsTest, SysHidesTheProgramToTheNotificationArea) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the test display has a notification area already";
  {
    // Without a notification area nothing could bring the program back: it stays.
    test::LogCapture log;
    Send(QStringLiteral("/sys"));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(log.lines.size(), 1);
  }
  test::TrayHost tray;
  ASSERT_TRUE(tray.Held());
  ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, test::kWaitMs));
  Send(QStringLiteral("/sys"));
  EXPECT_FALSE(frame.isVisible());
  auto* icon = frame.findChild<QSystemTrayIcon*>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  // The tray menu's "Restaurar" brings it back.
  for (QAction* entry : frame.TrayMenu()->actions())
    if (entry->text() == QStringLiteral("Restaurar")) entry->trigger();
  EXPECT_TRUE(frame.isVisible());
}

}  // namespace
}  // namespace zumbio
