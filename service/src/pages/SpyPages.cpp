/*
 * Runs the room spy in three steps. A spy page issues a short-lived token for a room. The
 * room.html frame checks that token and points a frame at the stream port. The stream route then
 * hands its socket to a Listener, which receives the greeting, the people present and then the
 * room's public events. A single SpyHub shared by all three routes holds the issued tokens and the
 * open spy streams. It starts following the chat's Delivered signal only when the first stream is
 * watched, and each step also writes an entry to the room's record.
 */
#include "pages/SpyPages.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTime>
#include <QTimer>
#include <memory>

#include "base/CodePage.h"
#include "chat/Listener.h"
#include "chat/SpyMarkup.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// Tokens stop being valid 30 minutes after they are issued; at most 10000 are kept.
constexpr qint64 kTokenLifetimeMs = 30 * 60 * 1000;
constexpr qsizetype kMaxTokens = 10000;

QString KindTitle(Kind kind) {
  switch (kind) {
    case Kind::Uol: return QStringLiteral("Bate-papo UOL");
    case Kind::Bol: return QStringLiteral("Bate-papo BOL");
    case Kind::Classic: return QStringLiteral("Bate-papo UOL - Clássico");
  }
  return {};
}

// Every spy page is converted to the ANSI code page before it is sent.
HttpResponse Page(const QString& html) { return HttpResponse::Html(ToAnsi(html)); }

// The spy tokens handed out, the spy streams and their rooms' events.
class SpyHub : public QObject {
 public:
  // On each tick the liveness timer asks every watched listener that still exists to check its
  // connection. The timer only starts once Follow runs.
  explicit SpyHub(ServiceContext& context) : context_(context) {
    connect(&liveness_, &QTimer::timeout, this, [this] {
      for (const Watcher& w : watchers_)
        if (w.listener) w.listener->CheckAlive();
    });
  }

  // Each call prunes old tickets and then issues a fresh token, even for a room that already has
  // one. The token is "Y", the kind's number, then 30 random characters; SpyStream reads the
  // character after "Y" back for its error markup.
  QByteArray Issue(const LiveRoom& room) {
    Prune();
    // The kind travels in the token, so that even an expired one gets its kind's error page.
    const QByteArray token = "Y" + QByteArray::number(int(room.kind)) + RandomAlnum(30);
    tickets_.insert(token, {room.nodeId, QDateTime::currentMSecsSinceEpoch()});
    return token;
  }

  // The room of a spy token that is still valid.
  LiveRoom* RoomOf(const QByteArray& token) {
    const auto it = tickets_.constFind(token);
    // An expired token is refused here but stays in the table until the next Issue prunes it. A
    // room that has closed since the token was issued makes Room return null.
    if (it == tickets_.constEnd() || QDateTime::currentMSecsSinceEpoch() - it->issuedMs > kTokenLifetimeMs) return nullptr;
    return context_.chat->Room(it->nodeId);
  }

  void Watch(LiveRoom& room, QTcpSocket* socket) {
    // Follow runs on every watch, but it connects to Delivered and starts the timer only the first
    // time.
    Follow();
    Chat& chat = *context_.chat;
    const SpyMarkup markup(room.kind, chat.HostsOf());
    auto* listener = new Listener(socket, chat.FaultSwitches(), QRandomGenerator::global()->generate(), Chat::kMaxBuffered);
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // The stream's start is not subject to the event faults; the room's events are.
    listener->Write(markup.Head() + ToAnsi(markup.Greeting(time) + markup.People(chat.ListFor(room, nullptr).nicks)), false);
    const QByteArray ending = chat.FaultSwitches().spy;
    // With spy set to gostou or erro15, the stream ends after its people list. That listener
    // closes once drained and is never added to the watchers, so it gets no events and is not
    // counted as a spy.
    if (ending == "gostou" || ending == "erro15") {
      listener->Write(ToAnsi(ending == "gostou" ? markup.Gostou() : markup.Error15()), false);
      listener->CloseWhenDrained();
      return;
    }
    watchers_.append({&room, listener});
    // Only registered watchers count in room.spies; Forget takes each one back off.
    ++room.spies;
    // Queued: a stream can fail inside a write of Delivered, which must not see the list change under it.
    connect(listener, &Listener::Gone, this, [this, listener] { Forget(listener); }, Qt::QueuedConnection);
  }

 private:
  struct Ticket {
    int nodeId = 0;
    qint64 issuedMs = 0;
  };
  // listener is a QPointer, so it reads null once its Listener is deleted; the timer and Deliver
  // skip such entries.
  struct Watcher {
    LiveRoom* room;
    QPointer<Listener> listener;
  };

  void Follow() {
    if (following_) return;
    following_ = true;
    connect(context_.chat, &Chat::Delivered, this, &SpyHub::Deliver);
    liveness_.start(1000);
  }

  // Removes the watcher of this listener, and also any watcher whose QPointer has gone null,
  // taking one off the room's spy count for each. The i-- keeps the loop on the element that slid
  // into the removed slot.
  void Forget(Listener* listener) {
    for (qsizetype i = 0; i < watchers_.size(); ++i) {
      if (watchers_[i].listener != listener && !watchers_[i].listener.isNull()) continue;
      --watchers_[i].room->spies;
      watchers_.removeAt(i--);
    }
  }

  void Deliver(LiveRoom* room, const ChatEvent& event) {
    const bool message = event.type == ChatEvent::Type::Message;
    // Only messages, entries and exits reach spies, and a reserved message with a target is
    // withheld.
    if (!message && event.type != ChatEvent::Type::Entry && event.type != ChatEvent::Type::Exit) return;
    if (message && event.reserved && !event.target.isEmpty()) return;  // private
    QByteArray bytes;
    for (const Watcher& w : watchers_) {
      if (w.room != room || !w.listener) continue;
      // The markup is built at most once per event and only when a live watcher of this room
      // exists. Entries and exits carry the current nick list; messages carry none.
      if (bytes.isEmpty()) {
        const SpyMarkup markup(room->kind, context_.chat->HostsOf());
        const QStringList nicks = context_.chat->ListFor(*room, nullptr).nicks;
        bytes = ToAnsi(markup.Event(event, message ? nullptr : &nicks));
      }
      // Passing true marks these writes as room events, which the fault switches may act on,
      // unlike the stream's start.
      w.listener->Write(bytes, true);
    }
  }

  void Prune() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = tickets_.begin(); it != tickets_.end();)
      it = now - it->issuedMs > kTokenLifetimeMs ? tickets_.erase(it) : std::next(it);
    while (tickets_.size() >= kMaxTokens) tickets_.erase(tickets_.begin());
  }

  ServiceContext& context_;
  QHash<QByteArray, Ticket> tickets_;
  QList<Watcher> watchers_;
  QTimer liveness_;
  // Set by the first Follow, after which Delivered stays connected and the timer keeps running.
  bool following_ = false;
};

// The room a spy page asks for: its NodeID on the port of its kind.
LiveRoom* RoomOf(const HttpRequest& request, ServiceContext& context) {
  // A missing or non-numeric nodeid reads as 0 through toInt. The room must also match the port:
  // BOL rooms only on the BOL port, UOL and classic rooms only on the UOL port.
  LiveRoom* room = context.chat->Room(request.Query("nodeid").toInt());
  if (!room) return nullptr;
  return (room->kind == Kind::Bol) == (request.role == PortRole::Bol) ? room : nullptr;
}

QString PortHost(const ServiceContext& context, Kind kind) {
  return kind == Kind::Bol ? context.hosts().bol : context.hosts().uol;
}

void SpyPage(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context, SpyHub& hub) {
  LiveRoom* room = RoomOf(request, context);
  if (!room) {
    exchange->Respond(Page(QStringLiteral("<html><head><title>Bate-papo</title></head><body><p>Sala inexistente.</p></body></html>")));
    return;
  }
  context.chat->Record(*room, {{"type", "spy-page"}, {"referer", QString::fromLatin1(request.Header("Referer"))}});
  // Every view of the page issues a new token.
  const QString token = QString::fromLatin1(hub.Issue(*room));
  // The script takes 'ro=TOKEN' without its first three characters, or an empty value if it
  // contains an '@'. It posts that value as ro to room.html on the room's own port.
  const QString html =
      QStringLiteral("<html><head><title>%1 - Espiar - %2</title></head>\r\n<body>\r\n<h1>%2</h1>\r\n"
                     "<form name=\"espiar\" method=\"post\" action=\"%3/room.html\"><input type=\"hidden\" name=\"ro\" value=\"\">"
                     "</form>\r\n<script type=\"text/javascript\">var q = 'ro=%4'.indexOf('@') < 0 ? 'ro=%4'.substring(3) : '';\r\n"
                     "document.espiar.ro.value = q; document.espiar.submit();</script>\r\n</body>\r\n</html>\r\n")
          .arg(KindTitle(room->kind), room->definition->name, PortHost(context, room->kind), token);
  exchange->Respond(Page(html));
}

void SpyFrame(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context, SpyHub& hub) {
  const QByteArray token = FormValue(ParseForm(request.body), "ro");
  LiveRoom* room = hub.RoomOf(token);
  // Token and port are both checked, so a BOL room's token posted to the UOL port gets the expired
  // page.
  if (!room || (room->kind == Kind::Bol) != (request.role == PortRole::Bol)) {
    exchange->Respond(Page(QStringLiteral("<html><body><p>Sess&atilde;o expirada.</p></body></html>")));
    return;
  }
  context.chat->Record(*room, {{"type", "spy-post"},
                               {"path", QString::fromLatin1(request.target)},
                               {"referer", QString::fromLatin1(request.Header("Referer"))}});
  QString stream = context.hosts().stream;
  if (context.chat->FaultSwitches().spy == "closedport") {
    // A port that was free a moment ago: the spy's connection is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    stream = stream.section(u':', 0, 0) + u':' + QString::number(probe.serverPort());
  }
  const QString html =
      QStringLiteral("<html><head><title>%1 - Espiar</title></head>\r\n<frameset rows=\"*,0\" border=\"0\">\r\n"
                     "<frame name=\"spy_panel\" src=\"http://%2/spy.html?ro=%3\">\r\n<frame name=\"spy_nada\" src=\"about:blank\">\r\n"
                     "</frameset>\r\n</html>\r\n")
          .arg(KindTitle(room->kind), stream, QString::fromLatin1(token));
  exchange->Respond(Page(html));
}

void SpyStream(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context, SpyHub& hub) {
  LiveRoom* room = hub.RoomOf(request.Query("ro"));
  // The socket is taken before the token is checked, so the error stream is written straight onto
  // it.
  QTcpSocket* socket = exchange->TakeSocket();
  if (!socket) return;
  if (!room) {
    // A token that expired or never was: the room is gone for this spy.
    const SpyMarkup markup(KindFromName(request.Query("ro").mid(1, 1)).value_or(Kind::Uol), context.hosts());
    // This listener gets seed 0 and writes the head and error 15 outside the event faults, then
    // closes once drained; it is never watched.
    auto* listener = new Listener(socket, context.chat->FaultSwitches(), 0, Chat::kMaxBuffered);
    listener->Write(markup.Head() + ToAnsi(markup.Error15()), false);
    listener->CloseWhenDrained();
    return;
  }
  QJsonObject headers;
  // Every request header is recorded under its own name.
  for (const auto& [name, value] : request.headers) headers.insert(QString::fromLatin1(name), QString::fromLatin1(value));
  context.chat->Record(*room, {{"type", "spy-stream"}, {"target", QString::fromLatin1(request.target)},
                               {"version", QString::fromLatin1(request.version)}, {"headers", headers}});
  hub.Watch(*room, socket);
}

}  // namespace

void RegisterSpyPages(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  // The single hub is shared by the three handlers and lives as long as any of them holds it.
  auto hub = std::make_shared<SpyHub>(context);
  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/spy.html",
             [c, hub](const HttpRequest& r, const ExchangePtr& e) { SpyPage(r, e, *c, *hub); });
  // The claim accepts only posts whose ro is a live spy token, leaving other room.html posts to
  // other routes; SpyFrame then also checks the port.
  router.AddClaiming(
      {PortRole::Uol, PortRole::Bol}, "POST", "/room.html",
      [hub](const HttpRequest& r) { return hub->RoomOf(FormValue(ParseForm(r.body), "ro")) != nullptr; },
      [c, hub](const HttpRequest& r, const ExchangePtr& e) { SpyFrame(r, e, *c, *hub); });
  router.Add(PortRole::Stream, "GET", "/spy.html",
             [c, hub](const HttpRequest& r, const ExchangePtr& e) { SpyStream(r, e, *c, *hub); });
}

}  // namespace zumbio::service
