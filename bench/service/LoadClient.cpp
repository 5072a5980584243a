// Load client of the local chat service: enters LISTENERS visitors over ROOMS
// rooms (one room gets BIG of them), keeps their streams open, sends RATE
// messages per second through the send endpoint for SECONDS seconds (half to
// the big room, half spread over the others) and measures, for every copy
// that arrives on a stream, the time from the send to its arrival.
//
//   zumbio-service-load --base PORT --rooms-from NODEID --rooms 50 --listeners 1000
//                       --big 100 --rate 200 --seconds 10
// Prints one line per figure; run by bench/service/run.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

QElapsedTimer g_clock;
int g_base = 0;

QByteArray Fetch(int port, const QByteArray& request) {
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", quint16(port));
  if (!socket.waitForConnected(10000)) return {};
  socket.write(request);
  QByteArray data;
  while (socket.waitForReadyRead(10000)) data += socket.readAll();
  return data;
}

QByteArray Post(const QByteArray& path, const QByteArray& body) {
  return "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

struct Listener {
  int room = 0;
  QByteArray sendToken;
  QTcpSocket* socket = nullptr;
  QByteArray buffer;
  bool joined = false;
};

struct Sent {
  qint64 atNs;
  bool big;
};

std::vector<double> g_all, g_big;
QHash<int, Sent> g_sent;

void OnChunk(const QByteArray& chunk) {
  const qsizetype at = chunk.indexOf("LAT");
  if (at < 0) return;
  const int seq = chunk.mid(at + 3, chunk.indexOf('Z', at) - at - 3).toInt();
  auto it = g_sent.constFind(seq);
  if (it == g_sent.constEnd()) return;
  const double ms = (g_clock.nsecsElapsed() - it->atNs) / 1e6;
  g_all.push_back(ms);
  if (it->big) g_big.push_back(ms);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  for (const char* name : {"base", "rooms-from", "rooms", "listeners", "big", "rate", "seconds"})
    parser.addOption(QCommandLineOption(name, name, "N"));
  parser.process(app);
  auto opt = [&parser](const char* name, int fallback) {
    return parser.isSet(name) ? parser.value(name).toInt() : fallback;
  };
  g_base = opt("base", 0);
  const int firstRoom = opt("rooms-from", 600000), rooms = opt("rooms", 50), total = opt("listeners", 1000);
  const int big = opt("big", 100), rate = opt("rate", 200), seconds = opt("seconds", 10);
  g_clock.start();

  // Entries: the big room first, the rest spread evenly.
  std::vector<Listener> listeners;
  const QRegularExpression keyLine(R"(<input name="key" type="hidden" value="([A-Za-z0-9]+)=">)");
  const QRegularExpression port(R"(:(\d+)/listen\.html\?)");
  int streamPort = 0;
  for (int i = 0; i < total; ++i) {
    const int room = i < big ? firstRoom : firstRoom + 1 + (i - big) % (rooms - 1);
    const QByteArray nodeId = QByteArray::number(room);
    const QByteArray page = Fetch(g_base, "GET /goroom.html?nodeid=" + nodeId + " HTTP/1.0\r\n\r\n");
    const QByteArray key = keyLine.match(QString::fromLatin1(page)).captured(1).toLatin1();
    const QByteArray body = "co=%23000000&key=" + key + "%3D&ni=carga" + QByteArray::number(i) +
                            "&corA=%23000000&ic=&ioc=n&x=0&y=0";
    const QByteArray answer = Fetch(g_base, Post("/goroom.html?nodeid=" + nodeId + "&mode=message", body));
    QByteArray token = answer.mid(answer.indexOf("ro=") + 3);
    token = token.left(token.indexOf(".sub")).replace("'", "");
    const QByteArray roomPage = Fetch(g_base, Post("/room.html?t=1", "ro=" + token));
    streamPort = port.match(QString::fromLatin1(roomPage)).captured(1).toInt();
    if (key.isEmpty() || token.isEmpty() || !streamPort) {
      std::fprintf(stderr, "entry %d failed\n", i);
      return 1;
    }
    Listener l;
    l.room = room;
    l.socket = new QTcpSocket(&app);
    l.socket->connectToHost("127.0.0.1", quint16(streamPort));
    l.socket->write("GET /listen.html?ro=" + token + " HTTP/1.0\r\nAccept: */*\r\n\r\n");
    listeners.push_back(std::move(l));
  }
  int joined = 0;
  for (size_t i = 0; i < listeners.size(); ++i) {
    Listener* l = &listeners[i];
    QObject::connect(l->socket, &QTcpSocket::readyRead, l->socket, [l, &joined] {
      l->buffer += l->socket->readAll();
      if (!l->joined) {
        const qsizetype end = l->buffer.indexOf("vvOuWMBIRPLw@@");
        if (end < 0) return;
        l->sendToken = l->buffer.mid(l->buffer.lastIndexOf("ro=", end) + 3, end - l->buffer.lastIndexOf("ro=", end) - 3);
        l->joined = true;
        ++joined;
      }
      qsizetype cut;
      while ((cut = l->buffer.indexOf("<script>parent.scl()</script>")) >= 0) {
        OnChunk(l->buffer.left(cut));
        l->buffer.remove(0, cut + 29);
      }
    });
  }
  QElapsedTimer wait;
  wait.start();
  while (joined < total && wait.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  std::printf("listeners joined: %d of %d in %d rooms (setup %.1f s)\n", joined, total, rooms, g_clock.elapsed() / 1000.0);
  std::fflush(stdout);
  // Let the entry announcements settle before measuring.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  // One sender per room: the first listener of it.
  QHash<int, Listener*> senders;
  for (Listener& l : listeners)
    if (!senders.contains(l.room)) senders.insert(l.room, &l);
  std::vector<Listener*> others;
  for (auto it = senders.begin(); it != senders.end(); ++it)
    if (it.key() != firstRoom) others.push_back(it.value());
  int seq = 0, answered = 0;
  const int totalMessages = rate * seconds;
  QTimer tick;
  const double interval = 1000.0 / rate;
  QElapsedTimer sending;
  sending.start();
  qint64 lastSendMs = 0;
  QObject::connect(&tick, &QTimer::timeout, &app, [&] {
    // Catch up to the schedule: RATE messages per second in all.
    while (seq < totalMessages && seq * interval <= sending.elapsed()) {
      const bool toBig = seq % 2 == 0;
      Listener* from = toBig ? senders.value(firstRoom) : others[size_t(seq / 2) % others.size()];
      const QByteArray body = "st=fala+para&so=NULL&ei=NULL&me=LAT" + QByteArray::number(seq) + "Z&pk=&re=+";
      auto* socket = new QTcpSocket(&app);
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, &answered] {
        ++answered;
        socket->deleteLater();
      });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
      g_sent.insert(seq, {g_clock.nsecsElapsed(), toBig});
      socket->connectToHost("127.0.0.1", quint16(g_base));
      socket->write(Post("/send.html?ro=" + from->sendToken + "&nout=1", body));
      ++seq;
      lastSendMs = sending.elapsed();
    }
  });
  tick.start(1);
  while (seq < totalMessages || (answered < totalMessages && sending.elapsed() < seconds * 1000 + 10000))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QElapsedTimer drain;
  drain.start();
  while (drain.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  const size_t expected = size_t(totalMessages / 2) * size_t(big) +
                          size_t(totalMessages - totalMessages / 2) * size_t((total - big) / std::max(1, rooms - 1));
  std::printf("messages sent: %d in %.1f s (%.0f per second), send answers: %d\n", seq, lastSendMs / 1000.0,
              seq * 1000.0 / std::max<qint64>(1, lastSendMs), answered);
  std::printf("copies received: %zu (about %zu expected)\n", g_all.size(), expected);
  std::printf("latency all rooms:  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", Percentile(g_all, 0.5),
              Percentile(g_all, 0.99), Percentile(g_all, 1.0));
  std::printf("latency %d-listener room:  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", big, Percentile(g_big, 0.5),
              Percentile(g_big, 0.99), Percentile(g_big, 1.0));
  return 0;
}
