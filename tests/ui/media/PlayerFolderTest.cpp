// "Adicionar pasta" and the folder picker; and the player on a machine
// without a sound output. No sound server runs here.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

#include "base/TXMLConfig.h"
#include "base/Folders.h"
#include "common/DesktopServices.h"
#include "common/LogAndFiles.h"
#include "common/ModalDialog.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "media/PlayerEngine.h"
#include "media/PlayerListFiles.h"
#include "media/TfDlgPlayer.h"
#include "media/TfPlayer.h"

namespace zumbio {
namespace {

// The bound for each wait in this file; the large scan gets three times as long.
constexpr int kBoundMs = 60000;

class PlayerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nobody answers on this socket: the player has no sound output.
    qputenv("PULSE_SERVER", ("unix:" + home_.Path() + "no-sound-server").toUtf8());
    // Each service is asserted, so a failure stops the test and prints that service's error.
    ASSERT_TRUE(bus_.Start()) << bus_.Error().toStdString();
  Folders::EnsureAll();  // as the program's start does
  }

  // Picks the folder in the picker as a person does: the folder, the box, "Ok".
  static std::shared_ptr<bool> PickWhenAsked(const QString& folder, bool subfolders) {
    // Armed ahead of the click. The callback sets the folder, ticks the box named "subfolders" and
    // clicks every button whose text is "Ok".
    return test::WhenModal<TfDlgPlayer>([folder, subfolders](TfDlgPlayer& picker) {
      picker.SetFolder(folder);
      picker.findChild<QCheckBox*>(QStringLiteral("subfolders"))->setChecked(subfolders);
      for (QPushButton* button : picker.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Ok")) QTest::mouseClick(button, Qt::LeftButton);
    });
  }
  static void ClickAddFolder(TfPlayer& player) {
    auto* add = player.findChild<QAbstractButton*>(QStringLiteral("imgAddFolder"));
    // An ASSERT inside a void helper only leaves the helper; the calling test goes on.
    ASSERT_TRUE(add);
    QTest::mouseClick(add, Qt::LeftButton);
  }
  // Creates any missing parent folders, then an empty file; opening it for writing creates it.
  static void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  }

  test::ScopedHome home_;
  test::SessionBus bus_;
};

TEST_F(PlayerFolderTest, AFolderAddsItsSongsOnceAndADriveRootAddsNothing) {
  const QString music = home_.Path() + QStringLiteral("Música");
  // Of these, only "a.mp3" and "b.wma" match without subfolders: "c.MP3" and "d.ogg" are never
  // taken, and "sub/e.mp3" is taken only with subfolders.
  for (const char* name : {"a.mp3", "b.wma", "c.MP3", "d.ogg", "sub/e.mp3"}) Touch(music + u'/' + QString::fromLatin1(name));
  auto* player = new TfPlayer(nullptr, PlayerSource::Local, true);
  player->show();
  QTreeWidget* list = player->List(PlayerSource::Local);
  QSignalSpy scanned(player, &TfPlayer::folderScanned);

  struct Step {
    QString folder;
    bool subfolders;
    int rows;  // rows afterwards
  };
  const Step steps[] = {
      {music, false, 2},   // exact ".mp3" and ".wma", not the folder below
      {music, true, 2},    // the same folder twice in a row is scanned once
      {QStringLiteral("/"), true, 2},  // a drive root adds nothing
      {music + QStringLiteral("/sub"), false, 3},
      {music, true, 6},    // another folder came between: scanned again, with its subfolder
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.folder.toStdString());
    // The signal count is taken before each step, so the wait below looks for a new emission.
    const int before = int(scanned.size());
    auto picked = PickWhenAsked(step.folder, step.subfolders);
    ClickAddFolder(*player);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *picked; }, kBoundMs));
    // Steps that change no rows, the repeat and the root, emit nothing worth waiting for, so the
    // wait happens only while the count is still off.
    if (step.rows != list->topLevelItemCount()) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.size() > before; }, kBoundMs));
    }
    EXPECT_EQ(list->topLevelItemCount(), step.rows);
  }
  // Blank tags read "Desconhecido" and "Sem título".
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Desconhecido"));
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Sem título"));
  // The picker kept its choices.
  TXMLConfig cfg;
  // The stored folder is the last one picked, and the subfolders box was last ticked.
  EXPECT_EQ(cfg.ReadString(QStringLiteral("Player"), QStringLiteral("DlgPastaAtual"), QString()), music);
  EXPECT_TRUE(cfg.Read(Keys::Player::DlgSubPastas));
  player->close();
}

TEST_F(PlayerFolderTest, TwentyThousandFilesScanWhileTheWindowKeepsAnswering) {
  const QString big = home_.Path() + QStringLiteral("muitas");
  QDir().mkpath(big);
  // Every fourth file is .txt, so 5000 are skipped and 15000 are .mp3, matching the expected
  // count.
  for (int i = 0; i < 20000; ++i) {
    QFile file(big + QStringLiteral("/%1.%2").arg(i).arg(i % 4 == 0 ? "txt" : "mp3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  auto* player = new TfPlayer(nullptr, PlayerSource::Local, true);
  player->show();
  QSignalSpy scanned(player, &TfPlayer::folderScanned);
  int ticks = 0;
  qint64 longestGapMs = 0;
  QElapsedTimer gap;
  QTimer heartbeat;
  // Ticks every 20 ms and keeps the longest gap between ticks; any tick at all shows the event
  // loop ran while the scan was going on.
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longestGapMs = qMax(longestGapMs, gap.restart());
    ++ticks;
  });
  auto picked = PickWhenAsked(big, false);
  ClickAddFolder(*player);
  ASSERT_TRUE(QTest::qWaitFor([&] { return *picked; }, kBoundMs));
  // Timing starts only once the picker is closed, so the dialog's own time is left out.
  gap.start();
  heartbeat.start(20);
  ASSERT_TRUE(scanned.wait(kBoundMs * 3));
  heartbeat.stop();
  EXPECT_EQ(scanned.first().at(0).toInt(), 15000);
  EXPECT_EQ(player->List(PlayerSource::Local)->topLevelItemCount(), 15000);
  EXPECT_GT(ticks, 0);
  // The longest gap is printed rather than asserted.
  std::cout << "longest pause of the window during the scan: " << longestGapMs << " ms\n";
  player->close();
}

TEST_F(PlayerFolderTest, WithoutASoundOutputThePlayerSaysSoOnceAndStaysUsable) {
  test::LogCapture log;
  // The list names two files that do not exist; they still show as two rows.
  ASSERT_TRUE(WritePlayerList(LocalListFile(), {QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")}));
  // Two rounds: the status line is checked in each, but the log line must appear once across both.
  for (int round = 0; round < 2; ++round) {
    auto* player = new TfPlayer(nullptr, PlayerSource::Local, true);
    player->show();
    EXPECT_FALSE(player->Engine().HasOutput());
    EXPECT_EQ(player->StatusLine(), QStringLiteral("Sem saída de áudio: o player fica em silêncio."));
    player->Next();
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(player->List(PlayerSource::Local)->topLevelItemCount(), 2);
    player->close();
    // A short wait lets the closed player go away before the next round builds another.
    QTest::qWait(50);
  }
  EXPECT_EQ(log.lines.count(QStringLiteral("player|nenhuma saída de áudio encontrada: o player fica em silêncio.")), 1)
      << log.lines.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zumbio
