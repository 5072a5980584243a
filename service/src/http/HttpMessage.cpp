/*
 * Implements the HTTP helpers the service builds on: header and query lookup, the keep-alive rule,
 * response builders, serialisation to bytes, form parsing with percent-decoding, and HTML
 * escaping. ParseForm's pairs feed FormValue and Query, and Html, Text and Json build what
 * Serialize writes.
 */
#include "http/HttpMessage.h"

namespace zumbio::service {

QByteArray HttpRequest::Header(const QByteArray& name) const {
  // Header names match without regard to case and the first match is returned. A missing header
  // gives an empty array.
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

QByteArray HttpRequest::Query(const QByteArray& name, const QByteArray& fallback) const {
  // The query string is parsed again on each call, and the first value for name is returned.
  return FormValue(ParseForm(query), name, fallback);
}

bool HttpRequest::KeepAlive() const {
  const QByteArray connection = Header("Connection").toLower();
  // HTTP/1.1 keeps the connection unless Connection holds close. Other versions close unless it
  // holds keep-alive.
  if (version == "HTTP/1.1") return !connection.contains("close");
  return connection.contains("keep-alive");
}

HttpResponse HttpResponse::Html(const QByteArray& body, int status) {
  HttpResponse r;
  r.status = status;
  r.body = body;
  r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=iso-8859-1")));
  return r;
}

HttpResponse HttpResponse::Text(const QByteArray& body, int status) {
  HttpResponse r = Html(body, status);
  // Text and Json rely on Html putting Content-Type first, at index 0, and change only its value.
  r.headers[0].second = "text/plain; charset=iso-8859-1";
  return r;
}

HttpResponse HttpResponse::Json(const QByteArray& body, int status) {
  HttpResponse r = Html(body, status);
  r.headers[0].second = "application/json";
  return r;
}

HttpResponse& HttpResponse::With(const QByteArray& name, const QByteArray& value) {
  headers.append(qMakePair(name, value));
  return *this;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    // A status missing from the table gets "OK" below 400 and "Error" from 400 on.
    default: return status < 400 ? "OK" : "Error";
  }
}

QByteArray Serialize(const HttpResponse& response, bool keepAlive) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + ReasonPhrase(response.status) + "\r\n";
  bool hasLength = false;
  for (const auto& [name, value] : response.headers) {
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) hasLength = true;
    out += name + ": " + value + "\r\n";
  }
  // Content-Length is added from the body size only when no header already sets it, whatever its
  // case.
  if (!hasLength) out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  // The connection is kept only when the caller allows it and the response does not ask to close.
  out += keepAlive && !response.close ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  out += "\r\n";
  out += response.body;
  return out;
}

QByteArray PercentDecode(const QByteArray& text, bool plusIsBlank) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsBlank) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && isxdigit(uchar(text[i + 1])) && isxdigit(uchar(text[i + 2]))) {
      out += char(QByteArray(text.constData() + i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

QList<QPair<QByteArray, QByteArray>> ParseForm(const QByteArray& encoded) {
  QList<QPair<QByteArray, QByteArray>> out;
  // Empty parts between ampersands are skipped. A part without '=' gets an empty value, and only
  // the first '=' splits, so "a=b=c" gives a and b=c.
  for (const QByteArray& part : encoded.split('&')) {
    if (part.isEmpty()) continue;
    const qsizetype eq = part.indexOf('=');
    if (eq < 0) out.append({PercentDecode(part), {}});
    else out.append({PercentDecode(part.left(eq)), PercentDecode(part.mid(eq + 1))});
  }
  return out;
}

QByteArray FormValue(const QList<QPair<QByteArray, QByteArray>>& form, const QByteArray& name,
                     const QByteArray& fallback) {
  // The first pair with this name wins.
  for (const auto& [key, value] : form)
    if (key == name) return value;
  return fallback;
}

QByteArray HtmlEscape(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size());
  // Covers the five characters that are special in HTML text and quoted attributes.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace zumbio::service
