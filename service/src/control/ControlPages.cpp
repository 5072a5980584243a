/*
 * Registers the control port's JSON routes and carries them out against the chat, the challenges
 * and the fault switches in ServiceContext. Each handler reads its arguments and answers with
 * Json, or with Error's {"error": text} object on bad input. Inject also changes the room, adding,
 * removing or speaking for a nick, before it answers with the room's state. The routes capture a
 * pointer to the context, so the context must outlive the router.
 */
#include "control/ControlPages.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "base/CodePage.h"
#include "chat/Listener.h"
#include "http/HttpServer.h"
#include "pages/RoomPages.h"

namespace zumbio::service {
namespace {

void Json(const ExchangePtr& exchange, const QJsonValue& value, int status = 200) {
  // Arrays stay arrays, and any other value is taken as an object, so a value that is neither is
  // sent as {}.
  const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
  exchange->Respond(HttpResponse::Json(doc.toJson(QJsonDocument::Compact), status));
}

void Error(const ExchangePtr& exchange, const QString& text, int status = 400) {
  Json(exchange, QJsonObject{{"error", text}}, status);
}

// Query and form fields together (the body wins), values as text (UTF-8 or Latin-1 bytes).
struct Args {
  QList<QPair<QByteArray, QByteArray>> fields;
  // The body's fields come after the query's, and operator() keeps the last match, which is how
  // the body wins: query nick=a with body nick=b reads b.
  explicit Args(const HttpRequest& r) : fields(ParseForm(r.query) + ParseForm(r.body)) {}
  QString operator()(const char* name) const {
    QByteArray value;
    for (const auto& [key, v] : fields)
      if (key == name) value = v;
    const QString utf8 = QString::fromUtf8(value);
    // Bytes that are not valid UTF-8 decode with replacement characters, and those are reread with
    // FromAnsi.
    return utf8.contains(QChar::ReplacementCharacter) ? FromAnsi(value) : utf8;
  }
};

QJsonObject RoomJson(const Chat& chat, const LiveRoom& room) {
  QJsonArray occupants, themes;
  for (const Session* s : room.occupants) occupants.append(s->nick);
  for (int theme : room.definition->themes) themes.append(theme);
  // listeners comes from JoinedCount, not from occupants, which may also hold bots.
  return {{"kind", KindName(room.kind)}, {"nodeid", room.nodeId},       {"name", room.definition->name},
          {"themes", themes},  {"capacity", room.definition->capacity}, {"occupants", occupants},
          {"listeners", chat.JoinedCount(room)}};
}

void Inject(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  const Args arg(request);
  Chat& chat = *context.chat;
  LiveRoom* room = chat.Room(arg("nodeid").toInt());
  if (!room) return Error(exchange, QStringLiteral("no room with that nodeid"), 404);
  const QString nick = MessageHtml(arg("nick"));
  // type defaults to message and color to black.
  const QString type = arg("type").isEmpty() ? QStringLiteral("message") : arg("type");
  const QString color = arg("color").isEmpty() ? QStringLiteral("#000000") : arg("color");
  Session* from = chat.ByNick(*room, nick);
  if (nick.isEmpty()) return Error(exchange, QStringLiteral("nick is needed"));
  if (type == QLatin1String("entry")) {
    if (from) return Error(exchange, QStringLiteral("nick already in the room"), 409);
    // An entry adds a bot session and announces it to the room as coming from that session.
    from = chat.AddBot(*room, arg("nick"), color);
    chat.Deliver(*room, chat.EventFrom(*from, ChatEvent::Type::Entry), from);
  } else if (type == QLatin1String("exit")) {
    if (!from) return Error(exchange, QStringLiteral("nick not in the room"), 404);
    chat.Leave(from, true);
  } else if (type == QLatin1String("message") || type == QLatin1String("invitation")) {
    ChatEvent e;
    // A message or invitation may come from a nick not in the room. The given nick and color are
    // used, and no session is created.
    e.sender = from ? from->nick : nick;
    e.color = from ? from->color : color;
    e.action = arg("action").isEmpty() ? QStringLiteral("fala para") : arg("action");
    e.target = arg("to");
    e.reserved = arg("reserved") == QLatin1String("1");
    e.text = arg("text");
    e.icon = arg("icon");
    e.sound = arg("sound");
    e.midi = arg("midi");
    e.video = arg("video");
    const Session* onlyTo = nullptr;
    if (type == QLatin1String("invitation")) {
      e.type = ChatEvent::Type::Invitation;
      // With an empty text, the invitation's arguments are made from the hosts, the room kind and
      // the nick. A non-empty text is used as they are.
      e.invitation = e.text.isEmpty() ? InvitationArguments(chat.HostsOf(), room->kind, nick, 1) : e.text;
      // The invitation goes only to the session named by to, and the request fails with 404 when
      // that nick is not in the room.
      onlyTo = chat.ByNick(*room, e.target);
      if (!onlyTo) return Error(exchange, QStringLiteral("an invitation needs to=NICK of someone in the room"), 404);
    }
    chat.Deliver(*room, e, from, onlyTo);
  } else {
    return Error(exchange, QStringLiteral("type is message, entry, exit or invitation"));
  }
  // Every successful inject answers with the room's state after the change.
  Json(exchange, RoomJson(chat, *room));
}

void Listeners(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  // A missing nodeid reads as 0 and lists the streams of every room.
  const int only = request.Query("nodeid").toInt();
  QJsonArray out;
  for (LiveRoom* room : context.chat->Rooms()) {
    if (only && room->nodeId != only) continue;
    for (const Session* s : room->occupants) {
      // Bots and occupants without an open stream are left out. buffered is the byte count the
      // listener reports.
      if (s->bot || !s->listener) continue;
      out.append(QJsonObject{{"nick", s->nick},
                             {"kind", KindName(room->kind)},
                             {"nodeid", room->nodeId},
                             {"joined", s->joined},
                             {"ignored", QJsonArray::fromStringList(s->ignored)},
                             {"buffered", qint64(s->listener->Buffered())}});
    }
  }
  Json(exchange, out);
}

}  // namespace

void RegisterControlPages(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  const PortRole control = PortRole::Control;
  router.Add(control, "GET", "/rooms", [c](const HttpRequest&, const ExchangePtr& e) {
    QJsonArray out;
    for (LiveRoom* room : c->chat->Rooms()) out.append(RoomJson(*c->chat, *room));
    Json(e, out);
  });
  router.Add(control, "GET", "/listeners", [c](const HttpRequest& r, const ExchangePtr& e) { Listeners(r, e, *c); });
  router.Add(control, "GET", "/received", [c](const HttpRequest& r, const ExchangePtr& e) {
    LiveRoom* room = c->chat->Room(r.Query("nodeid").toInt());
    if (!room) return Error(e, QStringLiteral("no room with that nodeid"), 404);
    QJsonArray out;
    for (const QJsonObject& entry : room->received) out.append(entry);
    Json(e, out);
  });
  router.Add(control, "POST", "/received/clear", [c](const HttpRequest& r, const ExchangePtr& e) {
    // No nodeid, or 0, clears every room's log.
    const int only = Args(r)("nodeid").toInt();
    for (LiveRoom* room : c->chat->Rooms())
      if (!only || room->nodeId == only) room->received.clear();
    Json(e, QJsonObject{{"ok", true}});
  });
  router.Add(control, "POST", "/inject", [c](const HttpRequest& r, const ExchangePtr& e) { Inject(r, e, *c); });
  router.Add(control, "GET", "/faults", [c](const HttpRequest&, const ExchangePtr& e) {
    Json(e, c->chat->FaultSwitches().ToJson());
  });
  router.Add(control, "POST", "/faults", [c](const HttpRequest& r, const ExchangePtr& e) {
    Faults& faults = c->chat->FaultSwitches();
    // Fields are applied in order. The first unknown name or bad value stops with 400, and the
    // switches set before it stay set.
    for (const auto& [name, value] : Args(r).fields)
      if (!faults.Set(name, value)) return Error(e, QStringLiteral("bad fault switch ") + QString::fromLatin1(name));
    Json(e, faults.ToJson());
  });
  router.Add(control, "POST", "/faults/clear", [c](const HttpRequest&, const ExchangePtr& e) {
    c->chat->FaultSwitches().Clear();
    Json(e, c->chat->FaultSwitches().ToJson());
  });
  router.Add(control, "GET", "/challenge", [c](const HttpRequest& r, const ExchangePtr& e) {
    // Answers 404 for an unknown key, otherwise the challenge's code, kind and nodeid.
    const Challenge* challenge = c->challenges->Find(r.Query("key"));
    if (!challenge) return Error(e, QStringLiteral("no such key"), 404);
    Json(e, QJsonObject{{"code", challenge->code}, {"kind", KindName(challenge->kind)}, {"nodeid", challenge->nodeId}});
  });
  router.Add(control, "GET", "/stats", [c](const HttpRequest&, const ExchangePtr& e) {
    std::vector<qint64> us(c->chat->FanoutMicros().begin(), c->chat->FanoutMicros().end());
    std::sort(us.begin(), us.end());
    // The index is min(size-1, floor(p*size)) over the sorted times. With 200 samples p50 is
    // us[100] and p99 is us[198], and an empty list gives 0.
    auto at = [&us](double p) { return us.empty() ? 0 : us[std::min(us.size() - 1, size_t(p * double(us.size())))]; };
    Json(e, QJsonObject{{"fanout_us", QJsonObject{{"count", qint64(us.size())},
                                                  {"p50", at(0.5)},
                                                  {"p99", at(0.99)},
                                                  {"max", us.empty() ? 0 : us.back()}}}});
  });
  router.Add(control, "POST", "/quit", [](const HttpRequest&, const ExchangePtr& e) {
    Json(e, QJsonObject{{"ok", true}});
    // The quit is queued on a 50 ms timer instead of called at once, so the event loop keeps
    // running long enough to send the answer.
    QTimer::singleShot(50, qApp, &QCoreApplication::quit);
  });
}

}  // namespace zumbio::service
