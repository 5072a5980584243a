/*
 * Imitates a microblog's share flow on the web port. A share page is prefilled from the query, and
 * its form posts to a login handler that records every field received and answers either a
 * missing-credentials page or a page quoting the posted status. The control port returns the
 * recorded posts as a JSON array and can clear them. These pages are UTF-8, unlike the ANSI chat
 * pages.
 */
#include "pages/MicroblogPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/CodePage.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

HttpResponse Page(const QString& title, const QString& body) {
  HttpResponse response;
  response.body = (QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>") + title +
                   QStringLiteral("</title></head>\n<body style=\"font-family:sans-serif\">\n") + body +
                   QStringLiteral("\n</body></html>\n"))
                      .toUtf8();
  response.With("Content-Type", "text/html; charset=utf-8");
  return response;
}

// The room sends its text form-encoded in Windows-1252.
QString QueryText(const HttpRequest& request, const QByteArray& name) { return FromAnsi(request.Query(name)); }

void TweetPage(const HttpRequest& request, const ExchangePtr& exchange) {
  // "xml" answers an XML document with no HTML, and "semcorpo" a page whose script removes its own
  // body. Any other value, or none, gives the share form.
  const QByteArray kind = request.Query("pagina");
  if (kind == "xml") {
    HttpResponse response;
    response.body = "<?xml version=\"1.0\"?>\n<tweet><texto>sem HTML</texto></tweet>\n";
    response.With("Content-Type", "application/xml");
    return exchange->Respond(response);
  }
  if (kind == "semcorpo") {
    return exchange->Respond(Page(QStringLiteral("Sem corpo"),
                                  QStringLiteral("<p>some</p><script>document.documentElement.removeChild("
                                                 "document.body);</script>")));
  }
  // The query values are escaped because they are written into the form's markup.
  const QString text = QueryText(request, "text").toHtmlEscaped();
  const QString referer = QueryText(request, "original_referer").toHtmlEscaped();
  const QString via = QueryText(request, "via").toHtmlEscaped();
  exchange->Respond(Page(
      QStringLiteral("Compartilhe no Twitter"),
      QStringLiteral("<h2>Compartilhe no Twitter</h2>\n"
                     "<form id=\"login\" action=\"/intent/sessions\" method=\"post\">\n"
                     "<textarea name=\"status\" rows=\"4\" cols=\"50\">") + text +
          QStringLiteral("</textarea>\n<input type=\"hidden\" name=\"original_referer\" value=\"") + referer +
          QStringLiteral("\">\n<input type=\"hidden\" name=\"via\" value=\"") + via +
          QStringLiteral("\">\n<p>Usuário ou e-mail: <input type=\"text\" name=\"session[username_or_email]\"></p>\n"
                         "<p>Senha: <input type=\"password\" name=\"session[password]\"></p>\n"
                         "<p><input type=\"button\" class=\"button\" value=\"Cancelar\">\n"
                         "<input type=\"submit\" class=\"submit button selected\" value=\"Entrar e Tweetar\"></p>\n"
                         "</form>")));
}

// One array shared by the login handler and both control routes; only /microblog/clear empties it.
QJsonArray& ReceivedLogins() {
  static QJsonArray received;
  return received;
}

void Login(const HttpRequest& request, const ExchangePtr& exchange) {
  QJsonObject fields;
  // The body is decoded as UTF-8, unlike the query's ANSI text. A repeated field name keeps its
  // last value.
  for (const auto& [name, value] : ParseForm(request.body)) fields[QString::fromUtf8(name)] = QString::fromUtf8(value);
  // Posts are recorded before validation, so refused ones are kept too.
  ReceivedLogins().append(fields);
  const QString user = fields["session[username_or_email]"].toString();
  // An empty user or an empty password gives the error page.
  if (user.isEmpty() || fields["session[password]"].toString().isEmpty()) {
    exchange->Respond(Page(QStringLiteral("Entrar no Twitter"),
                           QStringLiteral("<p class=\"erro\">Digite o usuário e a senha.</p>")));
    return;
  }
  exchange->Respond(Page(QStringLiteral("Tweet enviado"),
                         QStringLiteral("<p>@") + user.toHtmlEscaped() + QStringLiteral(" tweetou:</p><blockquote>") +
                             fields["status"].toString().toHtmlEscaped() + QStringLiteral("</blockquote>")));
}

}  // namespace

void RegisterMicroblogPages(Router& router) {
  router.Add(PortRole::Web, "GET", "/intent/tweet", TweetPage);
  router.Add(PortRole::Web, "POST", "/intent/sessions", Login);
  router.Add(PortRole::Control, "GET", "/microblog", [](const HttpRequest&, const ExchangePtr& e) {
    e->Respond(HttpResponse::Json(QJsonDocument(ReceivedLogins()).toJson(QJsonDocument::Compact)));
  });
  router.Add(PortRole::Control, "POST", "/microblog/clear", [](const HttpRequest&, const ExchangePtr& e) {
    ReceivedLogins() = {};
    e->Respond(HttpResponse::Json("{}"));
  });
}

}  // namespace zumbio::service
