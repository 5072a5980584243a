// The media player with a room of the local chat service, as a user meets
// it: somebody posts MIDI links, the player opens on "Na Sala..." and plays
// them one after the other through a sound server with a null output; a
// now-playing plug-in's message through the socket reaches the room whose
// item of that source is checked.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/DesktopServices.h"
#include "media/PlayerEngine.h"
#include "media/TfPlayer.h"
#include "room/RoomTexts.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kMidiRoom = 554750, kPluginRoom = 554720;
constexpr int kPlayBoundMs = 60000;

class PlayerE2e : public test::ChatE2e {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.Start()) << bus_.Error().toStdString();
    ASSERT_TRUE(sound_.Start()) << sound_.Error().toStdString();
    // The plug-in's socket of this test's frame, apart from other tests' frames.
    ASSERT_TRUE(QDir().mkpath(runtime_.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    ChatE2e::SetUp();
  }

  QString Midi(const char* name) const {
    return QStringLiteral("http://%1:%2/midi/%3").arg(Service().Host()).arg(Service().Port("web")).arg(name);
  }
  void Post(int node, const QString& nick, const QString& text, const QString& midi) {
    Service().Control("POST", "/inject?nodeid=" + Node(node),
                      "nick=" + QUrl::toPercentEncoding(nick) + "&type=message&to=Todos&text=" +
                          QUrl::toPercentEncoding(text) + "&midi=" + QUrl::toPercentEncoding(midi));
  }
  static bool Plays(const TfPlayer& player, const QString& address) {
    return QTest::qWaitFor([&] {
      return player.Engine().Address() == address && player.Engine().CurrentState() == PlayerEngine::State::Playing &&
             player.Engine().PositionMs() > 0;
    }, kPlayBoundMs);
  }
  // What the user's rooms sent to the service (the "me" field of each send).
  QStringList Sent(int node) const {
    QStringList texts;
    for (const auto& record : Service().Control("GET", "/received?nodeid=" + Node(node)).array())
      if (record.toObject()["type"].toString() == "send") texts << record.toObject()["me"].toString();
    return texts;
  }

  test::SessionBus bus_;
  test::SoundServer sound_;
  QTemporaryDir runtime_;
};

TEST_F(PlayerE2e, MidiLinksOfARoomOpenThePlayerAndPlayOneAfterTheOther) {
  TfCenter2* ana = Enter(ServerKind::Uol, kMidiRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  QTest::mouseClick(ana->fsbMid, Qt::LeftButton);  // "Permitir midi": links go to the player by themselves
  ASSERT_TRUE(ana->fsbMid->isChecked());

  Post(kMidiRoom, "dj", "primeira", Midi("aquarela.mid"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Frame().MediaPlayer() != nullptr; }, test::kWaitMs));
  TfPlayer& player = *Frame().MediaPlayer();
  EXPECT_EQ(player.Pages()->currentIndex(), int(PlayerSource::Room));
  ASSERT_TRUE(Plays(player, Midi("aquarela.mid"))) << player.StatusLine().toStdString();
  EXPECT_TRUE(ana->pControle->midiButtons->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return ana->pControle->fbPause->isVisible(); }, test::kWaitMs));

  Post(kMidiRoom, "dj", "segunda", Midi("asa_branca.mid"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.List(PlayerSource::Room)->topLevelItemCount() == 2; },
                              test::kWaitMs));
  const QTreeWidgetItem* second = player.List(PlayerSource::Room)->topLevelItem(1);
  EXPECT_EQ((QStringList{second->text(1), second->text(2), second->text(3)}),
            (QStringList{ana->windowTitle().trimmed(), "dj", "Todos"}));
  // The first song ends and the next one follows.
  ASSERT_TRUE(Plays(player, Midi("asa_branca.mid"))) << player.StatusLine().toStdString();

  // The room's "Próxima" on the last link changes nothing; its "Pause" pauses.
  QTest::mouseClick(ana->pControle->fbPause, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.Engine().CurrentState() == PlayerEngine::State::Paused; },
                              test::kWaitMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ana->pControle->fbPlay->isVisible(); }, test::kWaitMs));
}

TEST_F(PlayerE2e, APluginMessageReachesTheRoomsThatListenToThePlugin) {
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::WMP, true);  // rooms start with "Windows Media Player *" checked
  }
  TfCenter2* ana = Enter(ServerKind::Uol, kPluginRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  ASSERT_TRUE(ana->miWMP->isChecked());
  ASSERT_FALSE(ana->mniZmbPlayer->isChecked());

  // The built-in player's source is not checked in this room: its titles stay at home.
  Frame().RelayPlayerSong("Ana", "Aquarela", "03:05");

  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool",
             {"now-playing", QStringLiteral("$Tom Jobim - Águas de Março")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, test::kWaitMs));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(tool.readAllStandardOutput().trimmed(), "2006");

  const QString expected =
      NowPlayingHeading(NowPlayingSource::Plugin) + QStringLiteral(" &#9834; Tom Jobim - Águas de Março &#9835;");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sent(kPluginRoom).join('\n').contains(expected); }, test::kWaitMs))
      << Sent(kPluginRoom).join('\n').toStdString();
  EXPECT_FALSE(Sent(kPluginRoom).join('\n').contains("Aquarela"));
}

}  // namespace
}  // namespace zumbio
