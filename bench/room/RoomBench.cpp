// End-to-end benchmark of the room window against the local chat service:
//   zumbio-room-bench latency RATE COUNT   two clients in one room, a bot
//       sending RATE messages per second; the time from the bot's send to
//       the entry being in the receiving body (p50, p99).
//   zumbio-room-bench memory ROOMS ENTRIES ROOMS room windows in one room,
//       ENTRIES messages each; the memory of the client (the program and
//       its web engine processes, not the local chat service).
// Run under a display (bench/room/run starts a virtual one).
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>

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

constexpr int kRoom = 554712;  // a quiet UOL room of the shipped rooms file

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
    TfCenter2::AppendEntry(entry, notPersonal, isEntryOrExit, fromMe);
  }
  std::vector<qint64> latencies;
  std::vector<qint64> received;  // send to the rendered entry's arrival in the window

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
Room* OpenRoom(TMainForm& frame, test::LocalChatService& service, const QString& nick) {
  const auto opening = test::EnterUpToRoomPage(service, 0, kRoom, nick);
  if (!opening) return nullptr;
  auto* room = new Room(frame, ServerKind::Uol);
  frame.AddChild(room);
  room->Open(*opening);
  return WaitFor([&] { return room->Session().Joined && room->wbBody->Idle(); }, 30000) ? room : nullptr;
}

// The bot: RATE messages per second for COUNT messages, on its own thread.
QThread* StartBot(int port, int rate, int count) {
  return QThread::create([port, rate, count] {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
      const qint64 due = qint64(i) * 1000 / rate;
      while (clock.elapsed() < due) QThread::usleep(200);
      const QByteArray body = "nick=robo&type=message&text=mensagem+" + QByteArray::number(i) +
                              "+de+teste+tempo%3D" + QByteArray::number(Now());
      test::RawPost(port, "/inject?nodeid=" + QByteArray::number(kRoom), body);
    }
  });
}

// Memory of this process and every process below it, in KiB: the resident
// sum (shared libraries counted once per process) and the proportional set
// size (shared pages split between the processes that map them).
struct MemoryKiB {
  qint64 resident = 0;
  qint64 proportional = 0;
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

MemoryKiB MemoryOf(qint64 pid) {
  MemoryKiB total{FieldKiB(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:"),
                  FieldKiB(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:")};
  for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().split(' '))
      if (!child.trimmed().isEmpty() && child.trimmed().toLongLong() != gServicePid) {
        const MemoryKiB below = MemoryOf(child.trimmed().toLongLong());
        total.resident += below.resident;
        total.proportional += below.proportional;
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

QString MemoryText() {
  const MemoryKiB m = MemoryOf(QCoreApplication::applicationPid());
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

}  // namespace
}  // namespace zumbio

int main(int argc, char** argv) {
  using namespace zumbio;
  BodyView::ChooseRendering();  // as the program does
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 || (args[1] != "latency" && args[1] != "memory")) {
    std::fprintf(stderr, "usage: zumbio-room-bench latency RATE COUNT | memory ROOMS ENTRIES\n");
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
  return args[1] == "latency" ? Latency(frame, service, args[2].toInt(), args[3].toInt())
                              : Memory(frame, service, args[2].toInt(), args[3].toInt());
}
