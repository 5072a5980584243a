// Load client of the local chat service: enters LISTENERS visitors over ROOMS
// rooms (one room gets BIG of them), keeps their streams open, sends RATE
// messages per second through the send endpoint for SECONDS seconds (half to
// the big room, half spread over the others) and measures, for every copy
// that arrives on a stream, the time from the send to its arrival.
//
//   zumbio-service-load --base PORT --rooms-from NODEID --rooms 50 --listeners 1000
//                       --big 100 --rate 200 --seconds 10
// Prints one line per figure; run by bench/service/run. The streams are read
// by their own thread over epoll, so that the reading side measures the
// service and not the load client's own event loop.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int g_base = 0;

// Monotonic nanoseconds, used by both the sender and the reader thread, so the difference between
// two stamps is a latency that wall-clock changes cannot skew.
qint64 NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Blocking exchange: returns empty if the connect fails within 10 s; otherwise it appends replies
// until no data arrives for 10 s or the peer closes, and returns the raw bytes, headers included.
QByteArray Fetch(int port, const QByteArray& request) {
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", quint16(port));
  if (!socket.waitForConnected(10000)) return {};
  socket.write(request);
  QByteArray data;
  while (socket.waitForReadyRead(10000)) data += socket.readAll();
  return data;
}

// The body goes out as given and Content-Length counts its bytes, so callers pass it already
// urlencoded.
QByteArray Post(const QByteArray& path, const QByteArray& body) {
  return "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// One listener's stream socket; main fills these before the reader starts, and afterwards the
// reader alone writes them.
struct Stream {
  int fd = -1;
  int room = 0;
  // Received bytes not yet cut into chunks.
  QByteArray buffer;
  QByteArray sendToken;  // set by the reader before it counts the stream as joined
  // Becomes true once the join marker has been seen and the token taken from it.
  bool joined = false;
};

// Filled by the sender before a message goes out, read by the reader.
std::vector<std::atomic<qint64>> g_sentNs;
// Guards g_all and g_big, which the reader fills once when it stops and main reads after join.
std::mutex g_resultsMutex;
std::vector<double> g_all, g_big;
// Streams whose token has been found; main polls it with acquire to pair with the reader's
// release.
std::atomic<int> g_joined{0};
// Set by main after sending; the reader sees it within about 100 ms, its epoll timeout.
std::atomic<bool> g_stop{false};

// Reads the number between "LAT" and the next 'Z', so "...LAT42Z..." gives 42; chunks without
// "LAT" are ignored, as are numbers outside the table or not yet stamped (still 0). Even numbers
// were sent to the big room, so their latencies also go to big.
void OnChunk(const QByteArray& chunk, std::vector<double>& all, std::vector<double>& big) {
  const qsizetype at = chunk.indexOf("LAT");
  if (at < 0) return;
  const int seq = chunk.mid(at + 3, chunk.indexOf('Z', at) - at - 3).toInt();
  if (seq < 0 || size_t(seq) >= g_sentNs.size()) return;
  const qint64 sent = g_sentNs[size_t(seq)].load(std::memory_order_acquire);
  if (sent == 0) return;
  const double ms = (NowNs() - sent) / 1e6;
  all.push_back(ms);
  if (seq % 2 == 0) big.push_back(ms);
}

// Each fd is registered with its index in the vector as epoll data, so an event maps straight back
// to its Stream; the vector is not resized while this runs. Latencies collect in local vectors and
// are handed over only at stop.
void ReadStreams(std::vector<Stream>* streams) {
  const int epoll = epoll_create1(0);
  for (size_t i = 0; i < streams->size(); ++i) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = i;
    epoll_ctl(epoll, EPOLL_CTL_ADD, (*streams)[i].fd, &event);
  }
  std::vector<double> all, big;
  epoll_event events[256];
  char data[65536];
  while (!g_stop.load()) {
    const int n = epoll_wait(epoll, events, 256, 100);
    for (int e = 0; e < n; ++e) {
      Stream& s = (*streams)[events[e].data.u64];
      ssize_t got;
      while ((got = ::recv(s.fd, data, sizeof data, MSG_DONTWAIT)) > 0) s.buffer.append(data, got);
      if (!s.joined) {
        // A stream counts as joined only once this marker arrives; its token is the text between
        // the last "ro=" before it and the marker. The buffer is kept, so that text ends up in
        // front of the first chunk cut below.
        const qsizetype end = s.buffer.indexOf("vvOuWMBIRPLw@@");
        if (end < 0) continue;
        const qsizetype from = s.buffer.lastIndexOf("ro=", end) + 3;
        s.sendToken = s.buffer.mid(from, end - from);
        s.joined = true;
        g_joined.fetch_add(1, std::memory_order_release);
      }
      qsizetype cut;
      // Every end-of-event script closes one chunk: the text before it goes to OnChunk, and 29
      // bytes, the script's length, are removed with it; "A<script>parent.scl()</script>B" passes
      // "A" and keeps "B".
      while ((cut = s.buffer.indexOf("<script>parent.scl()</script>")) >= 0) {
        OnChunk(s.buffer.left(cut), all, big);
        s.buffer.remove(0, cut + 29);
      }
    }
  }
  std::lock_guard lock(g_resultsMutex);
  g_all = std::move(all);
  g_big = std::move(big);
  ::close(epoll);
}

// Works on a copy so the caller's order is kept; the index is floor(p·n) clamped to n−1, so with
// 200 values p=0.99 picks index 198 and p=1.0 picks 199, the maximum. No values give 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Returns a blocking loopback socket, or -1 if creating or connecting fails.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(quint16(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  rlimit limit{};
  // Raises the soft descriptor limit to the hard one, since every listener holds a socket and
  // every send opens another.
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
  const int totalMessages = rate * seconds;
  // One stamp per message, all zero until sent.
  g_sentNs = std::vector<std::atomic<qint64>>(size_t(totalMessages));
  QElapsedTimer clock;
  clock.start();

  // Entries: the big room first, the rest spread evenly; each stream opened at once.
  std::vector<Stream> streams;
  // The key is captured without its trailing '=', which the body adds back as %3D.
  const QRegularExpression keyLine(R"(<input name="key" type="hidden" value="([A-Za-z0-9]+)=">)");
  const QRegularExpression port(R"(:(\d+)/listen\.html\?)");
  for (int i = 0; i < total; ++i) {
    // The first `big` listeners enter firstRoom and the rest go round the next rooms−1 rooms; with
    // the defaults, listener 100 enters firstRoom+1, 148 enters firstRoom+49 and 149 firstRoom+1
    // again.
    const int room = i < big ? firstRoom : firstRoom + 1 + (i - big) % (rooms - 1);
    const QByteArray nodeId = QByteArray::number(room);
    const QByteArray page = Fetch(g_base, "GET /goroom.html?nodeid=" + nodeId + " HTTP/1.0\r\n\r\n");
    const QByteArray key = keyLine.match(QString::fromLatin1(page)).captured(1).toLatin1();
    const QByteArray body = "co=%23000000&key=" + key + "%3D&ni=carga" + QByteArray::number(i) +
                            "&corA=%23000000&ic=&ioc=n&x=0&y=0";
    const QByteArray answer = Fetch(g_base, Post("/goroom.html?nodeid=" + nodeId + "&mode=message", body));
    // The token is the text after "ro=" up to ".sub", with quotes removed.
    QByteArray token = answer.mid(answer.indexOf("ro=") + 3);
    token = token.left(token.indexOf(".sub")).replace("'", "");
    const QByteArray roomPage = Fetch(g_base, Post("/room.html?t=1", "ro=" + token));
    const int streamPort = port.match(QString::fromLatin1(roomPage)).captured(1).toInt();
    Stream s;
    s.room = room;
    // A missing key, token or stream port, or a failed connect, ends the run with 1.
    s.fd = key.isEmpty() || token.isEmpty() || !streamPort ? -1 : Connect(streamPort);
    if (s.fd < 0) {
      std::fprintf(stderr, "entry %d failed\n", i);
      return 1;
    }
    const QByteArray request = "GET /listen.html?ro=" + token + " HTTP/1.0\r\nAccept: */*\r\n\r\n";
    if (::write(s.fd, request.constData(), size_t(request.size())) != request.size()) return 1;
    streams.push_back(std::move(s));
  }
  // Started only after all streams are in the vector, since the reader holds a pointer into it.
  std::thread reader(ReadStreams, &streams);
  while (g_joined.load(std::memory_order_acquire) < total && clock.elapsed() < 60000) QThread::msleep(10);
  std::printf("listeners joined: %d of %d in %d rooms (setup %.1f s)\n", g_joined.load(), total, rooms,
              clock.elapsed() / 1000.0);
  std::fflush(stdout);
  QThread::msleep(1000);  // let the entry announcements settle before measuring

  // One sender per room: the first stream of it.
  QHash<int, const Stream*> senders;
  // The first stream of each room in vector order sends for that room, using its token.
  for (const Stream& s : streams)
    if (!senders.contains(s.room)) senders.insert(s.room, &s);
  std::vector<const Stream*> others;
  for (auto it = senders.begin(); it != senders.end(); ++it)
    if (it.key() != firstRoom) others.push_back(it.value());
  int seq = 0, answered = 0;
  QTimer tick;
  // Milliseconds between sends; rate 200 gives 5.
  const double interval = 1000.0 / rate;
  QElapsedTimer sending;
  sending.start();
  qint64 lastSendMs = 0;
  QObject::connect(&tick, &QTimer::timeout, &app, [&] {
    // Keep to the schedule: RATE messages per second in all, half to the big room.
    while (seq < totalMessages && seq * interval <= sending.elapsed()) {
      // Even numbers go to the big room; odd ones rotate over the other rooms, seq 1 to others[0],
      // 3 to others[1].
      const Stream* from = seq % 2 == 0 ? senders.value(firstRoom) : others[size_t(seq / 2) % others.size()];
      const QByteArray body = "st=fala+para&so=NULL&ei=NULL&me=LAT" + QByteArray::number(seq) + "Z&pk=&re=+";
      // Each send opens its own connection; a disconnect counts it as answered and frees it, and
      // replies are read and discarded.
      auto* socket = new QTcpSocket(&app);
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, &answered] {
        ++answered;
        socket->deleteLater();
      });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
      // Stamped before connecting, so latency includes connection setup and the service's send
      // handling.
      g_sentNs[size_t(seq)].store(NowNs(), std::memory_order_release);
      socket->connectToHost("127.0.0.1", quint16(g_base));
      socket->write(Post("/send.html?ro=" + from->sendToken + "&nout=1", body));
      ++seq;
      lastSendMs = sending.elapsed();
    }
  });
  tick.start(1);
  // Runs until all messages are sent and either all are answered or 10 s pass beyond the planned
  // duration.
  while (seq < totalMessages || (answered < totalMessages && sending.elapsed() < seconds * 1000 + 10000))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QThread::msleep(2000);  // the last copies
  g_stop.store(true);
  reader.join();

  // Even messages reach each big-room listener, odd ones one other room's listeners, taken as
  // (total−big)/(rooms−1); with the defaults 1000·100 + 1000·18 = 118000.
  const size_t expected = size_t(totalMessages / 2) * size_t(big) +
                          size_t(totalMessages - totalMessages / 2) * size_t((total - big) / std::max(1, rooms - 1));
  std::lock_guard lock(g_resultsMutex);
  std::printf("messages sent: %d in %.1f s (%.0f per second), send answers: %d\n", seq, lastSendMs / 1000.0,
              seq * 1000.0 / std::max<qint64>(1, lastSendMs), answered);
  std::printf("copies received: %zu (about %zu expected)\n", g_all.size(), expected);
  std::printf("latency all rooms:  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", Percentile(g_all, 0.5),
              Percentile(g_all, 0.99), Percentile(g_all, 1.0));
  std::printf("latency %d-listener room:  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", big, Percentile(g_big, 0.5),
              Percentile(g_big, 0.99), Percentile(g_big, 1.0));
  for (const Stream& s : streams) ::close(s.fd);
  return 0;
}
