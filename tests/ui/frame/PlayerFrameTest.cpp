// The frame and the media player: "Player" (F8), the tray menu's player
// items, the boss key, and the now-playing relay's sources.
#include <QMenu>
#include <QTabWidget>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "base/TXMLConfig.h"
#include "common/ChildProcess.h"
#include "common/DesktopServices.h"
#include "common/LocalChatService.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "media/PlayerEngine.h"
#include "media/TfPlayer.h"
#include "platform/MprisWatcher.h"

namespace zumbio {
namespace {

// Upper bound, in milliseconds, for every wait in this file. A qWaitFor that runs past it returns
// false, so the ASSERT or EXPECT around it fails instead of the test hanging.
constexpr int kBoundMs = 30000;

// Collects the texts of the tray menu's entries that are visible and not separators, in menu
// order. Comparing this list before and after the player exists shows which entries the player
// adds.
QStringList VisibleTray(const TMainForm& frame) {
  QStringList entries;
  for (QAction* entry : frame.TrayMenu()->actions())
    if (entry->isVisible() && !entry->isSeparator()) entries << entry->text();
  return entries;
}

// Another desktop player, as a process of its own on the test's bus.
class OtherPlayer {
 public:
  bool Start(const QString& status) {
    test::DieWithParent(process_);
    process_.start(QCoreApplication::applicationDirPath() + "/fake-mpris-player",
                   {"vlc", status, "Aquarela", "Ana", "185"});
    // Returns true only when the helper prints "ready" as its first line within 20 seconds. A
    // crash, a slow start or any other first line gives false. The helper's arguments are a player
    // name, the playback status the caller picks, a title, an artist and a length in seconds.
    return process_.waitForReadyRead(20000) && process_.readLine().trimmed() == "ready";
  }
  ~OtherPlayer() {
    // Killed and reaped here, so the player is gone before the next test or frame looks at the
    // bus.
    process_.kill();
    process_.waitForFinished();
  }

 private:
  QProcess process_;
};

class PlayerFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bus_.Start()) << bus_.Error().toStdString(); }
  test::ScopedHome home_;
  test::SessionBus bus_;
};

TEST_F(PlayerFrameTest, PlayerOpensOnceAndTheTrayOffersItsButtonsWhileItExists) {
  TMainForm frame;
  const QStringList without = VisibleTray(frame);
  EXPECT_FALSE(frame.Player().open);
  frame.Actions().player->trigger();
  TfPlayer* player = frame.MediaPlayer();
  ASSERT_TRUE(player);
  EXPECT_TRUE(frame.Player().open);
  EXPECT_EQ(player->Source(), PlayerSource::Local);
  EXPECT_TRUE(player->Pages()->isTabVisible(int(PlayerSource::Room)));
  // Entry 0 is skipped, and the four player controls must follow it directly. They disappear again
  // once the player closes, as the check at the end shows.
  EXPECT_EQ(VisibleTray(frame).mid(1, 4),
            (QStringList{"Parar", "Anterior", "Reproduzir / Pausar", "Próxima"}));
  frame.Actions().player->trigger();  // brought to the front, not made again
  EXPECT_EQ(frame.MediaPlayer(), player);
  player->close();
  // Closing does not clear the frame's pointer at once. The test waits for MediaPlayer() to become
  // null before checking the open flag and the tray.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.MediaPlayer(); }, kBoundMs));
  EXPECT_FALSE(frame.Player().open);
  EXPECT_EQ(VisibleTray(frame), without);
}

TEST_F(PlayerFrameTest, TheBossKeyPausesThePlayer) {
  test::SoundServer sound;
  ASSERT_TRUE(sound.Start()) << sound.Error().toStdString();
  test::LocalChatService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  SetLocalService(service.Host(), service.Base());
  TMainForm frame;
  frame.show();
  TfPlayer* player = frame.OpenPlayer(PlayerSource::Room);
  player->AddRoomMusic("Rock", "ana",
                       QStringLiteral("http://%1:%2/midi/aquarela.mid").arg(service.Host()).arg(service.Port("web")),
                       "Todos");
  // A position above zero shows that the MIDI from the local service is really playing. On
  // timeout, the player's status line is printed to explain why.
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->Engine().PositionMs() > 0; }, kBoundMs)) << player->StatusLine().toStdString();
  // The first toggle hides the frame and must pause the player. The second toggle shows the frame
  // again.
  frame.ToggleBoss();
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->Engine().CurrentState() == PlayerEngine::State::Paused; }, kBoundMs));
  frame.ToggleBoss();
  EXPECT_EQ(player->Engine().CurrentState(), PlayerEngine::State::Paused);  // showing again does not resume
  SetLocalService(QString(), 0);
}

TEST_F(PlayerFrameTest, AnotherPlayerIsPolledOnlyWhenItWasThereAtTheStart) {
  {
    TMainForm frame;
    EXPECT_FALSE(frame.WinampPolling());
    OtherPlayer late;
    ASSERT_TRUE(late.Start("Playing"));
    EXPECT_FALSE(frame.WinampPolling());  // started after the frame: not polled until a restart
  }
  OtherPlayer early;
  ASSERT_TRUE(early.Start("Playing"));
  TMainForm frame;
  EXPECT_TRUE(frame.WinampPolling());
  // The song comes back as "artist - title". The arguments "Aquarela" and "Ana" give "Ana -
  // Aquarela", and 185 becomes lengthSeconds.
  const auto song = MprisWatcher::FirstPlaying();
  ASSERT_TRUE(song);
  EXPECT_EQ(song->title, QStringLiteral("Ana - Aquarela"));
  EXPECT_EQ(song->lengthSeconds, 185);
  // The program's own player is never taken for another one.
  TfPlayer* own = frame.OpenPlayer();
  // The bus names are joined with spaces so one search covers all of them. The whole list is
  // printed if the check fails.
  EXPECT_FALSE(MprisWatcher::Players().join(u' ').contains(QStringLiteral("zumbio"))) << MprisWatcher::Players().join(u' ').toStdString();
  own->close();
}

TEST_F(PlayerFrameTest, APausedOtherPlayerIsNotPlaying) {
  OtherPlayer paused;
  ASSERT_TRUE(paused.Start("Paused"));
  // A paused player is still listed, as exactly one name, yet FirstPlaying() finds nothing.
  EXPECT_EQ(MprisWatcher::Players(), QStringList{"org.mpris.MediaPlayer2.vlc"});
  EXPECT_FALSE(MprisWatcher::FirstPlaying());
}

}  // namespace
}  // namespace zumbio
