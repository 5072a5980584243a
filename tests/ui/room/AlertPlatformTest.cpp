// The desktop pieces of the alerts: the sound player on a machine that may
// have no audio output, and the taskbar mark on the main frame.
#include <QFile>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "platform/SoundPlayer.h"
#include "platform/TaskbarMark.h"
#include "room/RoomAlerts.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

TEST(SoundPlayer, KeepsEveryRequestAndFailsQuietly) {
  test::LogCapture log;
  SoundPlayer player;
  QSignalSpy requested(&player, &SoundPlayer::Requested);
  const QString missing = "/nao/existe/som.mp3";
  const QStringList wanted{RoomAlerts::ProgramSoundPath("S07"), Folders::Program() + "som/bipbip.wav", missing,
                           missing, RoomAlerts::ProgramSoundPath("S07")};
  for (const QString& path : wanted) player.Play(path);
  EXPECT_EQ(player.History(), wanted);
  EXPECT_EQ(requested.count(), wanted.size());
  // A missing file is one log line however often it is asked for.
  EXPECT_EQ(log.lines.filter("som|arquivo de som não encontrado: " + missing).size(), 1);
  // Without an audio output: one line for the whole room's life.
  if (!SoundPlayer::AudioOutputExists()) {
    EXPECT_EQ(log.lines.filter("som|nenhuma saída de áudio").size(), 1) << log.lines.join('\n').toStdString();
  }
  for (int i = 0; i < SoundPlayer::kHistoryLength + 5; ++i) player.Play(QString());
  EXPECT_EQ(player.History().size(), SoundPlayer::kHistoryLength);
}

TEST(TaskbarMark, MarksTheFrameOnceAndGivesBackWhatItChanged) {
  test::ScopedHome home;
  TMainForm frame;
  const QString title = frame.windowTitle();
  auto* tray = frame.findChild<QSystemTrayIcon*>();
  ASSERT_NE(tray, nullptr);
  const qint64 before = tray->icon().cacheKey();
  TaskbarMark& mark = TaskbarMark::Of(&frame);
  EXPECT_EQ(&TaskbarMark::Of(&frame), &mark);
  const QIcon attention = TrayIcon(TrayPicture::Attention);
  mark.Mark(attention);
  mark.Mark(attention);
  EXPECT_TRUE(mark.Marked());
  EXPECT_EQ(frame.windowTitle(), "(*) " + title);
  EXPECT_EQ(tray->icon().cacheKey(), attention.cacheKey());
  EXPECT_EQ(tray->toolTip(), "Você recebeu mensagens");
  mark.Clear();
  EXPECT_FALSE(mark.Marked());
  EXPECT_EQ(frame.windowTitle(), title);
  EXPECT_EQ(tray->icon().cacheKey(), before);
  // A picture the frame set meanwhile (idle away) stays.
  mark.Mark(attention);
  const QIcon away = TrayIcon(TrayPicture::Away);
  tray->setIcon(away);
  mark.Clear();
  EXPECT_EQ(tray->icon().cacheKey(), away.cacheKey());
  EXPECT_EQ(frame.windowTitle(), title);
  // Unread messages are counted on whatever the tray shows, marked or not,
  // until none is left.
  const QString hint = tray->toolTip();
  mark.SetUnread(3);
  EXPECT_EQ(tray->toolTip(), "3 mensagens não lidas");
  EXPECT_NE(tray->icon().cacheKey(), away.cacheKey());
  mark.Mark(attention);
  EXPECT_EQ(tray->toolTip(), "3 mensagens não lidas");
  EXPECT_NE(tray->icon().cacheKey(), attention.cacheKey());
  mark.Clear();
  mark.SetUnread(1);
  EXPECT_EQ(tray->toolTip(), "1 mensagem não lida");
  mark.SetUnread(0);
  EXPECT_EQ(tray->icon().cacheKey(), away.cacheKey());
  EXPECT_EQ(tray->toolTip(), hint);
  EXPECT_EQ(frame.windowTitle(), title);
}

}  // namespace
}  // namespace zumbio
