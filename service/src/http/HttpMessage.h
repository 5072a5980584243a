#pragma once
// One HTTP request as the service received it, one answer as it will be
// written, and the small decoders the pages share (query and form fields).
#include <QByteArray>
#include <QList>
#include <QPair>

#include "ServicePorts.h"

namespace zumbio::service {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
  QByteArray method;   // as sent ("GET", "POST", ...)
  QByteArray target;   // path with query, as sent
  QByteArray path;     // before "?", still percent-encoded
  QByteArray query;    // after "?", still encoded
  QByteArray version;  // "HTTP/1.0" or "HTTP/1.1"
  HeaderList headers;  // in the order received
  QByteArray body;
  PortRole role = PortRole::Uol;  // the port it came in on
  quint16 peerPort = 0;

  // First header of that name (case ignored), or empty.
  QByteArray Header(const QByteArray& name) const;
  // A query field, percent- and plus-decoded; fallback when absent.
  QByteArray Query(const QByteArray& name, const QByteArray& fallback = {}) const;
  bool KeepAlive() const;
};

struct HttpResponse {
  int status = 200;
  HeaderList headers;
  QByteArray body;
  bool close = false;  // close the connection after this answer

  static HttpResponse Html(const QByteArray& body, int status = 200);
  static HttpResponse Text(const QByteArray& body, int status = 200);
  static HttpResponse Json(const QByteArray& body, int status = 200);
  HttpResponse& With(const QByteArray& name, const QByteArray& value);
};

const char* ReasonPhrase(int status);
// Status line and headers (Content-Length added unless present), then the body.
QByteArray Serialize(const HttpResponse& response, bool keepAlive);

// "a=1&b=x+y" -> pairs, names and values percent- and plus-decoded, in order.
QList<QPair<QByteArray, QByteArray>> ParseForm(const QByteArray& encoded);
QByteArray FormValue(const QList<QPair<QByteArray, QByteArray>>& form, const QByteArray& name,
                     const QByteArray& fallback = {});
// "%41+b" -> "A b" (plus as blank when plusIsBlank); bad escapes are kept as they stand.
QByteArray PercentDecode(const QByteArray& text, bool plusIsBlank = true);
// & < > " ' as entities (for text written into the service's pages).
QByteArray HtmlEscape(const QByteArray& text);

}  // namespace zumbio::service
