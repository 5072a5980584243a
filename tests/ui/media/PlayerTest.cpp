// The media player against real services: PulseAudio with a null sink
// plays, a private session bus carries MPRIS, the local chat service serves
// the MIDI links and the lyrics pages.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineScript>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/TXMLConfig.h"
#include "common/DesktopServices.h"
#include "common/LocalChatService.h"
#include "common/LogAndFiles.h"
#include "common/ModalDialog.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "media/LyricsView.h"
#include "media/PlayerEngine.h"
#include "media/PlayerHost.h"
#include "media/PlayerListFiles.h"
#include "media/TfPlayer.h"
#include "platform/MprisPlayer.h"

namespace zumbio {
namespace {

// The bound for each wait in this file; the broken-links test allows three times it.
constexpr int kBoundMs = 30000;

// What the frame would be told.
class RecordingHost : public PlayerHost {
 public:
  // Returns true so the player treats the text as placed; texts are kept in order in `composer`.
  bool PutInActiveComposer(const QString& text) override {
    composer << text;
    return true;
  }
  // Counts requests to raise the frame; a Ctrl+click on a favourite is expected to make exactly
  // one.
  void BringToFront() override { ++fronts; }
  void PlayerShown(bool exists) override { shown << exists; }
  void PlayerPlaying(bool playing) override { playing_ << playing; }
  // Joins the three values with '|', e.g. "Ana Jobim|Água|00:04".
  void RelayPlayerSong(const QString& artist, const QString& title, const QString& duration) override {
    relayed << artist + u'|' + title + u'|' + duration;
  }
  QStringList composer, relayed;
  QList<bool> shown, playing_;
  int fronts = 0;
};

bool WaitFor(const std::function<bool()>& condition, int boundMs = kBoundMs) {
  return QTest::qWaitFor(condition, boundMs);
}

// A real separate client of the bus: dbus-send's answer as text.
QString BusCall(const QStringList& args) {
  // dbus-send runs as its own process, so the call reaches the player over the bus as a desktop
  // client's would.
  QProcess send;
  send.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                       QStringLiteral("--reply-timeout=5000")} + args);
  // If the tool cannot start, a marker text comes back, and the caller's contains checks fail on
  // it.
  if (!send.waitForStarted(10000)) return QStringLiteral("<no dbus-send>");
  // Polling through qWaitFor keeps this thread's event loop turning, so the player living here can
  // answer the call; QProcess::waitForFinished would block that loop. The result is ignored and
  // the output is read either way.
  WaitFor([&send] { return send.state() == QProcess::NotRunning; }, 20000);
  // Output and errors are joined, so an error reply shows up in failure messages.
  return QString::fromUtf8(send.readAllStandardOutput() + send.readAllStandardError());
}

// Reads one property of the org.mpris.MediaPlayer2.Player interface through the standard
// Properties.Get call.
QString MprisProperty(const QString& name) {
  return BusCall({QStringLiteral("--dest=org.mpris.MediaPlayer2.zumbio"), QStringLiteral("/org/mpris/MediaPlayer2"),
                  QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                  QStringLiteral("string:org.mpris.MediaPlayer2.Player"), QStringLiteral("string:") + name});
}

// Calls a Player method such as "Next" or "Pause" with no arguments; the reply is discarded.
void MprisCommand(const QString& method) {
  BusCall({QStringLiteral("--dest=org.mpris.MediaPlayer2.zumbio"), QStringLiteral("/org/mpris/MediaPlayer2"),
           QStringLiteral("org.mpris.MediaPlayer2.Player.") + method});
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.Start()) << bus_.Error().toStdString();
    ASSERT_TRUE(sound_.Start()) << sound_.Error().toStdString();
    ASSERT_TRUE(service_.Start()) << service_.Error().toStdString();
    // Points the program at the local service's host and base; TearDown clears it with an empty
    // host and 0.
    SetLocalService(service_.Host(), service_.Base());
  Folders::EnsureAll();  // as the program's start does
  }
  void TearDown() override { SetLocalService(QString(), 0); }

  QString Midi(const QString& name) const {
    return QStringLiteral("http://%1:%2/midi/%3").arg(service_.Host()).arg(service_.Port("web")).arg(name);
  }
  static bool AudioRuns(const TfPlayer& player, const QString& address, int boundMs = kBoundMs) {
    return WaitFor(
        [&] {
          // The Playing state alone is not enough: the address must match and the position must be
          // past 0, so audio is actually advancing.
          return player.Engine().Address() == address &&
                 player.Engine().CurrentState() == PlayerEngine::State::Playing && player.Engine().PositionMs() > 0;
        },
        boundMs);
  }
  static int Rows(const TfPlayer& player, PlayerSource source) { return player.List(source)->topLevelItemCount(); }

  test::ScopedHome home_;
  test::SessionBus bus_;
  test::SoundServer sound_;
  test::LocalChatService service_;
  RecordingHost host_;
};

TEST_F(PlayerTest, RoomLinksPlayInTurnAndEachIsTakenOnce) {
  // A hosted player (not standalone), so every callback lands in host_.
  auto* player = new TfPlayer(&host_, PlayerSource::Room, false);
  player->show();
  // Showing reports true to the host once.
  EXPECT_EQ(host_.shown, QList<bool>{true});
  player->AddRoomMusic(QStringLiteral("Rock 1"), QStringLiteral("ana"), Midi("aquarela.mid"), QStringLiteral("Todos"));
  player->AddRoomMusic(QStringLiteral("Rock 1"), QStringLiteral("bia"), Midi("AQUARELA.MID"),
                       QStringLiteral("Todos"));
  player->AddRoomMusic(QStringLiteral("Rock 2"), QStringLiteral("caio"), Midi("asa_branca.mid"), QStringLiteral("ana"));
  // The second link differs from the first only in letter case, so only the first and third become
  // rows.
  ASSERT_EQ(Rows(*player, PlayerSource::Room), 2);  // the same link in other letters is not taken again
  const QTreeWidgetItem* second = player->List(PlayerSource::Room)->topLevelItem(1);
  // The columns are row number, room, sender, recipient and link.
  EXPECT_EQ((QStringList{second->text(0), second->text(1), second->text(2), second->text(3), second->text(4)}),
            (QStringList{"2", "Rock 2", "caio", "ana", Midi("asa_branca.mid")}));

  // The first link plays at once, through the sound server, and the next follows when it ends.
  ASSERT_TRUE(AudioRuns(*player, Midi("aquarela.mid"))) << player->StatusLine().toStdString();
  // The sound server sees at least one stream, so the audio goes through it.
  EXPECT_TRUE(WaitFor([&] { return sound_.Streams() > 0; }));
  EXPECT_TRUE(host_.playing_.contains(true));
  // The second link plays after the first one ends, without any further call.
  ASSERT_TRUE(AudioRuns(*player, Midi("asa_branca.mid"))) << player->StatusLine().toStdString();

  // The desktop sees the play state over MPRIS.
  EXPECT_TRUE(MprisProperty("PlaybackStatus").contains("\"Playing\"")) << MprisProperty("PlaybackStatus").toStdString();
  player->close();
  // Closing sends false as the second report.
  EXPECT_TRUE(WaitFor([&] { return host_.shown.size() == 2; }));
  EXPECT_EQ(host_.shown.last(), false);
}

TEST_F(PlayerTest, BrokenLinksSayWhyAndTheNextSongPlays) {
  test::LogCapture log;
  auto* player = new TfPlayer(&host_, PlayerSource::Room, false);
  player->show();
  // The first three links fail and the fourth is a song that plays.
  for (const char* name : {"nao_existe.mid", "pagina.mid", "lixo.mid", "evidencias.mid"})
    player->AddRoomMusic(QStringLiteral("Rock 1"), QStringLiteral("ana"), Midi(QString::fromLatin1(name)), QString());
  // Three pipelines fail one after the other before the song starts: on a busy
  // machine that alone can take longer than one song's start.
  ASSERT_TRUE(AudioRuns(*player, Midi("evidencias.mid"), 3 * kBoundMs)) << player->StatusLine().toStdString();
  int failures = 0;
  // Counts the log lines with the failure prefix; there must be exactly one per failed link.
  for (const QString& line : log.lines)
    if (line.startsWith(QStringLiteral("player|não foi possível tocar "))) ++failures;
  EXPECT_EQ(failures, 3) << log.lines.join(u'\n').toStdString();
  player->close();
}

TEST_F(PlayerTest, LocalFilesPlayWithTheirTagsAndTheDesktopHearsOnlyWhatIsAllowed) {
  QString error;
  const QString mp3 = home_.Path() + QStringLiteral("canção.mp3"), wma = home_.Path() + QStringLiteral("b.wma");
  // Each file is 4 seconds long with artist, title and album tags; the 4 seconds show later as
  // "00:04".
  ASSERT_TRUE(test::MakeSongFile(mp3, 4, QStringLiteral("Ana Jobim"), QStringLiteral("Água"), QStringLiteral("Mar"), &error))
      << error.toStdString();
  ASSERT_TRUE(test::MakeSongFile(wma, 4, QStringLiteral("Bia"), QStringLiteral("Vento"), QStringLiteral("Céu"), &error))
      << error.toStdString();
  // The .ogg entry between them is not loaded, which leaves two rows.
  ASSERT_TRUE(WritePlayerList(LocalListFile(), {mp3, QStringLiteral("/x/y.ogg"), wma}));
  {
    TXMLConfig cfg;
    // Written before the player is built, so the player reads it when it starts.
    cfg.Write(Keys::Player::MSNMusica, true);
  }
  auto* player = new TfPlayer(&host_, PlayerSource::Local, false);
  player->show();
  QTreeWidget* list = player->List(PlayerSource::Local);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  // For the WMA file the artist comes from its "Author" tag.
  EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Bia"));  // the WMA's "Author"
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Vento"));

  // "Próxima" with nothing selected plays the first row; its tags become the labels.
  player->Next();
  ASSERT_TRUE(AudioRuns(*player, mp3)) << player->StatusLine().toStdString();
  EXPECT_EQ(player->ArtistLabelText(), QStringLiteral("Ana Jobim"));
  EXPECT_EQ(player->TitleLabelText(), QStringLiteral("Água"));
  // The song timer hands it to the relay.
  EXPECT_TRUE(WaitFor([&] { return !host_.relayed.isEmpty(); }));
  // The 4-second file's duration is formatted as "00:04".
  EXPECT_EQ(host_.relayed.value(0), QStringLiteral("Ana Jobim|Água|00:04"));
  const QString metadata = MprisProperty("Metadata");
  EXPECT_TRUE(metadata.contains("Água")) << metadata.toStdString();
  EXPECT_TRUE(metadata.contains("Ana Jobim"));

  // The desktop's commands: next, then pause.
  MprisCommand("Next");
  // The MPRIS Next moves to the WMA row.
  ASSERT_TRUE(AudioRuns(*player, wma)) << player->StatusLine().toStdString();
  EXPECT_EQ(player->TitleLabelText(), QStringLiteral("Vento"));
  MprisCommand("Pause");
  EXPECT_TRUE(WaitFor([&] { return player->Engine().CurrentState() == PlayerEngine::State::Paused; }));
  EXPECT_TRUE(MprisProperty("PlaybackStatus").contains("\"Paused\""));

  // "Próxima" on the last row neither wraps nor restarts the song.
  player->PlayPause();
  ASSERT_TRUE(WaitFor([&] { return player->Playing(); }));
  // The position is taken after resuming; Next on the last row must keep the same address and must
  // not move the position back.
  const qint64 before = player->Engine().PositionMs();
  player->Next();
  EXPECT_EQ(player->Engine().Address(), wma);
  EXPECT_GE(player->Engine().PositionMs(), before);
  player->close();
}

TEST_F(PlayerTest, AFileThatVanishedSaysSoAndTheNextOnePlays) {
  QString error;
  const QString gone = home_.Path() + QStringLiteral("sumiu.mp3"), next = home_.Path() + QStringLiteral("fica.mp3");
  ASSERT_TRUE(test::MakeSongFile(gone, 1, "A", "Sumiu", "", &error)) << error.toStdString();
  ASSERT_TRUE(test::MakeSongFile(next, 4, "B", "Fica", "", &error)) << error.toStdString();
  ASSERT_TRUE(WritePlayerList(LocalListFile(), {gone, next}));
  auto* player = new TfPlayer(&host_, PlayerSource::Local, false);
  player->show();
  // Removed after the list is loaded, so the row exists but its file does not.
  QFile::remove(gone);
  // Next tries the vanished first row, says so in the status line, and moves on to the following
  // row.
  player->Next();
  EXPECT_TRUE(player->StatusLine().contains(QStringLiteral("Arquivo não encontrado")));
  ASSERT_TRUE(AudioRuns(*player, next)) << player->StatusLine().toStdString();
  player->close();
}

TEST_F(PlayerTest, ClearingAnsweredNoChangesNothingOnEveryList) {
  ASSERT_TRUE(WritePlayerList(MidiFavouritesFile(), {Midi("aquarela.mid")}));
  ASSERT_TRUE(WritePlayerList(LocalListFile(), {QStringLiteral("/m/a.mp3")}));
  {
    TXMLConfig cfg;
    // With AutoPlay off, the room link added below does not start playing.
    cfg.Write(Keys::Player::AutoPlay, false);
  }
  auto* player = new TfPlayer(&host_, PlayerSource::Favourites, false);
  player->show();
  // The room link gives each of the three pages exactly one row.
  player->AddRoomMusic(QStringLiteral("Rock"), QStringLiteral("ana"), Midi("aquarela.mid"), QString());
  for (PlayerSource source : {PlayerSource::Favourites, PlayerSource::Room, PlayerSource::Local}) {
    SCOPED_TRACE(int(source));
    // The source's integer value is used as the page index; the Ctrl+click test below relies on
    // the same match.
    player->ShowPage(int(source));
    QTreeWidget* list = player->List(source);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The page's "Limpar lista", as a person clicks it.
    QAbstractButton* clear = nullptr;
    // Searches the page's buttons by text; if several match, the last one found is used.
    for (QAbstractButton* b : list->parentWidget()->findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("Limpar lista")) clear = b;
    ASSERT_TRUE(clear);
    QString question;
    // Armed before the click; it records the box's title and text and answers No.
    auto answered = test::WhenModal<QMessageBox>([&question](QMessageBox& box) {
      question = box.windowTitle() + u'|' + box.text();
      box.button(QMessageBox::No)->click();
    });
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return *answered; }));
    EXPECT_EQ(question, QStringLiteral("Limpar Playlist|Deletar todos os itens da Playlist?"));
    EXPECT_EQ(list->topLevelItemCount(), 1);
  }
  // Answering No leaves the favourites file as it was.
  EXPECT_EQ(*ReadPlayerList(MidiFavouritesFile()), QStringList{Midi("aquarela.mid")});
  player->close();
}

TEST_F(PlayerTest, FavouritesTakeOnlyNewMidiLinksAndAreSavedOnAdding) {
  // Of the three entries only the first is loaded: ".MID" in capitals and the non-address "lixo"
  // are dropped.
  ASSERT_TRUE(WritePlayerList(MidiFavouritesFile(), {Midi("aquarela.mid"), Midi("b.MID"), QStringLiteral("lixo")}));
  auto* player = new TfPlayer(&host_, PlayerSource::Favourites, false);
  player->show();
  QTreeWidget* favourites = player->List(PlayerSource::Favourites);
  ASSERT_EQ(favourites->topLevelItemCount(), 1);  // ".MID" and a non-address are not loaded

  struct Case {
    QString typed;
    int rows;
    QString message;
  };
  // Each case holds the typed link, the rows expected afterwards and the expected text of the info
  // box, which is empty when no box should appear.
  const Case cases[] = {
      {Midi("asa_branca.mid"), 2, QString()},
      {Midi("AQUARELA.mid"), 2,
       QStringLiteral("O link ") + Midi("AQUARELA.mid") + QStringLiteral(" já faz parte dos seus favoritos")},
      {Midi("aquarela"), 2, QString()},  // not a ".mid" address: not taken
      {QStringLiteral("não é endereço.mid"), 2, QString()},
      {Midi("outra.MID"), 2, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QString message;
    // Both polls are armed before the click: the input dialog comes first, and the info box
    // appears only for a duplicate; an unused poll deletes itself once its bound expires.
    auto info = test::WhenModal<QMessageBox>([&message](QMessageBox& box) {
      message = box.text();
      box.accept();
    });
    auto typed = test::WhenModal<QInputDialog>([&c](QInputDialog& dialog) {
      dialog.setTextValue(c.typed);
      dialog.accept();
    });
    QAbstractButton* add = player->findChild<QAbstractButton*>(QStringLiteral("imgLink"));
    ASSERT_TRUE(add);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return *typed; }));
    // The box is waited for only when a message is expected; otherwise `message` stays empty.
    if (!c.message.isEmpty()) {
      ASSERT_TRUE(WaitFor([&] { return *info; }));
    }
    // "AQUARELA.mid" is refused as a duplicate of "aquarela.mid", so duplicates ignore case, while
    // "outra.MID" is not taken at all.
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(favourites->topLevelItemCount(), c.rows);
  }
  // The file is saved on adding and holds only the two accepted links.
  EXPECT_EQ(*ReadPlayerList(MidiFavouritesFile()), (QStringList{Midi("aquarela.mid"), Midi("asa_branca.mid")}));
  player->close();
}

TEST_F(PlayerTest, AFavouriteGoesToTheActiveRoomsComposer) {
  ASSERT_TRUE(WritePlayerList(MidiFavouritesFile(), {Midi("aquarela.mid")}));
  auto* player = new TfPlayer(&host_, PlayerSource::Favourites, false);
  player->show();
  QTreeWidget* favourites = player->List(PlayerSource::Favourites);
  const QRect row = favourites->visualItemRect(favourites->topLevelItem(0));
  // A Ctrl+click at the row's centre sends "[link]" to the host's composer and raises the frame
  // once.
  QTest::mouseClick(favourites->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
  EXPECT_EQ(host_.composer, QStringList{u'[' + Midi("aquarela.mid") + u']'});
  EXPECT_EQ(host_.fronts, 1);
  // Sending a favourite switches both the visible page and the source to the room.
  EXPECT_EQ(player->Pages()->currentIndex(), int(PlayerSource::Room));
  EXPECT_EQ(player->Source(), PlayerSource::Room);
  player->close();
}

TEST_F(PlayerTest, TheLyricsPageShowsTheSongWithoutItsScriptsOrBanner) {
  auto* player = new TfPlayer(&host_, PlayerSource::Room, false);
  player->show();
  player->AddRoomMusic(QStringLiteral("Rock"), QStringLiteral("ana"), Midi("tempo_perdido.mid"), QString());
  ASSERT_TRUE(AudioRuns(*player, Midi("tempo_perdido.mid")));
  // The spy exists before the page switch, so the banner signal cannot be missed.
  QSignalSpy banner(player->Lyrics(), &LyricsView::bannerHandled);
  player->Pages()->setCurrentIndex(kLyricsPage);
  ASSERT_TRUE(banner.wait(kBoundMs));
  // The signal's first argument is true when the banner was dealt with.
  EXPECT_TRUE(banner.first().at(0).toBool());
  const QUrl shown = player->Lyrics()->url();
  EXPECT_EQ(shown.path(), QStringLiteral("/winamp.php"));
  // The query names the song with .mp3 in place of .mid: "tempo_perdido.mid" gives
  // "&a=tempo_perdido.mp3&t=".
  EXPECT_TRUE(shown.query(QUrl::FullyDecoded).contains(QStringLiteral("&a=tempo_perdido.mp3&t=")));
  QVariant state;
  // Runs in ApplicationWorld, apart from the page's own scripts, to read the title and the
  // banner's computed visibility.
  player->Lyrics()->page()->runJavaScript(
      QStringLiteral("document.title + '|' + getComputedStyle(document.getElementById('banner')).visibility"),
      QWebEngineScript::ApplicationWorld, [&state](const QVariant& v) { state = v; });
  ASSERT_TRUE(WaitFor([&] { return state.isValid(); }));
  EXPECT_TRUE(state.toString().endsWith(QStringLiteral("|hidden"))) << state.toString().toStdString();
  // The page's title lacks the text its script would add, so the page's scripts did not run.
  EXPECT_FALSE(state.toString().contains(QStringLiteral("script rodou")));
  player->close();
}

TEST_F(PlayerTest, StandaloneHidesTheRoomPageAndSendsNothing) {
  auto* player = new TfPlayer(&host_, PlayerSource::Local, true);
  player->show();
  // Standalone mode hides the room tab, and the host is never told the player was shown.
  EXPECT_FALSE(player->Pages()->isTabVisible(int(PlayerSource::Room)));
  EXPECT_TRUE(host_.shown.isEmpty());  // no host in standalone mode
  player->close();
}

}  // namespace
}  // namespace zumbio
