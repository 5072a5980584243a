/*
 * Registers test endpoints under /_diag/ on the Uol and Tls ports, each for any method. Every
 * handler builds its answer from query fields: the request echoed as JSON, compressed bodies,
 * redirect chains, a delayed answer, cookies set and echoed, a chosen status, a byte count, a
 * truncated raw answer and a body with a chosen type. Numeric fields pass through IntArg, so
 * out-of-range values are clamped.
 */
#include "pages/DiagPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "http/Compression.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

constexpr std::initializer_list<PortRole> kRoles = {PortRole::Uol, PortRole::Tls};

QString Latin1(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// An absent or non-numeric field gives fallback; a number is clamped, so n=500 with 0..50 gives
// 50.
int IntArg(const HttpRequest& request, const QByteArray& name, int fallback, int low, int high) {
  bool ok = false;
  const int value = request.Query(name).toInt(&ok);
  return ok ? qBound(low, value, high) : fallback;
}

void Echo(const HttpRequest& request, const ExchangePtr& exchange) {
  QJsonArray headers;
  // Latin-1 maps each byte to one character, so any bytes survive into the JSON.
  for (const auto& [name, value] : request.headers) headers.append(QJsonArray{Latin1(name), Latin1(value)});
  const QJsonObject json{{"method", Latin1(request.method)},   {"target", Latin1(request.target)},
                         {"path", Latin1(request.path)},       {"query", Latin1(request.query)},
                         {"version", Latin1(request.version)}, {"headers", headers},
                         {"body", Latin1(request.body)},       {"port", PortRoleName(request.role)},
                         {"tls", request.role == PortRole::Tls}};
  exchange->Respond(HttpResponse::Json(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// Text is repeated n times (default 20, at most 100000); Zlib and RawDeflate are both labelled
// deflate.
void Compressed(const HttpRequest& request, const ExchangePtr& exchange, Compression kind) {
  const QByteArray text = request.Query("text", "Zumbio local service: compressed answer. ");
  const QByteArray plain = text.repeated(IntArg(request, "n", 20, 1, 100000));
  HttpResponse response = HttpResponse::Text(Compress(plain, kind));
  response.With("Content-Encoding", kind == Compression::Gzip ? "gzip" : "deflate");
  exchange->Respond(response);
}

// With n=3 and to=/x the chain goes n=2, then n=1, then /x; to is percent-encoded because Query
// decodes it again. With n=0 the Location is to itself, with an empty body.
void Redirect(const HttpRequest& request, const ExchangePtr& exchange) {
  const int n = IntArg(request, "n", 1, 0, 50);
  const int code = IntArg(request, "code", 302, 300, 399);
  const QByteArray to = request.Query("to", "/_diag/echo");
  if (n <= 0) {
    exchange->Respond(HttpResponse(HttpResponse::Text("", code)).With("Location", to));
    return;
  }
  QByteArray next = n == 1 ? to
                           : "/_diag/redirect?n=" + QByteArray::number(n - 1) + "&code=" + QByteArray::number(code) +
                                 "&to=" + to.toPercentEncoding();
  exchange->Respond(HttpResponse::Text("redirecting\n", code).With("Location", next));
}

// The lambda's shared pointer keeps the exchange alive until the timer fires; if the connection
// was deleted meanwhile, Respond writes nothing.
void Slow(const HttpRequest& request, const ExchangePtr& exchange) {
  const int ms = IntArg(request, "ms", 1000, 0, 60000);
  QTimer::singleShot(ms, [exchange] { exchange->Respond(HttpResponse::Text("slow\n")); });
}

// One Set-Cookie per decoded query pair, in order: ?a=1&b=2 sets a=1 and b=2.
void SetCookie(const HttpRequest& request, const ExchangePtr& exchange) {
  HttpResponse response = HttpResponse::Text("cookies set\n");
  for (const auto& [name, value] : ParseForm(request.query))
    response.With("Set-Cookie", name + '=' + value + "; Path=/");
  exchange->Respond(response);
}

// The pattern is 37 bytes: n=100 repeats it 3 times (111 bytes) and truncates to 100; n=0 gives an
// empty body.
void Bytes(const HttpRequest& request, const ExchangePtr& exchange) {
  const int n = IntArg(request, "n", 1000, 0, 16 * 1024 * 1024);
  const QByteArray pattern = "0123456789abcdefghijklmnopqrstuvwxyz\n";
  QByteArray body = pattern.repeated(n / pattern.size() + 1);
  body.truncate(n);
  exchange->Respond(HttpResponse::Text(body));
}

}  // namespace

void RegisterDiagPages(Router& router) {
  router.Add(kRoles, {}, "/_diag/echo", Echo);
  router.Add(kRoles, {}, "/_diag/gzip",
             [](const HttpRequest& r, const ExchangePtr& e) { Compressed(r, e, Compression::Gzip); });
  router.Add(kRoles, {}, "/_diag/deflate",
             [](const HttpRequest& r, const ExchangePtr& e) { Compressed(r, e, Compression::Zlib); });
  router.Add(kRoles, {}, "/_diag/deflate-raw",
             [](const HttpRequest& r, const ExchangePtr& e) { Compressed(r, e, Compression::RawDeflate); });
  router.Add(kRoles, {}, "/_diag/redirect", Redirect);
  router.Add(kRoles, {}, "/_diag/slow", Slow);
  router.Add(kRoles, {}, "/_diag/set-cookie", SetCookie);
  router.Add(kRoles, {}, "/_diag/cookies", [](const HttpRequest& r, const ExchangePtr& e) {
    e->Respond(HttpResponse::Text(r.Header("Cookie")));
  });
  // The status is clamped to 100..599, default 500; the body is the body field.
  router.Add(kRoles, {}, "/_diag/status", [](const HttpRequest& r, const ExchangePtr& e) {
    e->Respond(HttpResponse::Text(r.Query("body"), IntArg(r, "code", 500, 100, 599)));
  });
  router.Add(kRoles, {}, "/_diag/bytes", Bytes);
  // Declares 1000 bytes, sends 10, then closes.
  router.Add(kRoles, {}, "/_diag/truncated", [](const HttpRequest&, const ExchangePtr& e) {
    e->RespondRaw("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\n0123456789");
  });
  router.Add(kRoles, {}, "/_diag/body", [](const HttpRequest& r, const ExchangePtr& e) {
    HttpResponse response = HttpResponse::Text(r.Query("text"));
    // The type field replaces the value of the response's first header.
    if (!r.Query("type").isEmpty()) response.headers[0].second = r.Query("type");
    e->Respond(response);
  });
}

}  // namespace zumbio::service
