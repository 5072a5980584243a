// End-to-end benchmark of the room window against the local chat service:
//   zumbio-room-bench latency RATE COUNT   two clients in one room, a bot
//       sending RATE messages per second; the time from the bot's send to
//       the entry being in the receiving body (p50, p99).
//   zumbio-room-bench memory ROOMS ENTRIES ROOMS room windows in one room,
//       ENTRIES messages each; the memory of the client (the program and
//       its web engine processes, not the local chat service).
//   zumbio-room-bench hidden ROOMS ENTRIES   one room in front with ENTRIES
//       entries, then ROOMS more behind it (another room of the service,
//       ENTRIES each); what each room behind adds to the memory once it has
//       rested, and the CPU time per message it then takes.
//   zumbio-room-bench day HOURS   one room over HOURS hours at 2 messages per
//       second, the service's virtual clock running at full speed; the
//       memory after every hour (stops early past ZUMBIO_BENCH_DAY_LIMIT_S
//       seconds, default 3600, or ZUMBIO_BENCH_DAY_CAP_MIB, default 4096).
//   zumbio-room-bench side ROOMS ENTRIES   ROOMS room windows in one room for
//       bench/browser/anchor, which sends the messages and measures: prints
//       the service's ports, "ready" once the rooms are in, the latencies
//       once ENTRIES messages are in every body, then waits for its input to
//       close.
// Run under a display (bench/room/run starts a virtual one).
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <unistd.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/TXMLConfig.h"
#include "body/BodyView.h"
#include "common/LocalChatService.h"
#include "frame/TMainForm.h"
#include "room/TfCenter2.h"
#include "unit/room/ServiceEntry.h"

namespace zumbio {
namespace {

constexpr int kRoom = 554712;        // a quiet UOL room of the shipped rooms file
constexpr int kHiddenRoom = 554714;  // another, for the rooms behind (40 places)
constexpr int kSideRoom = 554710;    // room of the side-by-side run: 40 places, for 15 windows and 15 tabs

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

// A room window that notes, for every entry it writes, when the message was
// sent (the bot puts the time in the text after "tempo="), and measures when
// the write is in.
class TimedRoom : public TfCenter2 {
 public:
  TimedRoom(FrameServices& frame, ServerKind kind) : TfCenter2(frame, kind) {
    QObject::connect(wbBody, &BodyView::Written, [this](int count) {
      const qint64 now = Now();
      for (int i = 0; i < count && !sent_.empty(); ++i) {
        if (sent_.front() > 0) latencies.push_back(now - sent_.front());
        sent_.pop_front();
      }
    });
  }
  void AppendEntry(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe) override {
    const qsizetype at = entry.indexOf(QStringLiteral("tempo="));
    sent_.push_back(at >= 0 ? entry.mid(at + 6, 13).toLongLong() : -1);
    if (sent_.back() > 0) received.push_back(Now() - sent_.back());
    ++entries;
    TfCenter2::AppendEntry(entry, notPersonal, isEntryOrExit, fromMe);
  }
  std::vector<qint64> latencies;
  std::vector<qint64> received;  // send to the rendered entry's arrival in the window
  qint64 entries = 0;            // entries the room took, shown or not

 private:
  std::deque<qint64> sent_;
};

// Runs the program's own event loop (not a polling loop that sleeps between
// rounds, which would delay the web engine's messages) until done() holds.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  check.start(5);
  if (!done()) loop.exec();
  return done();
}

template <typename Room>
Room* OpenRoom(TMainForm& frame, test::LocalChatService& service, const QString& nick, int nodeId = kRoom) {
  const auto opening = test::EnterUpToRoomPage(service, 0, nodeId, nick);
  if (!opening) return nullptr;
  auto* room = new Room(frame, ServerKind::Uol);
  frame.AddChild(room);
  room->Open(*opening);
  return WaitFor([&] { return room->Session().Joined && room->wbBody->Idle(); }, 30000) ? room : nullptr;
}

// The bot: RATE messages per second for COUNT messages, on its own thread.
QThread* StartBot(int port, int rate, int count, int nodeId = kRoom) {
  return QThread::create([port, rate, count, nodeId] {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
      const qint64 due = qint64(i) * 1000 / rate;
      while (clock.elapsed() < due) QThread::usleep(200);
      const QByteArray body = "nick=robo&type=message&text=mensagem+" + QByteArray::number(i) +
                              "+de+teste+tempo%3D" + QByteArray::number(Now());
      test::RawPost(port, "/inject?nodeid=" + QByteArray::number(nodeId), body);
    }
  });
}

// Memory of this process and every process below it, in KiB: the resident
// sum (shared libraries counted once per process) and the proportional set
// size (shared pages split between the processes that map them).
struct MemoryKiB {
  qint64 resident = 0;
  qint64 proportional = 0;
  qint64 cpuTicks = 0;  // user and system time of the live processes
};

qint64 FieldKiB(const QString& path, const QByteArray& field) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

// The local chat service is a child of this process too; it is not the client.
qint64 gServicePid = 0;

// utime and stime of /proc/PID/stat (fields 14 and 15; the name before them may hold blanks).
qint64 CpuTicks(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray stat = file.readAll();
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
}

MemoryKiB MemoryOf(qint64 pid) {
  MemoryKiB total{FieldKiB(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:"),
                  FieldKiB(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:"), CpuTicks(pid)};
  for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().split(' '))
      if (!child.trimmed().isEmpty() && child.trimmed().toLongLong() != gServicePid) {
        const MemoryKiB below = MemoryOf(child.trimmed().toLongLong());
        total.resident += below.resident;
        total.proportional += below.proportional;
        total.cpuTicks += below.cpuTicks;
      }
  }
  return total;
}

// The web engine's processes below this one.
int WebEngineProcesses(qint64 pid) {
  int count = 0;
  for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().split(' ')) {
      if (child.trimmed().isEmpty()) continue;
      QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child.trimmed())));
      if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QtWebEngine")) ++count;
      count += WebEngineProcesses(child.trimmed().toLongLong());
    }
  }
  return count;
}

MemoryKiB ClientUsage() { return MemoryOf(QCoreApplication::applicationPid()); }

double CpuMs(qint64 ticks) { return double(ticks) * 1000.0 / double(sysconf(_SC_CLK_TCK)); }

QString MemoryText() {
  const MemoryKiB m = ClientUsage();
  return QStringLiteral("resident %1 MiB, proportional %2 MiB").arg(m.resident / 1024).arg(m.proportional / 1024);
}

int Latency(TMainForm& frame, test::LocalChatService& service, int rate, int count) {
  auto* receiver = OpenRoom<TimedRoom>(frame, service, QStringLiteral("recebe"));
  auto* other = qEnvironmentVariableIsSet("ZUMBIO_BENCH_ALONE") ? receiver
                                                                : OpenRoom<TfCenter2>(frame, service, QStringLiteral("outra"));
  if (!receiver || !other) return std::fprintf(stderr, "could not enter the room\n"), 1;
  // Both bodies have loaded their documents (the web engine's first start takes a while).
  WaitFor([&] { return receiver->wbBody->Idle() && other->wbBody->Idle(); }, 30000);
  QTest::qWait(500);
  receiver->latencies.clear();
  QThread* bot = StartBot(service.Port("control"), rate, count);
  bot->start();
  const bool all = WaitFor([&] { return bot->isFinished() && int(receiver->latencies.size()) >= count; },
                           count * 1000 / rate + 30000);
  bot->wait();
  delete bot;
  std::vector<qint64> l = receiver->latencies;
  if (qEnvironmentVariableIsSet("ZUMBIO_BENCH_TRACE"))
    for (size_t i = 0; i < l.size(); i += std::max<size_t>(1, l.size() / 20))
      std::printf("#%zu %lld (dispatched after %lld)\n", i, l[i], receiver->received[i]);
  if (l.empty()) return std::fprintf(stderr, "no entry arrived\n"), 1;
  std::sort(l.begin(), l.end());
  const auto at = [&l](double p) { return l[std::min(l.size() - 1, size_t(p * double(l.size())))]; };
  std::printf("%d msg/s: %zu of %d entries in the body; send to body p50 %lld ms, p99 %lld ms, max %lld ms%s\n",
              rate, l.size(), count, at(0.50), at(0.99), l.back(), all ? "" : " (not all arrived)");
  return 0;
}

int Memory(TMainForm& frame, test::LocalChatService& service, int rooms, int entries) {
  QTest::qWait(2000);  // the program settles, as it would when idle
  std::printf("memory with no room: %s (web engine processes: %d)\n", qPrintable(MemoryText()),
              WebEngineProcesses(QCoreApplication::applicationPid()));
  QList<TfCenter2*> open;
  for (int i = 0; i < rooms; ++i) {
    TfCenter2* room = OpenRoom<TfCenter2>(frame, service, QStringLiteral("sala%1").arg(i));
    if (!room) return std::fprintf(stderr, "could not enter room %d\n", i), 1;
    open << room;
  }
  QThread* bot = StartBot(service.Port("control"), 200, entries);
  bot->start();
  const bool all = WaitFor([&] {
    return bot->isFinished() && std::all_of(open.begin(), open.end(), [&](TfCenter2* r) {
             return r->BodyEntryCount() >= entries && r->wbBody->Idle();
           });
  }, entries * 20 + 120000);
  bot->wait();
  delete bot;
  QTest::qWait(1000);
  std::printf("%d room window(s), %d entries each%s: %s (program and web engine processes)\n", rooms, entries,
              all ? "" : " (not all arrived)", qPrintable(MemoryText()));
  return 0;
}


// Waits until every room took `entries` entries and has written them, within ms.
bool AllTook(const QList<TimedRoom*>& rooms, qint64 entries, int ms) {
  return WaitFor([&] {
    return std::all_of(rooms.begin(), rooms.end(),
                       [&](TimedRoom* r) { return r->entries >= entries && r->wbBody->Idle(); });
  }, ms);
}

int Hidden(TMainForm& frame, test::LocalChatService& service, int rooms, int entries) {
  QTest::qWait(2000);
  auto* front = OpenRoom<TimedRoom>(frame, service, QStringLiteral("frente"));
  if (!front) return std::fprintf(stderr, "could not enter the room in front\n"), 1;
  MemoryKiB before = ClientUsage();
  QThread* bot = StartBot(service.Port("control"), 200, entries);
  bot->start();
  const bool all = AllTook({front}, entries, entries * 20 + 120000);
  bot->wait();
  delete bot;
  QTest::qWait(1000);
  const MemoryKiB one = ClientUsage();
  std::printf("a room in front, %d entries%s: %s; CPU %.2f ms per message\n", entries, all ? "" : " (not all arrived)",
              qPrintable(MemoryText()), CpuMs(one.cpuTicks - before.cpuTicks) / entries);

  QList<TimedRoom*> behind;
  for (int i = 0; i < rooms; ++i) {
    auto* room = OpenRoom<TimedRoom>(frame, service, QStringLiteral("atras%1").arg(i), kHiddenRoom);
    if (!room) return std::fprintf(stderr, "could not enter room %d\n", i), 1;
    behind << room;
  }
  bot = StartBot(service.Port("control"), 200, entries, kHiddenRoom);
  bot->start();
  AllTook(behind, entries, entries * 20 + 120000);
  bot->wait();
  delete bot;
  // The room in front, maximised, covers the others wholly.
  auto* sub = qobject_cast<QMdiSubWindow*>(front->parentWidget());
  if (sub) {
    frame.Workspace()->setActiveSubWindow(sub);
    sub->showMaximized();
  }
  const int restS = qEnvironmentVariableIsSet("ZUMBIO_BENCH_REST_S") ? qEnvironmentVariableIntValue("ZUMBIO_BENCH_REST_S") : 70;
  QTest::qWait(restS * 1000);  // rooms out of sight give their page up after a while
  const MemoryKiB rested = ClientUsage();
  std::printf("%d room(s) behind it, %d entries each, after %d s: %s; each room behind %.1f MiB proportional\n", rooms,
              entries, restS, qPrintable(MemoryText()), double(rested.proportional - one.proportional) / 1024.0 / rooms);

  bot = StartBot(service.Port("control"), 200, entries, kHiddenRoom);
  const MemoryKiB start = ClientUsage();
  bot->start();
  const bool more = WaitFor([&] {
    return std::all_of(behind.begin(), behind.end(), [&](TimedRoom* r) { return r->entries >= 2 * entries; });
  }, entries * 20 + 120000);
  bot->wait();
  delete bot;
  QTest::qWait(1000);
  const MemoryKiB end = ClientUsage();
  std::printf("%d more messages to the rooms behind%s: CPU %.3f ms per message per room behind; %s\n", entries,
              more ? "" : " (not all arrived)", CpuMs(end.cpuTicks - start.cpuTicks) / (double(entries) * rooms),
              qPrintable(MemoryText()));
  return 0;
}

// POSTs a request to the service's control port; false when it did not answer 200.
bool Control(test::LocalChatService& service, const QByteArray& target) {
  return test::RawPost(service.Port("control"), target, {}).status == 200;
}

int Day(TMainForm& frame, test::LocalChatService& service, int hours) {
  constexpr int kPerHour = 2 * 3600;  // 2 messages a second
  auto* room = OpenRoom<TimedRoom>(frame, service, QStringLiteral("diaria"));
  if (!room) return std::fprintf(stderr, "could not enter the room\n"), 1;
  const int limitS = qEnvironmentVariableIsSet("ZUMBIO_BENCH_DAY_LIMIT_S")
                         ? qEnvironmentVariableIntValue("ZUMBIO_BENCH_DAY_LIMIT_S") : 3600;
  // A client whose memory grows without bound would take the machine with it.
  const int capMiB = qEnvironmentVariableIsSet("ZUMBIO_BENCH_DAY_CAP_MIB")
                         ? qEnvironmentVariableIntValue("ZUMBIO_BENCH_DAY_CAP_MIB") : 4096;
  QElapsedTimer clock;
  clock.start();
  std::vector<double> curve;
  for (int hour = 0; hour < hours; ++hour) {
    const qint64 left = qint64(limitS) * 1000 - clock.elapsed();
    if (left <= 0) {
      std::printf("day: stopped after %d hour(s), past the limit of %d s\n", hour, limitS);
      break;
    }
    const QByteArray order = "/burst?nodeid=" + QByteArray::number(kRoom) + "&count=" + QByteArray::number(kPerHour) +
                             "&step=500&start=" + QByteArray::number(hour * 3600);
    if (!Control(service, order)) return std::fprintf(stderr, "the service took no burst\n"), 1;
    const qint64 took = clock.elapsed();
    if (!AllTook({room}, qint64(hour + 1) * kPerHour, int(left))) {
      std::printf("day: hour %d not in after %d s (%lld entries)\n", hour + 1, limitS, room->entries);
      break;
    }
    const MemoryKiB m = ClientUsage();
    curve.push_back(double(m.proportional) / 1024.0);
    std::printf("day: hour %d, %lld entries, resident %lld MiB, proportional %lld MiB (%.0f s)\n", hour + 1,
                room->entries, m.resident / 1024, m.proportional / 1024, double(clock.elapsed() - took) / 1000.0);
    std::fflush(stdout);
    if (curve.back() > capMiB) {
      std::printf("day: stopped after %d hour(s), past the cap of %d MiB\n", hour + 1, capMiB);
      break;
    }
  }
  if (curve.size() >= 2) {
    const double growth = (curve.back() - curve.front()) / double(curve.size() - 1);
    std::printf("day summary: %zu hour(s); proportional after hour 1 %.0f MiB, peak %.0f MiB, last %.0f MiB; "
                "after the first hour %+.1f MiB per hour\n",
                curve.size(), curve.front(), *std::max_element(curve.begin(), curve.end()), curve.back(), growth);
  }
  return 0;
}

int Side(TMainForm& frame, test::LocalChatService& service, int rooms, int entries) {
  std::printf("service control=%d stream=%d uol=%d pid=%lld room=%d\n", service.Port("control"),
              service.Port("stream"), service.Port("uol"), service.ProcessId(), kSideRoom);
  QList<TimedRoom*> open;
  for (int i = 0; i < rooms; ++i) {
    auto* room = OpenRoom<TimedRoom>(frame, service, QStringLiteral("cliente%1").arg(i), kSideRoom);
    if (!room) return std::fprintf(stderr, "could not enter room %d\n", i), 1;
    open << room;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  const int limitS = qEnvironmentVariableIsSet("ZUMBIO_BENCH_SIDE_LIMIT_S")
                         ? qEnvironmentVariableIntValue("ZUMBIO_BENCH_SIDE_LIMIT_S") : 600;
  const bool all = WaitFor([&] {
    return std::all_of(open.begin(), open.end(), [&](TimedRoom* r) {
      return int(r->latencies.size()) >= entries && r->wbBody->Idle();
    });
  }, limitS * 1000);
  std::vector<qint64> l;
  for (TimedRoom* r : open) l.insert(l.end(), r->latencies.begin(), r->latencies.end());
  std::sort(l.begin(), l.end());
  const auto at = [&l](double p) { return l.empty() ? -1 : l[std::min(l.size() - 1, size_t(p * double(l.size())))]; };
  std::printf("done %zu entries%s; send to body p50 %lld ms, p99 %lld ms\n", l.size(), all ? "" : " (not all arrived)",
              at(0.5), at(0.99));
  std::fflush(stdout);
  // Stays, idle, while the driver measures; it closes the input when done.
  bool closed = false;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) closed = true;
  });
  WaitFor([&] { return closed; }, 600000);
  return 0;
}

}  // namespace
}  // namespace zumbio

int main(int argc, char** argv) {
  using namespace zumbio;
  BodyView::ChooseRendering();  // as the program does
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QStringList modes{"latency", "memory", "hidden", "day", "side"};
  if (args.size() < 3 || !modes.contains(args[1]) || args.size() != (args[1] == "day" ? 3 : 4)) {
    std::fprintf(stderr, "usage: zumbio-room-bench latency RATE COUNT | memory ROOMS ENTRIES | hidden ROOMS ENTRIES"
                         " | day HOURS | side ROOMS ENTRIES\n");
    return 2;
  }
  QTemporaryDir home;
  qputenv("ZUMBIO_HOME", home.path().toUtf8());
  Folders::EnsureAll();
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::FazerPropaganda, false);
    cfg.Write(Keys::Sala::Maximizar, false);
    cfg.Write(Keys::HTML::LimparBody, false);
    cfg.Write(Keys::Sala::IgnorarFlood, false);  // the bot would be ignored as a flooder
  }
  test::LocalChatService service;
  if (!service.Start()) return std::fprintf(stderr, "%s\n", qPrintable(service.Error())), 1;
  gServicePid = service.ProcessId();
  SetLocalService(service.Host(), service.Base());
  TMainForm frame;
  frame.show();
  if (args[1] == "latency") return Latency(frame, service, args[2].toInt(), args[3].toInt());
  if (args[1] == "memory") return Memory(frame, service, args[2].toInt(), args[3].toInt());
  if (args[1] == "hidden") return Hidden(frame, service, args[2].toInt(), args[3].toInt());
  if (args[1] == "day") return Day(frame, service, args[2].toInt());
  return Side(frame, service, args[2].toInt(), args[3].toInt());
}
