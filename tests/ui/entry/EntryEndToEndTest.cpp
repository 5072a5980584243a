// The connector inside the main frame against the local chat service: the
// security check, the entry up to the room window, the subscriber dialog and
// login, as a user would go through them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"
#include "common/Keyboard.h"
#include "common/TestHome.h"
#include "entry/EntryPictures.h"
#include "entry/RoomHandOver.h"
#include "entry/SecurityCheckPage.h"
#include "entry/TfConector.h"
#include "entry/TfUolk.h"
#include "frame/TMainForm.h"
#include "room/TfCenter2.h"
#include "ui/frame/FrameFakes.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

class EntryEndToEnd : public test::EntryService {
 protected:
  // Starts the base fixture first, so the local chat service is up before the frame and its
  // connector are built.
  void SetUp() override {
    test::EntryService::SetUp();
    frame_ = std::make_unique<TMainForm>();
    frame_->CreateConnector();
    frame_->CreateLog(false);
    // The frame is shown so that isVisible() on the page's banners and link reflects their own
    // state; inside a hidden frame every child reports false.
    frame_->show();
  }
  // The frame goes before the base fixture's teardown, so its windows are gone before the service
  // side is torn down.
  void TearDown() override {
    frame_.reset();
    test::EntryService::TearDown();
  }
  // Dereferences without a check, so it is valid only after CreateConnector() has run on the
  // current frame.
  TfConector& C() { return *frame_->Connector(); }
  SecurityCheckPage& Page() { return *C().CodeCheck(); }
  // Sets the three inputs an entry reads: the service kind, the NodeID box and the nick.
  void Target(ServerKind kind, int nodeId, const QString& nick) {
    C().SetService(kind);
    C().NodeIdBox()->setValue(nodeId);
    C().SetNick(nick);
  }
  // Collects the sub-windows whose widget is a room window, in the workspace's list order; the
  // tests take the last one as the newest.
  QList<TfCenter2*> Rooms() {
    QList<TfCenter2*> rooms;
    for (QMdiSubWindow* w : frame_->Workspace()->subWindowList())
      if (auto* room = qobject_cast<TfCenter2*>(w->widget())) rooms << room;
    return rooms;
  }
  // Both conditions are checked: the connector must be on its code page and the page must already
  // hold a picture.
  bool WaitForPicture() {
    return test::WaitUntil([&] { return C().CurrentMiddlePage() == TfConector::CodePage && Page().HasPicture(); });
  }
  // Matches a whole recorded log line, not a substring.
  bool WaitForLine(const QString& line) { return test::WaitUntil([&] { return log_.lines.contains(line); }); }
  // Derives the expected code from the shown picture's URL, so the tests can type the code the
  // service will accept.
  QString ShownCode() { return CodeOf(Page().ShownUrl()); }
  // Fills the subscriber dialog that the next action opens and presses OK.
  void AnswerDialog(const QString& user, const QString& password, bool save, QString* caption = nullptr) {
    // The dialog's modal loop blocks the action that opens it, so this must run before that
    // action; the timer checks every 10 ms for an active modal TfUolk, and it is parented to the
    // frame, so it goes with the frame if no dialog ever shows.
    auto* poll = new QTimer(frame_.get());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [=] {
      auto* dialog = qobject_cast<TfUolk*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->stop();  // the clicks below wait inside this tick
      // Deleted later because this runs inside the timer's own timeout.
      poll->deleteLater();
      if (caption) *caption = dialog->windowTitle();
      dialog->UserEdit()->setText(user);
      dialog->PasswordEdit()->setText(password);
      dialog->SaveBox()->setChecked(save);
      // Return in the password field accepts the dialog; a failure is recorded without stopping
      // the test.
      EXPECT_TRUE(test::ClickInto(dialog->PasswordEdit()) && test::Press(dialog->PasswordEdit(), Qt::Key_Return));
    });
    poll->start();
  }

  // Declared before frame_, so these outlive the frame when the fixture is destroyed.
  test::ScopedHome home_;
  test::LogRecorder log_;
  std::unique_ptr<TMainForm> frame_;
};

TEST_F(EntryEndToEnd, TheCodeIsTypedOnTheSecurityPageAndTheRoomWindowOpens) {
  struct Case {
    ServerKind kind;
    int nodeId;
    const char* caption;
    bool uolBanner, bolBanner;
  };
  // Each case pairs a kind and NodeID with the room caption and the banner expected on the
  // security page; only the Classic caption carries the service prefix.
  for (const Case& c : {Case{ServerKind::Uol, 554711, "Rio de Janeiro (1)", true, false},
                        Case{ServerKind::Bol, 354711, "Rio de Janeiro (1)", false, true},
                        Case{ServerKind::Classic, 454711, "Bate-papo UOL - Clássico - Rio de Janeiro (1)", false,
                             false}}) {
    // Cleared per case so that indexOf below finds this case's hand-over lines, not an earlier
    // case's.
    log_.lines.clear();
    // The kind's number goes into the nick, so each case's nick is distinct and its history entry
    // can be told apart.
    const QString nick = QStringLiteral("Zé %1").arg(int(c.kind));
    Target(c.kind, c.nodeId, nick);
    C().EnterButton()->click();
    ASSERT_TRUE(WaitForPicture()) << log_.lines.join(u'\n').toStdString();
    EXPECT_EQ(Page().UolBanner()->isVisible(), c.uolBanner);
    EXPECT_EQ(Page().BolBanner()->isVisible(), c.bolBanner);
    EXPECT_EQ(Page().SubscriberLink()->isVisible(), c.kind == ServerKind::Uol);
    EXPECT_TRUE(Page().SoundUrl().endsWith("=.wav"));
    ASSERT_TRUE(test::Type(Page().CodeBox(), ShownCode()));  // the page puts the focus there
    ASSERT_TRUE(test::Press(Page().CodeBox(), Qt::Key_Return));
    EXPECT_EQ(C().CurrentMiddlePage(), TfConector::RoomListPage);
    // Rooms from earlier cases stay open, so with the cases in this order int(c.kind) + 1 is the
    // number of windows opened so far.
    ASSERT_TRUE(test::WaitUntil([&] { return Rooms().size() == int(c.kind) + 1; }))
        << log_.lines.join(u'\n').toStdString();
    // The newest window is last in the workspace's list.
    TfCenter2* room = Rooms().last();
    EXPECT_EQ(room->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(room->Session().Opening.serviceNick, nick);
    EXPECT_EQ(room->Session().Opening.kind, c.kind);
    EXPECT_EQ(room->Session().Opening.streamPort, Service().Port("stream"));
    // The hand-over's last two lines (the room's own may follow).
    const qsizetype at = log_.lines.indexOf(QStringLiteral("conector|sala: ") + QString::fromUtf8(c.caption));
    ASSERT_GE(at, 0);
    EXPECT_EQ(log_.lines.value(at + 1), "sala|carregando janela.");
    EXPECT_TRUE(log_.lines.contains("antispam|postando código..."));
    // The nick went into the history.
    EXPECT_EQ(C().NickBox()->itemText(0), nick);
    // The room opens maximised and stays so once the connector is back on its room list.
    auto* window = qobject_cast<QMdiSubWindow*>(room->parentWidget());
    // The maximised state is checked only after the room has joined and the connector has no
    // height change pending.
    ASSERT_TRUE(test::WaitUntil([&] { return room->Session().Joined && !C().HeightPending(); }));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), window);
  }
  // All three room windows from the loop are still open.
  EXPECT_EQ(frame_->CountChildren(ChildKind::Room), 3);
}

TEST_F(EntryEndToEnd, AnotherPictureTheSpokenCodeAndCancelling) {
  Target(ServerKind::Uol, 554712, QStringLiteral("bia"));
  C().EnterRoom();
  ASSERT_TRUE(WaitForPicture());
  Page().ChangePicture();
  ASSERT_TRUE(WaitForLine("antispam|imagem antispam descarregada."));
  // Removed first so the check below reads a file written by this request; a missing file is not
  // an error here.
  QFile::remove(SecurityCheckPage::SoundFile());
  for (int i = 1; i <= 2; ++i) {  // each request writes the file anew
    Page().ListenToCode();
    ASSERT_TRUE(test::WaitUntil([&] { return log_.lines.count("antispam|som carregado") == i; }))
        << log_.lines.join(u'\n').toStdString();
    QFile wav(SecurityCheckPage::SoundFile());
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    // A WAV file starts with the "RIFF" chunk tag.
    EXPECT_TRUE(wav.read(4) == "RIFF");
    wav.close();
    if (i == 1) {
      // Deleted after the first request, so the second one passes only if it writes the file
      // again.
      ASSERT_TRUE(QFile::remove(SecurityCheckPage::SoundFile()));
    }
  }
  Page().Cancel();
  EXPECT_EQ(C().CurrentMiddlePage(), TfConector::RoomListPage);
  EXPECT_FALSE(Page().HasPicture());
  EXPECT_TRUE(log_.lines.contains("antispam|entrada cancelada."));
}

TEST_F(EntryEndToEnd, AnEmptyCodeIsPostedAndRefusedAndAutoretryBringsANewPicture) {
  Target(ServerKind::Bol, 354712, QStringLiteral("caio"));
  // With auto-retry on, a refused code brings a new picture instead of leaving the code page.
  C().AutoRetryBox()->setChecked(true);
  C().EnterRoom();
  ASSERT_TRUE(WaitForPicture());
  const QString first = Page().ShownUrl();
  // The code box is empty, so the post is refused.
  Page().Send();
  // Checked right after Send(), without waiting.
  EXPECT_TRUE(log_.lines.contains("antispam|erro ao carregar imagem antispam."));
  ASSERT_TRUE(WaitForLine("conector|erro ao postar imagem antispam."));
  // The retry is proven by a picture whose URL differs from the first one.
  ASSERT_TRUE(test::WaitUntil([&] { return Page().HasPicture() && Page().ShownUrl() != first; }));
  EXPECT_EQ(C().CurrentMiddlePage(), TfConector::CodePage);
  // With auto-retry off, the second refusal takes the connector back to its room list and opens no
  // room.
  C().AutoRetryBox()->setChecked(false);
  Page().Send();
  ASSERT_TRUE(test::WaitUntil([&] { return log_.lines.count("conector|erro ao postar imagem antispam.") == 2; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(C().CurrentMiddlePage(), TfConector::RoomListPage);
  EXPECT_TRUE(Rooms().isEmpty());
}

TEST_F(EntryEndToEnd, FifteenRoomWindowsAndTheEnterButtonDoesNothing) {
  // Fourteen fake rooms before Target() and a fifteenth after it; with fifteen open, the click
  // below writes nothing to the log.
  for (int i = 0; i < 14; ++i) frame_->AddChild(new test::FakeRoom);
  Target(ServerKind::Uol, 554712, QStringLiteral("dora"));
  frame_->AddChild(new test::FakeRoom);
  C().EnterButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(log_.lines.isEmpty());
  // Closing the newest sub-window leaves fourteen rooms, and the next click starts an entry at
  // once, logging exactly one line.
  frame_->Workspace()->subWindowList().last()->close();
  ASSERT_TRUE(test::WaitUntil([&] { return frame_->CountChildren(ChildKind::Room) == 14; }));
  C().EnterButton()->click();
  EXPECT_EQ(log_.lines, QStringList{"conector|buscando informações."});
  ASSERT_TRUE(WaitForPicture());
}

TEST_F(EntryEndToEnd, ASubscriberLogsInThroughTheDialogSeesTheAvatarAndEntersWithoutACode) {
  // The default badge is kept so that a loaded avatar can be told apart from it.
  const QImage badge = C().UolPlusPicture()->pixmap().toImage();
  QString caption;
  // Must come before OpenSubscriberDialog(), whose modal loop blocks until the timer fills in the
  // dialog.
  AnswerDialog(QString::fromLatin1(kUolUser), QString::fromLatin1(kUolPassword), true, &caption);
  C().OpenSubscriberDialog(false);
  EXPECT_EQ(caption, "Zumbio - Login de Assinante UOL/UOL+");
  EXPECT_TRUE(C().UolPlusBox()->isChecked());  // this caption ticks "UOL+"
  ASSERT_TRUE(test::WaitUntil([&] { return C().Login().AvatarLoaded(); })) << log_.lines.join(u'\n').toStdString();
  EXPECT_NE(C().UolPlusPicture()->pixmap().toImage(), badge);
  EXPECT_TRUE(log_.lines.contains("ID #|assinante7"));
  EXPECT_EQ(TXMLConfig().Read(Keys::Login::Usuario), kUolUser);
  // The user name is stored in the settings.
  EXPECT_TRUE(TXMLConfig().Read(Keys::Login::Senha).isEmpty());  // never in the file

  Target(ServerKind::Uol, 554722, QStringLiteral("assinante"));
  C().EnterRoom();
  ASSERT_TRUE(test::WaitUntil([&] { return Rooms().size() == 1; })) << log_.lines.join(u'\n').toStdString();
  // A logged-in subscriber enters without the security-check step.
  EXPECT_FALSE(log_.lines.contains("conector|logado. Abrindo antispam..."));
  EXPECT_EQ(Rooms()[0]->windowTitle(), "Mais de 50");
}

TEST_F(EntryEndToEnd, WrongCredentialsLeaveThePictureAndSayWhatToCheck) {
  const QImage badge = C().UolPlusPicture()->pixmap().toImage();
  QString caption;
  // Ticked beforehand; the caption expected below then ends with a period, unlike the one in the
  // subscriber test.
  C().UolPlusBox()->setChecked(true);
  AnswerDialog(QString::fromLatin1(kVisitorUser), QStringLiteral("errada"), false, &caption);
  // This time the dialog is opened through the frame's login action.
  frame_->Actions().login->trigger();
  ASSERT_TRUE(WaitForLine("login|erro ao buscar id do Perfil UOL. Confira seu usuário/senha."))
      << log_.lines.join(u'\n').toStdString();
  EXPECT_EQ(caption, "Zumbio - Login de Assinante UOL/UOL+.");
  // A failed login loads no avatar and leaves the default badge in place.
  EXPECT_FALSE(C().Login().AvatarLoaded());
  EXPECT_EQ(C().UolPlusPicture()->pixmap().toImage(), badge);
  // Not saved: the settings keep what they had.
  EXPECT_TRUE(TXMLConfig().Read(Keys::Login::Usuario).isEmpty());
}

TEST_F(EntryEndToEnd, AnOldScrambledPasswordIsReadAndKeptWhileThereIsNoKeyring) {
  // The first frame is dropped so that a new one reads the settings written below.
  frame_.reset();
  {
    // The block ends this config object's life before the new frame is created.
    TXMLConfig cfg;
    cfg.Write(Keys::Login::Usuario, QString::fromLatin1(kVisitorUser));
    // Stores the password in scrambled form, with the scrambler's own key.
    cfg.Write(Keys::Login::Senha, ScramblePassword(QString::fromLatin1(kVisitorPassword), PasswordScramblerKey()));
  }
  frame_ = std::make_unique<TMainForm>();
  frame_->CreateConnector();
  EXPECT_EQ(C().Login().User(), kVisitorUser);
  EXPECT_EQ(C().Login().Password(), kVisitorPassword);
  // Without a keyring (as here) the file keeps it, and the log says why.
  ASSERT_TRUE(WaitForLine("login|chaveiro do sistema indisponível: a senha vale só para esta sessão."));
  EXPECT_FALSE(TXMLConfig().Read(Keys::Login::Senha).isEmpty());
}

TEST_F(EntryEndToEnd, AMissingRoomHeaderPictureEndsTheEntryWithoutAWindow) {
  QTemporaryDir empty;
  // The program folder is pointed at an empty directory so the BOL header picture cannot be found,
  // and the old value is put back right after the call.
  const QByteArray programFolder = qgetenv("ZUMBIO_PROGRAM_FOLDER");
  qputenv("ZUMBIO_PROGRAM_FOLDER", empty.path().toLocal8Bit());
  RoomOpening opening;
  opening.kind = ServerKind::Bol;
  opening.caption = QStringLiteral("Sala");
  const bool opened = OpenRoomWindow(*frame_, opening);
  qputenv("ZUMBIO_PROGRAM_FOLDER", programFolder);
  EXPECT_FALSE(opened);
  // The error names the full path the picture was looked for at.
  EXPECT_EQ(log_.lines, QStringList{"erro|não foi possível encontrar o arquivo " + empty.path() + "/imagem/imgBOL.gif"});
  EXPECT_EQ(frame_->CountChildren(ChildKind::Room), 0);
}

}  // namespace
}  // namespace zumbio
