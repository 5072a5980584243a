/*
 * Handles a user inside a room. The stream port hands a listening socket to the chat by entry
 * token. The send route decodes a posted form from the ANSI code page and turns it into either an
 * ignore command or a message event delivered to the room. Every send is first written to the
 * room's record, with the raw body, cookie, referer and each decoded field.
 */
#include "pages/RoomPages.h"

#include "base/CodePage.h"
#include "http/HttpServer.h"

namespace zumbio::service {

// Escapes only < and >, turns CR and LF into spaces and leaves & alone, so entity references
// survive: "a<b&amp;\nc" becomes "a&lt;b&amp; c".
QString MessageHtml(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == QLatin1Char('<')) out += QLatin1String("&lt;");
    else if (c == QLatin1Char('>')) out += QLatin1String("&gt;");
    else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) out += QLatin1Char(' ');
    else out += c;
  }
  return out;
}

namespace {

void Listen(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  Session* session = context.chat->ByEntryToken(request.Query("ro"));
  // The socket is taken before the token is checked, so a refused entry is answered on the raw
  // socket. A null socket ends the request with no answer.
  QTcpSocket* socket = exchange->TakeSocket();
  if (!socket) return;
  if (!session) {
    // An entry that expired or never was: the room cannot be found.
    context.chat->Refuse(socket, Kind::Uol, 0, "esgotada");
    return;
  }
  session->cookie = request.Header("Cookie");
  context.chat->Listen(session, socket);
}

void Send(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  Session* session = context.chat->BySendToken(request.Query("ro"));
  // A BOL session must post to the BOL port, and UOL or classic sessions to the UOL port. A send
  // token on the wrong port gets the same 403 page as an unknown one.
  const bool rightPort = session && (session->kind == Kind::Bol) == (request.role == PortRole::Bol);
  if (!rightPort) {
    exchange->Respond(HttpResponse::Html("<html><body>sess&atilde;o expirada</body></html>", 403));
    return;
  }
  LiveRoom& room = *session->room;
  const auto form = ParseForm(request.body);
  auto field = [&form](const char* name) { return FromAnsi(FormValue(form, name)); };
  const QString action = field("st").trimmed();
  QString target = field("re").trimmed();
  if (target == QLatin1String("Todos")) target.clear();
  QJsonObject record{{"nick", session->nick}, {"body", QString::fromLatin1(request.body)},
                     {"cookie", QString::fromLatin1(request.Header("Cookie"))},
                     {"referer", QString::fromLatin1(request.Header("Referer"))}};
  // Each form field is inserted under its own name, so fields named nick, body, cookie or referer
  // replace the values set just above.
  for (const auto& [name, value] : form) record.insert(QString::fromLatin1(name), FromAnsi(value));

  // The ignore commands only change whom the sender ignores; nothing is delivered to the room.
  if (action == QLatin1String("IGNORAR participante") || action == QLatin1String("RECEBER mensagens de")) {
    const bool ignore = action.startsWith(QLatin1String("IGNORAR"));
    record.insert("type", ignore ? "ignore" : "unignore");
    context.chat->Record(room, record);
    context.chat->SetIgnore(session, target, ignore);
  } else {
    record.insert("type", "send");
    context.chat->Record(room, record);
    ChatEvent event = context.chat->EventFrom(*session, ChatEvent::Type::Message);
    // An empty action falls back to "fala para"; any other action is escaped like the message
    // text.
    event.action = action.isEmpty() ? QStringLiteral("fala para") : MessageHtml(action);
    event.target = target;
    // The message is reserved only when the raw ty field is exactly "false"; a missing ty leaves
    // it open.
    event.reserved = FormValue(form, "ty") == "false";
    event.text = MessageHtml(field("me"));
    const QString icon = field("ei"), sound = field("so");
    // The icon may be up to 20 letters, digits, '_' or '-', optionally one folder deep, ending in
    // .gif. "smile.gif" and "faces/smile.gif" pass, but "../x.gif" does not. A rejected icon or
    // sound is simply left out of the event.
    static const QRegularExpression iconName(QStringLiteral("^[A-Za-z0-9_-]{1,20}(/[A-Za-z0-9_-]{1,20})?\\.gif$"));
    if (iconName.match(icon).hasMatch()) event.icon = icon;
    if (sound != QLatin1String("NULL") && QRegularExpression(QStringLiteral("^[a-z0-9]{1,12}\\.wav$")).match(sound).hasMatch())
      event.sound = sound;
    context.chat->Deliver(room, event, session);
  }
  // Both branches answer with a script that calls limpa() in the parent frame.
  exchange->Respond(HttpResponse::Html("<html><body><script>parent.limpa();</script></body></html>"));
}

void SendPanel(const HttpRequest&, const ExchangePtr& exchange) {
  exchange->Respond(HttpResponse::Html(
      "<html><body><form name=\"envio\" method=\"post\" action=\"/send.html\">"
      "<input type=\"text\" name=\"me\" maxlength=\"1024\"><input type=\"submit\" value=\"Enviar\"></form></body></html>"));
}

}  // namespace

void RegisterRoomPages(Router& router, ServiceContext& context) {
  // The handlers keep a pointer to the context, so the context must outlive the router's routes.
  ServiceContext* c = &context;
  router.Add(PortRole::Stream, "GET", "/listen.html", [c](const HttpRequest& r, const ExchangePtr& e) { Listen(r, e, *c); });
  router.Add({PortRole::Uol, PortRole::Bol}, "POST", "/send.html",
             [c](const HttpRequest& r, const ExchangePtr& e) { Send(r, e, *c); });
  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/send_panel.html", SendPanel);
  router.Add(PortRole::Bol, "GET", "/files/salas/n_user_panel.html", SendPanel);
}

}  // namespace zumbio::service
