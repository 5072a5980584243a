// The media player's benchmark against the local chat service, through a
// real sound server with a null output (PulseAudio, started here):
//
//   zumbio-player-bench latency [LINKS]   from a MIDI link handed to the player
//                                         (AddRoomMusic and "Próxima") to audio
//                                         running (the position advancing): p50, p99
//   zumbio-player-bench memory            proportional set size that the player
//                                         window adds to the program, playing
//
// It needs a display (run it under xvfb-run, as bench/media/run does).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "common/DesktopServices.h"
#include "common/LocalChatService.h"
#include "media/MidiSoundfont.h"
#include "media/PlayerEngine.h"
#include "media/TfPlayer.h"

using namespace zumbio;

namespace {

constexpr int kBoundMs = 30000;
const char* const kSongs[] = {"aquarela", "asa_branca", "evidencias", "garota_de_ipanema", "tempo_perdido"};

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const double rank = p * double(values.size() - 1);
  const size_t low = size_t(rank);
  const size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (rank - double(low));
}

// The process's proportional set size in kB (shared pages counted by share).
long Pss() {
  QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
  if (!rollup.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : rollup.readAll().split('\n'))
    if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').first().toLong();
  return -1;
}

int Latency(const test::LocalChatService& service, int links) {
  auto* player = new TfPlayer(nullptr, PlayerSource::Room, false);
  player->show();
  std::vector<double> times;
  for (int i = 0; i < links; ++i) {
    // Distinct addresses: a link is taken once per run.
    const QString link = QStringLiteral("http://%1:%2/midi/%3.mid?n=%4")
                             .arg(service.Host())
                             .arg(service.Port("web"))
                             .arg(QString::fromLatin1(kSongs[i % 5]))
                             .arg(i);
    QElapsedTimer clock;
    clock.start();
    player->AddRoomMusic(QStringLiteral("Bench"), QStringLiteral("bot"), link, QStringLiteral("Todos"));
    if (i > 0) player->Next();
    const bool running = QTest::qWaitFor(
        [&] {
          return player->Engine().Address() == link && player->Engine().CurrentState() == PlayerEngine::State::Playing &&
                 player->Engine().PositionMs() > 0;
        },
        kBoundMs);
    if (!running) {
      std::fprintf(stderr, "link %d did not start within %d ms: %s\n", i, kBoundMs, qPrintable(player->StatusLine()));
      return 1;
    }
    times.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  std::printf("player latency (link handed over -> position advancing), %d links: p50 %.0f ms, p99 %.0f ms, max %.0f ms\n",
              links, Percentile(times, 0.5), Percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
  player->close();
  return 0;
}

int Memory(const test::LocalChatService& service) {
  // In chat mode the web engine runs already (connector, rooms): the player
  // adds its lyrics view, not the engine.
  QWebEngineView room;
  room.setHtml(QStringLiteral("<p>sala</p>"));
  room.show();
  if (!QTest::qWaitFor([&] { return room.page()->contentsSize().height() > 0; }, kBoundMs))
    std::fprintf(stderr, "the web view did not show its page within %d ms\n", kBoundMs);
  QTest::qWait(500);  // the engine's start-up allocations settle
  const long before = Pss();
  auto* player = new TfPlayer(nullptr, PlayerSource::Room, false);
  player->show();
  const QString link = QStringLiteral("http://%1:%2/midi/aquarela.mid").arg(service.Host()).arg(service.Port("web"));
  player->AddRoomMusic(QStringLiteral("Bench"), QStringLiteral("bot"), link, QStringLiteral("Todos"));
  if (!QTest::qWaitFor([&] { return player->Engine().PositionMs() > 1000; }, kBoundMs)) {
    std::fprintf(stderr, "the song did not play within %d ms: %s\n", kBoundMs, qPrintable(player->StatusLine()));
    return 1;
  }
  const long playing = Pss();
  std::printf("player window memory: %ld kB PSS before, %ld kB playing a MIDI link: the player adds %.1f MB\n", before,
              playing, double(playing - before) / 1024.0);
  player->close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  QTemporaryDir home;
  qputenv("ZUMBIO_HOME", home.path().toUtf8());
  test::SoundServer sound;
  if (!sound.Start()) {
    std::fprintf(stderr, "%s\n", qPrintable(sound.Error()));
    return 1;
  }
  test::SessionBus bus;
  if (!bus.Start()) {
    std::fprintf(stderr, "%s\n", qPrintable(bus.Error()));
    return 1;
  }
  PreferLightSoundfont(Folders::Runtime());  // as the program does
  QApplication app(argc, argv);
  test::LocalChatService service;
  if (!service.Start()) {
    std::fprintf(stderr, "%s\n", qPrintable(service.Error()));
    return 1;
  }
  SetLocalService(service.Host(), service.Base());
  const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("latency");
  if (mode == QStringLiteral("memory")) return Memory(service);
  return Latency(service, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 20);
}
