// Away mode and alerts in a room window joined to the local chat service:
// the away dialog and the reason box, the automatic answers the service
// receives, the main frame's idle and boss-key hooks, the sounds the room
// asks for and its desktop alert.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "common/Keyboard.h"
#include "common/LogAndFiles.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "platform/DesktopAlert.h"
#include "platform/SoundPlayer.h"
#include "room/AwayTexts.h"
#include "room/ComposerPanel.h"
#include "room/RoomAlerts.h"
#include "room/SendTables.h"
#include "room/TfAway.h"
#include "room/TfCenter2.h"
#include "ui/frame/FrameFakes.h"
#include "ui/room/RoomTestSupport.h"
#include "uisupport/ProgramIcons.h"
#include "unit/room/ServiceEntry.h"

namespace zumbio {
namespace {

// Join uses the BOL node for kind 1 and the UOL node for any other kind.
constexpr int kUolRoom = 554710, kBolRoom = 354710;

// A local chat service of the test's own, every host role pointed at it.
class AwayAlertTest : public ::testing::Test {
 protected:
  // Starting the service must succeed before anything else. The two Sala settings are written
  // false before any room exists, so every room opened in the test reads them.
  void SetUp() override {
    ASSERT_TRUE(service_.Start()) << service_.Error().toStdString();
    SetLocalService(service_.Host(), service_.Base());
    Folders::EnsureAll();
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::FazerPropaganda, false);
    cfg.Write(Keys::Sala::Maximizar, false);
  }
  // The frame, and the room windows added to it, go away before the hosts are unset.
  void TearDown() override {
    frame_.reset();
    SetLocalService({}, 0);
  }
  // This returns a non-const reference from a const method, which works because service_ is
  // mutable.
  test::LocalChatService& Service() const { return service_; }

  // The frame is made on first use, so a test can write configuration or set the friends list
  // before it exists.
  TMainForm& Frame() {
    if (!frame_) {
      frame_ = std::make_unique<TMainForm>();
      frame_->resize(1000, 700);
      frame_->show();
    }
    return *frame_;
  }
  // A room window of the frame, joined to the service's room with the nick.
  TfCenter2* Join(const QString& nick, int kind = 0) {
    const int node = kind == 1 ? kBolRoom : kUolRoom;
    // This runs the service steps up to the room page. An empty result gives nullptr, which every
    // caller checks with ASSERT_NE.
    const auto opening = test::EnterUpToRoomPage(Service(), kind, node, nick);
    if (!opening) return nullptr;
    auto* room = new TfCenter2(Frame(), ServerKindFromInt(kind));
    Frame().AddChild(room)->show();
    room->Open(*opening);
    // node_ changes only after a successful join, so Inject and Sends address the room joined
    // last. On failure node_ keeps its old value.
    if (!QTest::qWaitFor([&] { return room->Session().Joined; }, test::kWaitMs)) return nullptr;
    node_ = node;
    return room;
  }
  // The query follows nodeid after '&': Inject("nick=Ana&type=entry") posts
  // "/inject?nodeid=554710&nick=Ana&type=entry" for a UOL room.
  void Inject(const QByteArray& query) const {
    service_.Control("POST", "/inject?nodeid=" + QByteArray::number(node_) + '&' + query);
  }
  // What the service received through its send endpoint, in order.
  QList<QJsonObject> Sends() const {
    QList<QJsonObject> sends;
    // The received log also holds other entry types. Only "send" entries are kept, in their
    // original order.
    const QJsonArray all = Service().Control("GET", "/received?nodeid=" + QByteArray::number(node_)).array();
    for (const auto& entry : all)
      if (entry.toObject()["type"].toString() == "send") sends << entry.toObject();
    return sends;
  }
  // This polls until at least `count` sends are there. On timeout it returns what it had, which
  // may be fewer (or, once met, more), so callers compare sizes exactly.
  QList<QJsonObject> WaitForSends(int count) const {
    QList<QJsonObject> sends;
    (void)QTest::qWaitFor([&] { return (sends = Sends()).size() >= count; }, test::kWaitMs);
    return sends;
  }
  static bool WaitForEntries(TfCenter2& room, int count) {
    return QTest::qWaitFor([&] { return room.BodyEntryCount() >= count; }, test::kWaitMs);
  }
  // Types the text into the composer and presses Enter; false when the
  // composer did not take the focus.
  [[nodiscard]] static bool PressEnter(TfCenter2& room, const QString& text) {
    // The steps short-circuit: if the click does not give the composer focus, nothing is typed or
    // pressed.
    QComboBox* composer = room.pControle->eASays;
    return test::ClickInto(composer) && test::Type(composer, text) && test::Press(composer, Qt::Key_Return);
  }
  // Another child window of the frame in front: the room is in the background.
  void PutAnotherChildInFront() {
    // Each call adds a new child and makes it the active subwindow, so the room is no longer
    // current.
    auto* other = new QLabel("outra janela");
    QMdiSubWindow* sub = Frame().AddChild(other);
    sub->show();
    Frame().Workspace()->setActiveSubWindow(sub);
  }
  static bool Current(TfCenter2& room) {
    // This is false for a room that is not inside an MDI subwindow.
    auto* sub = qobject_cast<QMdiSubWindow*>(room.parentWidget());
    return sub && sub->mdiArea()->currentSubWindow() == sub;
  }

  test::ScopedHome home_;
  mutable test::LocalChatService service_;
  std::unique_ptr<TMainForm> frame_;
  // This defaults to the UOL node, so Inject before any Join still has a target.
  int node_ = kUolRoom;
};

TEST_F(AwayAlertTest, CancellingTheAwayDialogSendsNothingAndLeavesTheRoomUsable) {
  TfCenter2* room = Join("Zeca1");
  ASSERT_NE(room, nullptr);
  QSignalSpy sent(&room->Session(), &RoomSession::Sent);
  // The watch is set before the click because the dialog runs modally inside the click. `asked`
  // tells whether the handler ran.
  const auto asked = test::WhenModal<TfAway>([&](TfAway& dialog) {
    // The answer list offers 18 entries.
    EXPECT_EQ(dialog.cbAway->count(), 18);
    EXPECT_TRUE(room->miAway->isChecked());  // checked while the dialog shows
    dialog.cbAway->setCurrentIndex(6);
    dialog.fbCancelar->click();
  });
  room->fsbAway->click();
  EXPECT_TRUE(*asked);
  EXPECT_FALSE(room->Visit().Away().Away());
  EXPECT_FALSE(room->fsbAway->isChecked());
  EXPECT_FALSE(room->miAway->isChecked());
  EXPECT_TRUE(room->pControle->fbEnviar->isEnabled());
  EXPECT_FALSE(room->Visit().AwayClock().isActive());
  EXPECT_EQ(sent.count(), 0);
  // "Mensagem de ausente..." picks the answer and leaves the mode alone.
  const auto chosen = test::WhenModal<TfAway>([](TfAway& dialog) {
    EXPECT_EQ(dialog.cbAway->currentIndex(), 6);  // taken from the cancelled dialog
    dialog.cbAway->setCurrentIndex(9);
    dialog.fbOk->click();
  });
  room->miMensagem->trigger();
  EXPECT_TRUE(*chosen);
  // OK from "Mensagem de ausente..." stores only the answer index.
  EXPECT_EQ(room->Visit().Away().AnswerIndex(), 9);
  EXPECT_FALSE(room->Visit().Away().Away());
  EXPECT_EQ(sent.count(), 0);
  // Usable as before: Enter sends.
  ASSERT_TRUE(PressEnter(*room, "ainda aqui"));
  const auto sends = WaitForSends(1);
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends[0]["me"].toString(), "ainda aqui");
  EXPECT_FALSE(test::BodyHtml(*room->wbBody).contains("Modo Away"));
}

TEST_F(AwayAlertTest, AwayByHandAnnouncesTheReasonBlocksSendingAndComesBackWithTheTime) {
  TfCenter2* room = Join("Zeca2");
  ASSERT_NE(room, nullptr);
  // Two watches: first the answer dialog, then the reason box that follows its OK.
  const auto picked = test::WhenModal<TfAway>([](TfAway& dialog) {
    dialog.cbAway->setCurrentIndex(4);
    dialog.fbOk->click();
  });
  const auto reasoned = test::WhenModal<QInputDialog>([](QInputDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Zumbio - Motivo do Away");
    EXPECT_EQ(box.labelText(), "Mensagem à sala.");
    box.setTextValue("reunião");
    box.accept();
  });
  room->fsbAway->click();
  EXPECT_TRUE(*picked);
  EXPECT_TRUE(*reasoned);
  const AwayMode& away = room->Visit().Away();
  EXPECT_TRUE(away.Manual());
  EXPECT_EQ(away.AnswerIndex(), 4);
  EXPECT_TRUE(room->fsbAway->isChecked());
  EXPECT_TRUE(room->miAway->isChecked());
  EXPECT_FALSE(room->pControle->fbEnviar->isEnabled());
  EXPECT_TRUE(room->Visit().AwayClock().isActive());
  auto sends = WaitForSends(1);
  ASSERT_EQ(sends.size(), 1);
  // The reason follows the announcement after one space.
  EXPECT_EQ(sends[0]["me"].toString(), AwayOnAnnouncement() + " reunião");
  EXPECT_TRUE(sends[0]["body"].toString().endsWith("&re=+"));  // to everybody
  EXPECT_TRUE(test::BodyHtml(*room->wbBody).contains("Modo Away ligado!"));

  // Enter does not send; the text stays.
  QSignalSpy sent(&room->Session(), &RoomSession::Sent);
  ASSERT_TRUE(PressEnter(*room, "oi"));
  // Sending is blocked, so the typed text stays in the composer.
  EXPECT_EQ(room->pControle->Text(), "oi");
  // A nick picture gives the error box; quoting does nothing.
  QString box;
  const auto refused = test::WhenModal<QMessageBox>([&](QMessageBox& message) {
    box = message.text();
    message.close();
  });
  // Bridge().Invoke calls the page's handlers as a click in the page would.
  room->wbBody->Bridge().Invoke("ImgClick", {"Ana"});
  EXPECT_TRUE(*refused);
  EXPECT_EQ(box, "Você está em modo Away");
  {
    // The quote dialog would open within the call; the watch ends with this block.
    const auto quoted = test::WhenModal<QDialog>([](QDialog& dialog) { dialog.reject(); });
    room->wbBody->Bridge().Invoke("QuoteClick", {"uma frase"});
    // Pending events are processed so that a dialog opened late would still meet the watch.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*quoted);
  }
  EXPECT_EQ(sent.count(), 0);

  // The stopwatch counts with the away clock; "Ausente (Away)" brings the user back.
  room->Visit().AwayClock().setInterval(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return away.Seconds() >= 3; }, test::kWaitMs));
  room->Visit().AwayClock().stop();
  const QString time = away.TimeText();
  room->miAway->trigger();
  EXPECT_FALSE(away.Away());
  EXPECT_FALSE(room->fsbAway->isChecked());
  EXPECT_TRUE(room->pControle->fbEnviar->isEnabled());
  EXPECT_FALSE(room->Visit().AwayClock().isActive());
  sends = WaitForSends(2);
  ASSERT_EQ(sends.size(), 2);
  // The return carries the time text read while the clock was stopped.
  EXPECT_EQ(sends[1]["me"].toString(), BackAnnouncement() + " Tempo: " + time);
  EXPECT_TRUE(test::BodyHtml(*room->wbBody).contains("Modo Away desligado!"));
}

TEST_F(AwayAlertTest, TwoMessagesWhileAwayGiveTwoReservedReplies) {
  // An answer setting of 2 selects AwayAnswers()[2] as the reply text.
  TXMLConfig().Write(Keys::Banner::MsgAway, 2);
  TfCenter2* room = Join("Zeca3");
  ASSERT_NE(room, nullptr);
  // This puts the room away without a manual announcement, so only the replies are sent.
  room->SetIdleAway(true);
  const int entries = room->BodyEntryCount();
  Inject("nick=Caio&type=message&text=oi+gente");  // to everybody: no answer
  Inject("nick=Dani&type=message&text=%5B+Zumbio+1.12+-+Ausente+%5D+fui&to=Zeca3");  // an answer: no answer
  Inject("nick=Ana&type=message&text=oi+Zeca3&to=Zeca3");
  Inject("nick=Bia&type=message&text=ei+Zeca3&to=Zeca3");
  const auto sends = WaitForSends(2);
  ASSERT_EQ(sends.size(), 2);
  // Each reply starts with this prefix and the chosen answer, then " (" and further text.
  const QString answer = "[ Zumbio 1.12 ®¹ - Ausente ] " + AwayAnswers()[2] + " (";
  QStringList targets;
  for (const QJsonObject& reply : sends) {
    targets << reply["re"].toString();
    EXPECT_EQ(reply["ty"].toString(), "false");  // reserved
    EXPECT_EQ(reply["st"].toString(), "fala para");
    EXPECT_TRUE(reply["me"].toString().startsWith(answer)) << reply["me"].toString().toStdString();
  }
  targets.sort();  // each message has its own send worker: either may arrive first
  EXPECT_EQ(targets, QStringList({"Ana", "Bia"}));
  ASSERT_TRUE(WaitForEntries(*room, entries + 6));  // the four messages and the two answers' echoes
  // No third reply shows up even after the echoes are there.
  EXPECT_EQ(Sends().size(), 2);
}

TEST_F(AwayAlertTest, IdleAwayAndBackFromTheMainFramesHook) {
  {
    // The config object lives only in this block, which ends before the frame and the room exist.
    TXMLConfig cfg;
    cfg.Write(Keys::Banner::Idle, true);
    cfg.Write(Keys::Banner::IdleInterval, 3);
  }
  qint64 idle = 0;
  // The fake source reads the local `idle`, so assigning to it sets the idle time the frame's tick
  // sees.
  Frame().SetIdleSource(std::make_unique<test::FakeIdle>(&idle));
  TfCenter2* room = Join("Zeca4");
  ASSERT_NE(room, nullptr);
  QSignalSpy sent(&room->Session(), &RoomSession::Sent);
  // 181 is one more than 3 × 60, past the interval of 3 written above.
  idle = 3 * 60 + 1;
  Frame().IdleTick();
  EXPECT_TRUE(room->Visit().Away().Idle());
  EXPECT_FALSE(room->Visit().Away().Manual());
  EXPECT_FALSE(room->pControle->fbEnviar->isEnabled());
  EXPECT_TRUE(room->Visit().AwayClock().isActive());
  ASSERT_TRUE(PressEnter(*room, "oi"));
  EXPECT_EQ(room->pControle->Text(), "oi");
  // 2 is under the threshold, so this tick brings the room back.
  idle = 2;
  Frame().IdleTick();
  EXPECT_FALSE(room->Visit().Away().Away());
  EXPECT_TRUE(room->pControle->fbEnviar->isEnabled());
  EXPECT_FALSE(room->Visit().AwayClock().isActive());
  EXPECT_EQ(room->Visit().Away().Seconds(), 0);
  EXPECT_EQ(sent.count(), 0);  // idle away tells the room nothing
  EXPECT_FALSE(test::BodyHtml(*room->wbBody).contains("Modo Away"));
  ASSERT_TRUE(PressEnter(*room, "voltei"));
  EXPECT_EQ(sent.count(), 1);
}

TEST_F(AwayAlertTest, BossKeyAwayAndNoSoundOrPopupWhileHidden) {
  // With BossAway on, hiding the program with the boss key also puts the room away.
  TXMLConfig().Write(Keys::Geral::BossAway, true);
  TfCenter2* room = Join("Zeca5");
  ASSERT_NE(room, nullptr);
  // The received-message sound is on and the room is in the background, so silence and no popup
  // can come only from the hidden state.
  room->AlertControl().Items().soundReceive = true;
  PutAnotherChildInFront();
  Frame().ToggleBoss();
  ASSERT_TRUE(Frame().BossHidden());
  const AwayMode& away = room->Visit().Away();
  EXPECT_TRUE(away.Manual());
  EXPECT_TRUE(room->miAway->isChecked());
  EXPECT_FALSE(room->fsbAway->isChecked());  // the shortcut is not touched
  EXPECT_FALSE(room->pControle->fbEnviar->isEnabled());
  auto sends = WaitForSends(1);
  ASSERT_EQ(sends.size(), 1);
  // No reason is given, so the announcement ends in a bare space.
  EXPECT_EQ(sends[0]["me"].toString(), AwayOnAnnouncement() + " ");

  // A message with a sound, to the user: answered, but silent and without a popup.
  Inject("nick=Ana5&type=message&text=oi&to=Zeca5&sound=s14.wav");
  Inject("nick=Ana5&type=message&text=de+novo&to=Zeca5");
  // The announcement plus one automatic answer for each of the two messages.
  sends = WaitForSends(3);
  ASSERT_EQ(sends.size(), 3);
  EXPECT_TRUE(room->AlertControl().Sounds().History().isEmpty());
  EXPECT_EQ(room->AlertControl().Popup(), nullptr);

  Frame().ToggleBoss();
  EXPECT_FALSE(away.Away());
  EXPECT_FALSE(room->miAway->isChecked());
  EXPECT_TRUE(room->pControle->fbEnviar->isEnabled());
  sends = WaitForSends(4);
  ASSERT_EQ(sends.size(), 4);
  EXPECT_TRUE(sends[3]["me"].toString().startsWith(BackAnnouncement() + " Tempo: ")) << sends[3]["me"].toString().toStdString();
}

TEST_F(AwayAlertTest, AServiceSoundPlaysInsteadOfTheReceivedMessageSound) {
  test::LogCapture log;
  TfCenter2* room = Join("Zeca6");
  ASSERT_NE(room, nullptr);
  RoomAlerts& alerts = room->AlertControl();
  // "Aviso sonoro ao receber mensagens" in the room's sound/popup menu.
  QAction* receive = alerts.Menu()->actions().value(0);
  ASSERT_NE(receive, nullptr);
  EXPECT_EQ(receive->text(), "Aviso sonoro ao receber mensagens");
  EXPECT_FALSE(receive->isChecked());
  receive->trigger();
  EXPECT_TRUE(alerts.Items().soundReceive);
  const QStringList& played = alerts.Sounds().History();
  const int entries = room->BodyEntryCount();
  Inject("nick=Ana6&type=message&text=oi&to=Zeca6&sound=s14.wav");
  ASSERT_TRUE(WaitForEntries(*room, entries + 1));
  // The service's "s14.wav" maps to the built-in ":/som/S14.wav".
  EXPECT_EQ(played, QStringList{":/som/S14.wav"});
  Inject("nick=Ana6&type=message&text=oi+de+novo&to=Zeca6");
  Inject("nick=Ana6&type=message&text=para+todos&sound=vuvu.wav");
  Inject("nick=Ana6&type=message&text=para+todos");
  ASSERT_TRUE(WaitForEntries(*room, entries + 4));
  // The three new messages give two sounds. The one to the user without a sound plays bipbip.wav
  // because soundReceive is on. The one to everybody with vuvu.wav plays the built-in sound. The
  // one to everybody without a sound plays nothing.
  EXPECT_EQ(played, QStringList({":/som/S14.wav", Folders::Program() + "som/bipbip.wav", ":/som/VUVU.wav"}));
  // "Mais..." → "Testar som" plays the received-message sound, whatever is checked.
  receive->trigger();
  QMenu* more = alerts.Menu()->findChild<QMenu*>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->title(), "Mais...");
  more->actions().value(0)->trigger();
  EXPECT_EQ(played.last(), Folders::Program() + "som/bipbip.wav");
  // One more sound than before: only the test sound was added.
  EXPECT_EQ(played.size(), 4);
  // Without audio hardware the room stays quiet and says so once in the log.
  if (!SoundPlayer::AudioOutputExists()) {
    EXPECT_EQ(log.lines.filter("som|nenhuma saída de áudio").size(), 1) << log.lines.join('\n').toStdString();
  }
}

TEST_F(AwayAlertTest, FriendEntryLinesUseTheFriendItems) {
  // The friends list is set before the room exists.
  Frame().Lists().SetFriends({"Amiga7"});
  TfCenter2* room = Join("Zeca7");
  ASSERT_NE(room, nullptr);
  AlertItems& items = room->AlertControl().Items();
  items.soundEnter = items.soundFriendEnter = items.soundLeave = true;
  items.enterFile = home_.Path() + "entra.wav";
  items.friendEnterFile = home_.Path() + "amigo-entra.wav";
  items.leaveFile = home_.Path() + "sai.wav";
  items.popFriendEnter = true;  // the general entry popup stays off
  PutAnotherChildInFront();
  const QStringList& played = room->AlertControl().Sounds().History();
  int entries = room->BodyEntryCount();
  Inject("nick=Amiga7&type=entry");
  ASSERT_TRUE(WaitForEntries(*room, ++entries));
  // A friend's entry plays the friend file, not the general entry file.
  EXPECT_EQ(played.value(0), items.friendEnterFile);
  DesktopAlert* popup = room->AlertControl().Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->caption->text(), "Amiga7");
  EXPECT_EQ(popup->text->text(), "Entra na sala...");
  popup->hide();
  // A stranger's entry plays the general file. The popup stays hidden because only popFriendEnter
  // is on.
  Inject("nick=Outro7&type=entry");
  ASSERT_TRUE(WaitForEntries(*room, ++entries));
  EXPECT_EQ(played.value(1), items.enterFile);
  EXPECT_FALSE(popup->isVisible());
  Inject("nick=Amiga7&type=exit");  // no friend exit item: nothing, never the general one
  Inject("nick=Outro7&type=exit");
  ASSERT_TRUE(WaitForEntries(*room, entries + 2));
  // The friend's exit adds nothing; only the stranger's exit plays leaveFile.
  EXPECT_EQ(played, QStringList({items.friendEnterFile, items.enterFile, items.leaveFile}));
}

TEST_F(AwayAlertTest, PopupsOnlyWhenTheRoomIsNotInFront) {
  // This runs once per kind, each with its own nick and node. The second Join reuses the frame
  // made by the first.
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "UOL" : "BOL");
    const QString nick = kind == 0 ? "Zeca8" : "Zeca9";
    TfCenter2* room = Join(nick, kind);
    ASSERT_NE(room, nullptr);
    Frame().Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(room->parentWidget()));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ASSERT_TRUE(Current(*room));
    int entries = room->BodyEntryCount();
    Inject("nick=Ana8&type=message&text=oi&to=" + nick.toLatin1());
    ASSERT_TRUE(WaitForEntries(*room, ++entries));
    EXPECT_EQ(room->AlertControl().Popup(), nullptr);  // in front: no popup

    PutAnotherChildInFront();
    // A long delay keeps the popup up while its fields are checked.
    room->AlertControl().Items().popDelayMs = 60000;
    Inject("nick=Ana8&type=message&text=oi+de+novo&to=" + nick.toLatin1());
    ASSERT_TRUE(WaitForEntries(*room, ++entries));
    DesktopAlert* popup = room->AlertControl().Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->caption->text(), "Ana8");
    EXPECT_EQ(popup->text->text(), "oi de novo");
    EXPECT_EQ(popup->footer->text(), room->windowTitle());
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    // The picture is the icon of the room's kind at 32×32, compared as images.
    EXPECT_EQ(popup->picture->pixmap().toImage(), ServerIcon(kind).pixmap(32, 32).toImage());
    // Its picture brings the room to the front.
    QTest::mouseClick(popup->picture, Qt::LeftButton);
    EXPECT_TRUE(Current(*room));
    EXPECT_FALSE(popup->isVisible());
    // It closes by itself after its delay, and by its button.
    PutAnotherChildInFront();
    // A 50 ms delay lets the popup hide by itself within the wait.
    room->AlertControl().Items().popDelayMs = 50;
    Inject("nick=Ana8&type=message&text=mais+uma&to=" + nick.toLatin1());
    ASSERT_TRUE(WaitForEntries(*room, ++entries));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, test::kWaitMs));
    // The same popup object is reused, so the pointer taken earlier is the one whose close button
    // is clicked.
    room->AlertControl().ShowPopup({true, "a", "b"});
    popup->closeButton->click();
    EXPECT_FALSE(popup->isVisible());
  }
}

TEST_F(AwayAlertTest, EverySoundOfTheSoundListIsBuiltIn) {
  for (const SoundChoice& sound : SoundList()) {
    // The "NULL" entry is skipped.
    if (sound.code == "NULL") continue;
    // The code's ".wav" is stripped before the name lookup, e.g. "s14.wav" becomes "s14".
    const QString path = RoomAlerts::ProgramSoundPath(ProgramSoundName(QString(sound.code).remove(".wav")));
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  }
  // bipbip.wav lives in the program folder and is the sound played for received messages.
  EXPECT_TRUE(QFile::exists(Folders::Program() + "som/bipbip.wav"));
}

}  // namespace
}  // namespace zumbio
