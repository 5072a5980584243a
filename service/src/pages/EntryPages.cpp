/*
 * Serves the room entry flow on the UOL and BOL ports in three steps. The entry page issues a
 * challenge and shows either a code picture with a sound link, or a hidden key. The entry post
 * checks the key and code, enters the nick through the chat, and answers a self-submitting form
 * that carries the entry token. The room page looks the session up by that token and answers a
 * frameset pointing at the stream host. The challenge key ties the entry page, the picture and
 * sound requests and the post together; the entry token ties the post to the room page.
 */
#include "pages/EntryPages.h"

#include <QDateTime>
#include <QHash>

#include "base/CodePage.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// Picks the title prefix by kind; the empty return is reached only by a kind value outside the
// three cases.
QString Title(const LiveRoom& room) {
  switch (room.kind) {
    case Kind::Uol: return QStringLiteral("Bate-papo UOL - ") + room.definition->name;
    case Kind::Bol: return QStringLiteral("Bate-papo BOL - ") + room.definition->name;
    case Kind::Classic: return QStringLiteral("Bate-papo UOL - Clássico - ") + room.definition->name;
  }
  return {};
}

HttpResponse Page(const QString& html) { return HttpResponse::Html(ToAnsi(html)); }

// The two-argument arg() fills %1 and %2 in one pass, so a "%2" inside the title is not replaced
// by the body.
QString PageAround(const QString& title, const QString& body) {
  return QStringLiteral("<html><head><title>%1</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=iso-8859-1\"></head>\r\n<body>\r\n%2\r\n</body>\r\n</html>\r\n")
      .arg(title, body);
}

// The room a request names: its NodeID on the port of its kind.
LiveRoom* RoomOf(const HttpRequest& request, ServiceContext& context) {
  // A missing or non-numeric nodeid makes toInt() return 0, which is looked up like any other
  // NodeID.
  LiveRoom* room = context.chat->Room(request.Query("nodeid").toInt());
  if (!room) return nullptr;
  const bool bolPort = request.role == PortRole::Bol;
  // BOL rooms are served only on the BOL port, and UOL and classic rooms only on the other ports.
  // For example, a BOL room asked for on the UOL port gives true == false, so the result is
  // nullptr.
  return (room->kind == Kind::Bol) == bolPort ? room : nullptr;
}

QString PortHost(const ServiceContext& context, Kind kind) {
  return kind == Kind::Bol ? context.hosts().bol : context.hosts().uol;
}

void EntryPage(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  LiveRoom* room = RoomOf(request, context);
  if (!room) {
    exchange->Respond(Page(PageAround(QStringLiteral("Bate-papo"), QStringLiteral("<p>Sala inexistente.</p>"))));
    return;
  }
  // BOL rooms always get a code. Other rooms get one unless their definition sets hiddenKey, in
  // which case the form carries the key instead.
  const bool withCode = !room->definition->hiddenKey || room->kind == Kind::Bol;
  // The key issued here is what the post later sends back in its "key" field, and what the picture
  // and sound paths are named after.
  const Challenge& challenge = context.challenges->Issue(room->kind, room->nodeId, withCode);
  const QString key = QString::fromLatin1(challenge.key);
  // The ampersand is escaped because the address goes inside an HTML attribute.
  const QString post = QStringLiteral("/goroom.html?nodeid=%1&amp;mode=message").arg(room->nodeId);
  QString form = QStringLiteral("<h1>%1</h1>\r\n<form name=\"frmEntrar\" method=\"post\" action=\"%2\">\r\n")
                     .arg(room->definition->name, post);
  if (withCode) {
    // The codehost=other fault names the picture on a host the client does not know as the code host.
    const QString pictureHost = context.chat->FaultSwitches().foreignCodeHost
                                    ? QStringLiteral("http://codigos.localhost:%1").arg(context.Port(request.role))
                                    : PortHost(context, room->kind);
    // The picture and sound addresses are the key followed by "=.jpg" or "=.wav", the suffixes
    // that RegisterEntryPages routes to CodePicture.
    form += QStringLiteral("<p>Digite o c&oacute;digo de seguran&ccedil;a:</p>\r\n"
                           "<div class=\"testTuring\"><img src=\"%1/%2=.jpg\" width=\"180\" height=\"60\" alt=\"\"></div>\r\n"
                           "<a href=\"%1/%2=.wav\">Ou&ccedil;a o c&oacute;digo</a>\r\n"
                           "<input type=\"text\" name=\"text\" maxlength=\"6\">\r\n")
                .arg(pictureHost, key);
  } else {
    // The key alone on its line: readers take it up to the last quote of the line.
    form += QStringLiteral("<input name=\"key\" type=\"hidden\" value=\"%1=\">\r\n").arg(key);
  }
  form += QStringLiteral("Apelido: <input type=\"text\" name=\"ni\" maxlength=\"30\">\r\n"
                         "<input type=\"submit\" value=\"Entrar\">\r\n</form>");
  HttpResponse response = Page(PageAround(Title(*room), form));
  // The bpsess cookie is 16 random alphanumerics; nothing here reads it back.
  response.With("Set-Cookie", "bpsess=" + RandomAlnum(16) + "; Path=/");
  exchange->Respond(response);
}

void EntryPost(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  LiveRoom* room = RoomOf(request, context);
  const auto form = ParseForm(request.body);
  // Form values arrive in the ANSI code page and are decoded before use.
  auto field = [&form](const char* name) { return FromAnsi(FormValue(form, name)); };
  // Records the refusal, with every form field, only when the room is known. It then answers a
  // plain page; it returns void, so "return refuse(...)" ends the handler.
  auto refuse = [&](const QString& text, const char* why) {
    if (room) {
      QJsonObject record{{"type", "entry"}, {"accepted", false}, {"why", why}, {"body", QString::fromLatin1(request.body)}};
      for (const auto& [name, value] : form) record.insert(QString::fromLatin1(name), FromAnsi(value));
      context.chat->Record(*room, record);
    }
    exchange->Respond(Page(PageAround(QStringLiteral("Bate-papo"), QStringLiteral("<p>") + text + QStringLiteral("</p>"))));
  };
  if (!room) return refuse(QStringLiteral("Sala inexistente."), "room");
  const QByteArray key = FormValue(form, "key");
  const Challenge* challenge = context.challenges->Find(key);
  // A key issued for another room is refused the same way as an unknown or expired key.
  if (!challenge || challenge->nodeId != room->nodeId) return refuse(QStringLiteral("C&oacute;digo expirado. Tente novamente."), "key");
  // A hidden-key challenge has an empty code, so it passes without any "text" field.
  const bool codeOk = challenge->code.isEmpty() || Challenges::Matches(*challenge, field("text"));
  // The key is consumed before the code is judged, so a wrong guess also uses it up, and a retry
  // needs a fresh entry page.
  context.challenges->Consume(key);
  if (!codeOk) return refuse(QStringLiteral("C&oacute;digo de seguran&ccedil;a incorreto. Tente novamente."), "code");

  QString color = field("co");
  // The colour must be "#" plus six hex digits; anything else, including an empty field, becomes
  // black.
  if (!QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{6}$")).match(color).hasMatch()) color = QStringLiteral("#000000");
  Session* session = nullptr;
  // Enter sets session only on Ok; every other status returns before session is dereferenced
  // below.
  switch (context.chat->Enter(*room, field("ni").trimmed(), color, &session)) {
    case Chat::EntryStatus::InvalidNick: return refuse(QStringLiteral("Nick inv&aacute;lido para esta sala."), "invalid");
    case Chat::EntryStatus::Full:
      return refuse(QStringLiteral("N&atilde;o h&aacute; acentos dispon&iacute;veis na sala."), "full");
    case Chat::EntryStatus::NickInUse:
      return refuse(QStringLiteral("Nick j&aacute; est&aacute; sendo usado nesta sala."), "nick");
    case Chat::EntryStatus::Ok: break;
  }
  // Keeps the Cookie header sent with the entry post on the session.
  session->cookie = request.Header("Cookie");
  QJsonObject record{{"type", "entry"}, {"accepted", true}, {"nick", session->nick}, {"body", QString::fromLatin1(request.body)}};
  for (const auto& [name, value] : form) record.insert(QString::fromLatin1(name), FromAnsi(value));
  context.chat->Record(*room, record);
  // The script sets the hidden field with 'ro=TOKEN'.substr(3), so the field holds just TOKEN when
  // the form posts to room.html on the kind's host.
  const QString token = QString::fromLatin1(session->entryToken);
  const QString body =
      QStringLiteral("<form name=\"sala\" method=\"post\" action=\"%1/room.html\"><input type=\"hidden\" name=\"ro\" "
                     "value=\"\"></form>\r\n<script type=\"text/javascript\">document.sala.ro.value = 'ro=%2'.substr(3); "
                     "document.sala.submit();</script>")
          .arg(PortHost(context, room->kind), token);
  HttpResponse response = Page(PageAround(QStringLiteral("Bate-papo"), body));
  // The bpnick cookie carries the session id.
  response.With("Set-Cookie", "bpnick=" + QByteArray::number(session->id) + "; Path=/");
  exchange->Respond(response);
}

void RoomPage(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  // The POST form sends the token in the body; the BOL GET form sends it in the query, which is
  // read only when the body has none.
  QByteArray token = FormValue(ParseForm(request.body), "ro");
  if (token.isEmpty()) token = request.Query("ro");
  Session* session = context.chat->ByEntryToken(token);
  // Same port rule as RoomOf: the session must exist and belong to the port's kind, or the page
  // says the session expired.
  const bool rightPort = session && (session->kind == Kind::Bol) == (request.role == PortRole::Bol);
  if (!rightPort) {
    exchange->Respond(Page(PageAround(QStringLiteral("Bate-papo"), QStringLiteral("<p>Sess&atilde;o expirada.</p>"))));
    return;
  }
  // Each room page load counts as activity for the session.
  session->lastSeenMs = QDateTime::currentMSecsSinceEpoch();
  const LiveRoom& room = *session->room;
  // The body frame points at the stream host's listen page with the same token.
  const QString listen =
      QStringLiteral("http://%1/listen.html?ro=%2").arg(context.hosts().stream, QString::fromLatin1(token));
  // "var name" alone on its line: readers take the nick up to the last "';" of the line.
  const QString html =
      QStringLiteral("<html><head><title>%1</title>\r\n<script type=\"text/javascript\">\r\nvar name = '%2';\r\n"
                     "var nodeid = %3;\r\n</script></head>\r\n<frameset rows=\"*,100\" border=\"0\">\r\n"
                     "<frame name=\"body\" src=\"%4\">\r\n<frame name=\"send\" src=\"%5/send_panel.html\">\r\n"
                     "</frameset>\r\n</html>\r\n")
          .arg(Title(room), session->nick, QString::number(room.nodeId), listen, PortHost(context, room.kind));
  HttpResponse response = Page(html);
  response.With("Set-Cookie", "bproom=" + QByteArray::number(room.nodeId) + "; Path=/");
  exchange->Respond(response);
}

void CodePicture(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  // The path without its leading slash is percent-decoded. For example, "/KEY=.jpg" gives
  // "KEY=.jpg", and dropping its last five characters ("=.jpg") leaves "KEY".
  const QByteArray name = PercentDecode(request.path.mid(1), false);
  const Challenge* challenge = context.challenges->Find(name.left(name.size() - 5));
  // Hidden-key challenges have no code to draw or speak, so they get a 404 like unknown keys.
  if (!challenge || challenge->code.isEmpty()) {
    exchange->Respond(HttpResponse::Text("no such code\n", 404));
    return;
  }
  if (name.endsWith(".jpg")) {
    HttpResponse response;
    response.body = DrawCodePicture(challenge->code, quint32(qHash(challenge->key)));
    response.With("Content-Type", "image/jpeg");
    exchange->Respond(response);
    return;
  }
  // Anything that is not .jpg is a .wav request. The callback holds its own copy of exchange so it
  // can answer whenever SpeakCode delivers the sound.
  SpeakCode(challenge->code, [exchange](QByteArray wav) {
    HttpResponse response;
    response.body = wav;
    response.With("Content-Type", "audio/wav");
    exchange->Respond(response);
  });
}

}  // namespace

// The handlers keep a pointer to context, so context must outlive the router.
void RegisterEntryPages(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  const auto both = {PortRole::Uol, PortRole::Bol};
  router.Add(both, "GET", "/goroom.html", [c](const HttpRequest& r, const ExchangePtr& e) {
    EntryPage(r, e, *c);
  });
  router.Add(both, "POST", "/goroom.html", [c](const HttpRequest& r, const ExchangePtr& e) {
    EntryPost(r, e, *c);
  });
  // Registered with no method, so both the POST form and the BOL GET form reach RoomPage.
  router.Add(both, {}, "/room.html", [c](const HttpRequest& r, const ExchangePtr& e) { RoomPage(r, e, *c); });
  // Suffix matching lets any "/KEY=.jpg" or "/KEY=.wav" path reach CodePicture.
  for (const char* suffix : {"=.jpg", "=.wav"})
    router.Add(both, "GET", suffix, [c](const HttpRequest& r, const ExchangePtr& e) { CodePicture(r, e, *c); },
               Router::Match::Suffix);
}

}  // namespace zumbio::service
