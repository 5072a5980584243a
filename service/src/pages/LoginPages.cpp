/*
 * Checks subscriber logins on the TLS port against a fixed account list, answering either an error
 * page or a greeting that embeds the account's profile picture address on the web port. The web
 * port then draws that picture, taking the profile from the Host header's first label. Both
 * handlers share the same account list, so a profile has a picture only if some account names it.
 */
#include "pages/LoginPages.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "base/CodePage.h"
#include "chat/Markup.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// The user is compared case-insensitively and the password exactly; the first matching account
// wins.
const LoginAccount* Find(const QString& user, const QString& password) {
  for (const LoginAccount& account : LoginAccounts())
    if (account.user.compare(user, Qt::CaseInsensitive) == 0 && account.password == password) return &account;
  return nullptr;
}

QByteArray Page(const QString& body) {
  return ToAnsi(QStringLiteral("<html><head><title>UOL - Login</title></head><body>\r\n%1\r\n</body></html>\r\n")
                    .arg(body));
}

void Login(const HttpRequest& request, const ExchangePtr& exchange, const ServiceContext& context) {
  const auto form = ParseForm(request.body);
  const LoginAccount* account = Find(FromAnsi(FormValue(form, "user")), FromAnsi(FormValue(form, "pass")));
  if (!account) {
    exchange->Respond(HttpResponse::Html(Page(QStringLiteral(
        "<p class=\"erro\">Usu&aacute;rio ou senha inv&aacute;lidos.</p>\r\n"
        "<p>Digite seu e-mail e senha nos campos abaixo:</p>"))));
    return;
  }
  const QString picture = QStringLiteral("http://%1.avatar.localhost:%2/avatar.jpg")
                              .arg(account->profile)
                              .arg(context.Port(PortRole::Web));
  HttpResponse response = HttpResponse::Html(
      Page(QStringLiteral("<div class=\"perfil\"><img src=\"%1\" width=\"48\" height=\"48\">"
                          "<p>Ol&aacute;, %2</p></div>")
               .arg(picture, account->user.toHtmlEscaped())));
  // The uolsess cookie is 24 random alphanumerics and is not checked anywhere here.
  response.With("Set-Cookie", "uolsess=" + RandomAlnum(24) + "; Path=/");
  exchange->Respond(response);
}

// A round picture with the profile's initial on a colour of its own.
QByteArray DrawProfilePicture(const QString& profile) {
  QImage image(48, 48, QImage::Format_RGB32);
  // One hash sets the hue of both the pale background and the darker disc, so a profile always
  // gets the same colours. For example, a hash of 725 gives hue 5.
  const uint hash = qHash(profile);
  image.fill(QColor::fromHsv(int(hash % 360), 90, 250));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor::fromHsv(int(hash % 360), 200, 190));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRectF(4, 4, 40, 40));
  QFont font = painter.font();
  font.setPixelSize(24);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // Only the first character is drawn, upper-cased; an empty profile draws no letter.
  painter.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, profile.left(1).toUpper());
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return jpeg;
}

void Avatar(const HttpRequest& request, const ExchangePtr& exchange) {
  const QByteArray host = request.Header("Host");
  // The profile is the Host up to its first dot. A Host with no dot gives indexOf -1, so left(-1)
  // keeps the whole Host, which then fails the ".avatar.localhost" test.
  const QString profile = QString::fromLatin1(host.left(host.indexOf('.')));
  bool known = false;
  // Checks the name against every account's profile.
  for (const LoginAccount& account : LoginAccounts()) known = known || account.profile == profile;
  if (!known || !host.contains(".avatar.localhost")) {
    exchange->Respond(HttpResponse::Text("no such profile\n", 404));
    return;
  }
  HttpResponse response;
  response.body = DrawProfilePicture(profile);
  response.With("Content-Type", "image/jpeg");
  exchange->Respond(response);
}

}  // namespace

const QList<LoginAccount>& LoginAccounts() {
  // Built once, on the first call, and shared by the login and picture handlers.
  static const QList<LoginAccount> accounts = {
      {QStringLiteral("assinante@uol.com.br"), QStringLiteral("senha uol"), QStringLiteral("assinante7")},
      {QStringLiteral("fulano@exemplo.com.br"), QStringLiteral("maisuol"), QStringLiteral("fulano3")},
  };
  return accounts;
}

void RegisterLoginPages(Router& router, ServiceContext& context) {
  const ServiceContext* c = &context;
  router.Add(PortRole::Tls, "POST", "/login.html",
             [c](const HttpRequest& r, const ExchangePtr& e) { Login(r, e, *c); });
  router.Add(PortRole::Web, "GET", "/avatar.jpg", [](const HttpRequest& r, const ExchangePtr& e) { Avatar(r, e); });
}

}  // namespace zumbio::service
