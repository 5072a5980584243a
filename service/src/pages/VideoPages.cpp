/*
 * Serves the local video site, the private video room page and the webcam invitation post, and
 * keeps the posted invitations for the control port. Video pages take their titles from
 * VideoTitle, HTML-escaped for the title and heading and passed through MetaContent for the meta
 * element. WebcamAction appends each posted form to a process-wide list that the control routes
 * read and clear.
 */
#include "pages/VideoPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/CodePage.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// 10 MiB; the "grande" page grows by whole lines until it reaches at least this size.
constexpr qsizetype kBigPageBytes = 10 * 1024 * 1024;

HttpResponse Utf8Html(const QByteArray& page) {
  HttpResponse response;
  response.body = page;
  response.With("Content-Type", "text/html; charset=utf-8");
  return response;
}

// The title as the site wrote it into its meta element: ampersand, double
// quote and apostrophe as entities, everything else (markup too) as it is.
QString MetaContent(const QString& title) {
  // Ampersand is replaced first, so the entities added after it are not escaped twice. "<" and ">"
  // stay raw, so the "marcacao" title keeps its markup inside the attribute.
  QString out = title;
  out.replace(u'&', QStringLiteral("&amp;"));
  out.replace(u'"', QStringLiteral("&quot;"));
  out.replace(u'\'', QStringLiteral("&#39;"));
  return out;
}

void WatchPage(const HttpRequest& request, const ExchangePtr& exchange) {
  const QByteArray id = request.Query("v");
  // For "agente" the User-Agent header, read as Latin-1, becomes the title.
  const QString title = id == "agente" ? QString::fromLatin1(request.Header("User-Agent")) : VideoTitle(id);
  QString head = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped() +
                 QStringLiteral(" - Vídeos</title>");
  // "semtitulo" is the only id without the meta element; "vazio" still gets one, with empty
  // content.
  if (id != "semtitulo")
    head += QStringLiteral("\n<meta name=\"title\" content=\"") + MetaContent(title) + QStringLiteral("\">");
  head += QStringLiteral("\n</head><body><h1>") + title.toHtmlEscaped() + QStringLiteral("</h1>\n");
  QByteArray page = head.toUtf8();
  if (id == "grande") {
    const QByteArray line = QStringLiteral("<p>Comentário de um visitante, repetido para encher a página.</p>\n").toUtf8();
    // The loop stops at the first size at or above the target, which can pass it by up to one line
    // less a byte; the reserve covers that last append.
    page.reserve(kBigPageBytes + line.size());
    while (page.size() < kBigPageBytes) page += line;
  }
  exchange->Respond(Utf8Html(page + "</body></html>\n"));
}

void PlayerPage(const HttpRequest& request, const ExchangePtr& exchange) {
  // The id is the path's text after its last slash, passed through PercentDecode, and it is
  // escaped on its own where it is shown.
  const QByteArray id = PercentDecode(request.path.mid(request.path.lastIndexOf('/') + 1), false);
  const QString title = VideoTitle(id).toHtmlEscaped();
  exchange->Respond(Utf8Html(
      (QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title +
       QStringLiteral("</title></head><body style=\"background:#222;color:#eee;font-family:sans-serif\"><h2>") +
       title + QStringLiteral("</h2><p>O serviço local não tem vídeos; aqui passaria o vídeo ") +
       QString::fromUtf8(id).toHtmlEscaped() + QStringLiteral(".</p></body></html>"))
          .toUtf8()));
}

QByteArray PrivateRoomPage(const QString& invitation, int noticeAfterMs) {
  const QString quiet = QStringLiteral("Sala particular");
  const QString alert = QStringLiteral("NOVA MENSAGEM - Sala particular");
  const QString after = QString::number(noticeAfterMs);
  // With 0, the page starts under the alert title and sets no timer. With 10000, it starts as
  // "Sala particular", and ten seconds later chega adds a paragraph and sets the alert title. Any
  // click restores the quiet one.
  return (QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + (noticeAfterMs == 0 ? alert : quiet) +
          QStringLiteral("</title></head>\n<body style=\"font-family:sans-serif\"><h2>Sala particular</h2>\n<p>Convite ") +
          invitation.toHtmlEscaped() +
          QStringLiteral(". O serviço local não tem webcam nem microfone.</p>\n<div id=\"mensagens\"></div>\n"
                         "<button id=\"sair\" onclick=\"window.close()\">Sair da sala particular</button>\n<script>\n"
                         "function chega() {\n"
                         "  var p = document.createElement('p');\n"
                         "  p.textContent = 'A outra pessoa escreveu uma mensagem.';\n"
                         "  document.getElementById('mensagens').appendChild(p);\n"
                         "  document.title = '") + alert + QStringLiteral("';\n}\n"
                         "document.addEventListener('click', function () { document.title = '") + quiet +
          QStringLiteral("'; });\nif (") + after + QStringLiteral(" > 0) setTimeout(chega, ") + after +
          QStringLiteral(");\n</script></body></html>\n"))
      .toUtf8();
}

// The invitations posted to the webcam action, for the control port.
QJsonArray& PostedInvitations() {
  // A function-local static, made on first use and kept for the whole process; WebcamAction and
  // both control routes share it.
  static QJsonArray posted;
  return posted;
}

void WebcamAction(const HttpRequest& request, const ExchangePtr& exchange) {
  const auto form = ParseForm(request.body);
  QJsonObject record{{"port", PortRoleName(request.role)}, {"host", QString::fromLatin1(request.Header("Host"))}};
  for (const char* name : {"command", "pa", "ac", "in", "sk"}) record[name] = FromAnsi(FormValue(form, name));
  PostedInvitations().append(record);
  exchange->Respond(Utf8Html(PrivateRoomPage(record["in"].toString(), 10000)));
}

}  // namespace

QString VideoTitle(const QByteArray& id) {
  // "vazio" gives an empty title. Any unlisted id gives "Vídeo " plus the id read as UTF-8, so
  // "abc" becomes "Vídeo abc".
  if (id == "vazio") return {};
  if (id == "titulo35") return QStringLiteral("Título de trinta e cinco caracteres");
  if (id == "titulo36") return QStringLiteral("Título de trinta e seis caracteres!!");
  if (id == "entidades") return QStringLiteral("\"Ação\" & d'água");
  if (id == "marcacao") return QStringLiteral("<b>Negrito</b> e <i>itálico</i><script>document.title='x'</script>");
  if (id == "grande") return QStringLiteral("Vídeo de uma página enorme");
  return QStringLiteral("Vídeo ") + QString::fromUtf8(id);
}

void RegisterVideoPages(Router& router) {
  // Prefix matching lets every /v/ID address reach PlayerPage.
  router.Add(PortRole::Web, "GET", "/v/", PlayerPage, Router::Match::Prefix);
  router.Add(PortRole::Web, "GET", "/watch", WatchPage);

  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/bpm/sala-privativa.html", [](const HttpRequest& r, const ExchangePtr& e) {
    bool given = false;
    // A missing or non-integer aviso leaves given false, and the page uses 10000. A negative value
    // is raised to 0, so aviso=-5 shows the alert title at once, with no timer.
    const int after = r.Query("aviso").toInt(&given);
    e->Respond(Utf8Html(PrivateRoomPage(FromAnsi(r.Query("convite")), given ? std::max(0, after) : 10000)));
  });
  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/bpm/recusar.html", [](const HttpRequest&, const ExchangePtr& e) {
    e->Respond(HttpResponse::Html("<html><body>ok</body></html>"));
  });
  router.Add({PortRole::Uol, PortRole::Bol}, "POST", "/comet-chat/action", WebcamAction);

  router.Add(PortRole::Control, "GET", "/webcam", [](const HttpRequest&, const ExchangePtr& e) {
    e->Respond(HttpResponse::Json(QJsonDocument(PostedInvitations()).toJson(QJsonDocument::Compact)));
  });
  router.Add(PortRole::Control, "POST", "/webcam/clear", [](const HttpRequest&, const ExchangePtr& e) {
    PostedInvitations() = {};
    e->Respond(HttpResponse::Json("{}"));
  });
}

}  // namespace zumbio::service
