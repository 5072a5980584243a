/*
 * Adds the benchmark routes. POST /burst checks an order and queues it on a single Burst, created
 * at the first request and owned by the chat. Burst works through its queue front first from a
 * timer, delivering up to kBurstRound generated messages each turn and pausing while any listener
 * in the room holds more than kBurstBacklog bytes. GET /burst reports how many messages are still
 * to go. /tab.html fills the page template with the tab number, message count, report port and
 * stream token.
 */
#include "bench/BenchPages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <deque>
#include <memory>

#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// A stream with more than this waiting in the service is let drain before
// the burst goes on, so that no listener is dropped for falling behind.
constexpr qsizetype kBurstBacklog = 32 * 1024;
// Bounding each round lets the event loop serve the sockets between rounds.
constexpr int kBurstRound = 64;  // messages per turn of the event loop

// What the day's chatters say, in turn; each message gets its number too.
const char* const kTexts[] = {
    "oi gente, tudo bem por aqui?",
    "alguem de sao paulo afim de conversar? to meio entediado hoje, o trabalho acabou cedo e nao tem nada na tv",
    "kkkkkkkkk",
    "boa noite a todos da sala, cheguei agora. quem quiser tc me chama no reservado que eu respondo todo mundo",
    "&lt;3",
    "alguem viu o jogo de ontem? que virada no segundo tempo, ninguem esperava aquele gol no finalzinho",
};
// Nick and colour pairs, cycled by message number.
const char* const kNicks[][2] = {{"Maria_SP", "#ff0000"}, {"joao22", "#0000ff"}, {"Gata_Carioca", "#ff00ff"},
                                 {"PauloRJ", "#008000"}};

class Burst : public QObject {
 public:
  // Parented to the chat, so it is deleted with the chat; the QPointer held by the routes then
  // reads null, and the next POST makes a new Burst.
  explicit Burst(Chat& chat) : QObject(&chat), chat_(chat) {
    connect(&timer_, &QTimer::timeout, this, &Burst::Round);
  }
  // done counts messages already delivered. stepMs and startMs place each message on a virtual
  // clock, in milliseconds.
  struct Order {
    int nodeId = 0;
    qint64 count = 0;
    qint64 stepMs = 500;
    qint64 startMs = 0;
    qint64 done = 0;
  };
  void Add(const Order& order) {
    orders_.push_back(order);
    // Starts only an idle timer, so a burst that is backing off keeps its 2 ms interval.
    if (!timer_.isActive()) timer_.start(0);
  }
  // Counts what remains in every queued order, not only the front one.
  qint64 Pending() const {
    qint64 n = 0;
    for (const Order& o : orders_) n += o.count - o.done;
    return n;
  }

 private:
  // One occupant's listener over the limit stalls the whole room; sessions with no listener are
  // ignored.
  bool Backlogged(const LiveRoom& room) const {
    for (const Session* s : room.occupants)
      if (s->listener && s->listener->Buffered() > kBurstBacklog) return true;
    return false;
  }
  void Round() {
    while (!orders_.empty() && orders_.front().done >= orders_.front().count) orders_.pop_front();
    // The timer stops when nothing is queued; Add starts it again.
    if (orders_.empty()) return timer_.stop();
    Order& order = orders_.front();
    LiveRoom* room = chat_.Room(order.nodeId);
    // An order whose room no longer exists is dropped unfinished.
    if (!room) return orders_.pop_front();
    for (int i = 0; i < kBurstRound && order.done < order.count; ++i) {
      // done is not advanced yet, so the same message is tried again 2 ms later.
      if (Backlogged(*room)) return timer_.setInterval(2);  // the kernel buffers are full: wait
      const qint64 n = order.done++;
      // The zero-based number n picks the voice: n=5 gives kNicks[1], "joao22", and kTexts[5].
      const auto* who = kNicks[n % std::size(kNicks)];
      ChatEvent e;
      e.sender = QString::fromLatin1(who[0]);
      e.color = QString::fromLatin1(who[1]);
      e.action = QStringLiteral("fala para");
      e.text = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(kTexts[n % std::size(kTexts)])).arg(n);
      // With start=3600, step=500 and n=10, this is 3600000+5000 ms, or "01:00:05". The modulo
      // keeps the value under a day, which fits in an int.
      e.time = QTime(0, 0).addMSecs(int((order.startMs + n * order.stepMs) % (24 * 3600 * 1000))).toString(
          QStringLiteral("HH:mm:ss"));
      chat_.Deliver(*room, e, nullptr);
    }
    // After a full round the next one runs on the loop's next turn, which also undoes a backoff.
    timer_.setInterval(0);
  }

  Chat& chat_;
  std::deque<Order> orders_;
  QTimer timer_;
};

void Json(const ExchangePtr& exchange, const QJsonObject& value, int status = 200) {
  exchange->Respond(HttpResponse::Json(QJsonDocument(value).toJson(QJsonDocument::Compact), status));
}

// A browser tab's room page: the stream in a frame, and stand-ins for the
// functions of the site's room page that the stream's scripts call.
const char kTabPage[] = R"(<html><head><title>Sala %1</title>
<script>
var wanted = %2, tab = %1, report = 'http://127.0.0.1:%3/report';
var seen = 0, latencies = [], sent = false, scrollDue = false;
function ReturnQry(q) { return q; }
function setQueryStr(q) {}
function message(who, nick) {}
function playSound() {}
function openMidi() {}
function generateBPMURLs() {}
function scroll() {
  scrollDue = false;
  var w = frames[0];
  if (w.document.body) w.scrollTo(0, w.document.body.scrollHeight);
}
function scl() {
  var body = frames[0].document.body;
  var node = body ? body.lastElementChild : null;
  for (var i = 0; node && node.tagName != 'DIV' && i < 4; ++i) node = node.previousElementSibling;
  if (node && node.tagName == 'DIV') {
    var text = node.textContent, at = text.indexOf('tempo=');
    if (at >= 0) { latencies.push(Date.now() - Number(text.substr(at + 6, 13))); ++seen; }
  }
  if (!scrollDue) { scrollDue = true; requestAnimationFrame(scroll); }
  if (seen >= wanted && !sent) {
    sent = true;
    fetch(report, {method: 'POST', mode: 'no-cors', body: JSON.stringify({tab: tab, latencies: latencies})});
  }
}
</script></head>
<body style="margin:0;overflow:hidden"><iframe src="/listen.html?ro=%4" style="border:0;width:100%;height:100vh"></iframe></body></html>
)";

// The token goes unescaped into the page's frame URL, so only Latin-1 letters, digits, '-' and '_'
// are accepted, and the token must not be empty.
bool IsToken(const QByteArray& text) {
  for (char c : text)
    if (!QChar::isLetterOrNumber(uchar(c)) && c != '-' && c != '_') return false;
  return !text.isEmpty();
}

}  // namespace

void RegisterBenchPages(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  // Made with the first burst: the chat does not exist yet when pages are registered.
  auto burst = std::make_shared<QPointer<Burst>>();
  router.Add(PortRole::Control, "POST", "/burst", [c, burst](const HttpRequest& r, const ExchangePtr& e) {
    Burst::Order order;
    order.nodeId = r.Query("nodeid").toInt();
    order.count = r.Query("count").toLongLong();
    order.stepMs = r.Query("step", "500").toLongLong();
    // start is given in seconds: start=3600 becomes 3600000 ms.
    order.startMs = r.Query("start", "0").toLongLong() * 1000;
    // The room is checked before the numbers, so an unknown room answers 404 even when the numbers
    // are also bad.
    if (!c->chat->Room(order.nodeId)) return Json(e, {{"error", "no room with that nodeid"}}, 404);
    if (order.count <= 0 || order.count > 10'000'000 || order.stepMs < 0 || order.startMs < 0)
      return Json(e, {{"error", "count is 1 to 10000000, step and start not negative"}}, 400);
    if (!*burst) *burst = new Burst(*c->chat);
    (*burst)->Add(order);
    // Answers at once; the count includes the new order and every order queued before it.
    Json(e, {{"pending", (*burst)->Pending()}});
  });
  router.Add(PortRole::Control, "GET", "/burst",
             [burst](const HttpRequest&, const ExchangePtr& e) {
               // Reports 0 before the first burst and after the chat, and so the Burst, is gone.
               Json(e, {{"pending", *burst ? (*burst)->Pending() : 0}});
             });
  router.Add(PortRole::Stream, "GET", "/tab.html", [](const HttpRequest& r, const ExchangePtr& e) {
    const QByteArray token = r.Query("ro");
    // tab is not checked; a missing or non-numeric value becomes 0.
    const int wanted = r.Query("n").toInt(), port = r.Query("report").toInt(), tab = r.Query("tab").toInt();
    if (!IsToken(token) || wanted <= 0 || port <= 0 || port > 65535)
      return e->Respond(HttpResponse::Text("tab.html needs ro=TOKEN, n=COUNT and report=PORT\n", 400));
    // arg fills the lowest marker first and replaces every copy of it, so %1 fills both the title
    // and the tab variable.
    e->Respond(HttpResponse::Html(QString::fromLatin1(kTabPage)
                                      .arg(tab)
                                      .arg(wanted)
                                      .arg(port)
                                      .arg(QString::fromLatin1(token))
                                      .toLatin1()));
  });
}

}  // namespace zumbio::service
