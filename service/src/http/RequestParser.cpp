/*
 * Cuts one request off the front of a byte buffer. The header block ends at the first CRLFCRLF or
 * bare LFLF, whichever comes earlier; the parser checks size and line limits, then reads the
 * request line and headers into an HttpRequest. The request's bytes are removed only once the
 * whole Content-Length body is present. Outcomes map to statuses: 400 malformed, 431 head too
 * large, 413 body too large, 501 Transfer-Encoding.
 */
#include "http/RequestParser.h"

namespace zumbio::service {
namespace {

ParseResult Fail(int status) {
  ParseResult r;
  r.kind = ParseResult::Error;
  r.errorStatus = status;
  return r;
}

// The HTTP token character set; an empty text is no token, so an empty method or header name
// fails.
bool IsToken(const QByteArray& text) {
  if (text.isEmpty()) return false;
  for (const char c : text)
    if (!(isalnum(uchar(c)) || QByteArray("!#$%&'*+-.^_`|~").contains(c))) return false;
  return true;
}

}  // namespace

// The earlier separator wins: in "GET / HTTP/1.1\n\n" there is no CRLFCRLF, so end is 14 and sep
// is 2.
ParseResult ParseRequest(QByteArray& buffer, const ParseLimits& limits) {
  // Blank lines before a request are tolerated (some clients send one after a body).
  while (buffer.startsWith("\r\n")) buffer.remove(0, 2);
  while (buffer.startsWith('\n')) buffer.remove(0, 1);
  qsizetype end = buffer.indexOf("\r\n\r\n");
  qsizetype sep = 4;
  const qsizetype bare = buffer.indexOf("\n\n");
  if (bare >= 0 && (end < 0 || bare < end)) {
    end = bare;
    sep = 2;
  }
  // With no separator yet, a buffer already beyond maxHeaderBytes can never become a valid head.
  if (end < 0) {
    if (buffer.size() > limits.maxHeaderBytes) return Fail(431);
    return {};
  }
  if (end > limits.maxHeaderBytes) return Fail(431);

  const QByteArray head = buffer.left(end);
  QList<QByteArray> lines = head.split('\n');
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  // The request line counts as well, so the default of 100 allows 101 lines.
  if (lines.size() > limits.maxHeaderLines + 1) return Fail(431);

  // Splitting on single spaces means a double space yields an empty part and a count other than 3.
  const QList<QByteArray> parts = lines[0].split(' ');
  if (parts.size() != 3) return Fail(400);
  ParseResult result;
  HttpRequest& req = result.request;
  req.method = parts[0];
  req.target = parts[1];
  req.version = parts[2];
  if (!IsToken(req.method) || req.target.isEmpty() || (req.version != "HTTP/1.0" && req.version != "HTTP/1.1"))
    return Fail(400);
  // An absolute address (proxy style) is reduced to its path.
  if (req.target.startsWith("http://") || req.target.startsWith("https://")) {
    const qsizetype slash = req.target.indexOf('/', req.target.indexOf("//") + 2);
    req.target = slash < 0 ? QByteArray("/") : req.target.mid(slash);
  }
  if (!req.target.startsWith('/')) return Fail(400);
  // Spaces, control characters and DEL inside the target are refused.
  for (const char c : req.target)
    if (uchar(c) < 0x21 || uchar(c) == 0x7f) return Fail(400);
  const qsizetype question = req.target.indexOf('?');
  req.path = question < 0 ? req.target : req.target.left(question);
  req.query = question < 0 ? QByteArray() : req.target.mid(question + 1);

  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype colon = line.indexOf(':');
    // A missing colon or an empty name is refused, so folded continuation lines fail too.
    if (colon <= 0) return Fail(400);
    const QByteArray name = line.left(colon);
    if (!IsToken(name)) return Fail(400);
    req.headers.append({name, line.mid(colon + 1).trimmed()});
  }

  // Header returns the first match only, so only the first Content-Length counts.
  if (!req.Header("Transfer-Encoding").isEmpty()) return Fail(501);
  qsizetype length = 0;
  const QByteArray lengthText = req.Header("Content-Length");
  if (!lengthText.isEmpty()) {
    bool ok = false;
    length = lengthText.toLongLong(&ok);
    if (!ok || length < 0) return Fail(400);
    if (length > limits.maxBodyBytes) return Fail(413);
  }
  // When the body is incomplete the buffer is left as it is and the head is parsed again next
  // time; with end 30, sep 4 and length 10, 44 bytes are needed.
  if (buffer.size() < end + sep + length) return {};
  req.body = buffer.mid(end + sep, length);
  buffer.remove(0, end + sep + length);
  result.kind = ParseResult::Done;
  return result;
}

}  // namespace zumbio::service
