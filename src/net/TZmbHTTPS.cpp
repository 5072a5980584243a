/*
 * Builds one HTTP request from TZmbHTTPS's fields, runs it through CurlTransfer and keeps the
 * decoded answer, the exact request headers and the Cookie value they carried. Errors go to the
 * object's OnError when set, else to one process-wide handler guarded by a mutex, else to the log.
 */
#include "net/TZmbHTTPS.h"

#include <QMutex>

#include "base/CodePage.h"
#include "base/LogLine.h"
#include "net/CurlTransfer.h"

namespace zumbio {
namespace {

QMutex g_handlerMutex;
TZmbHTTPS::UnhandledErrorHandler g_unhandled;

// The longest extended text passed on, as the system's message buffer held.
constexpr qsizetype kExtendedTextLimit = 2050;

}  // namespace

// The reference points into the list and may not survive a later Add, which can reallocate it;
// fill the item before adding the next.
TWebPostItem& TWebPostItems::Add() {
  items_.append(TWebPostItem{});
  return items_.last();
}

TWebPostItem& TWebPostItems::Add(const QString& name, const QString& value) {
  TWebPostItem& item = Add();
  item.Name = name;
  item.Value = value;
  return item;
}

QString TZmbHTTPS::Version() const {
  constexpr quint32 packed = 16778526;  // four bytes, most significant first
  return QStringLiteral("%1.%2.%3.%4")
      .arg(packed >> 24)
      .arg((packed >> 16) & 0xFF)
      .arg((packed >> 8) & 0xFF)
      .arg(packed & 0xFF);
}

QByteArray TZmbHTTPS::Body() const {
  // A non-empty UOLDados is sent as it stands and the items are ignored; otherwise items (a, "x
  // y") and (b, "") give "a=x+y&b=", with only blanks in values changed.
  if (!UOLDados.isEmpty()) return ToAnsi(UOLDados);
  QByteArray body;
  for (qsizetype i = 0; i < Items.Count(); ++i) {
    if (!body.isEmpty()) body += '&';
    QString value = Items[i].Value;
    value.replace(u' ', u'+');
    body += ToAnsi(Items[i].Name) + '=' + ToAnsi(value);
  }
  return body;
}

ServerAddress SplitServer(const QString& server, int port) {
  // Port 0 (or any multiple of 65536) becomes 80, and a port written in the server text wins:
  // "host:8080" gives host and 8080, "[::1]:443" gives "[::1]" and 443, while "::1" keeps its
  // whole name and the port.
  ServerAddress address{server.trimmed(), (port & 0xFFFF) ? (port & 0xFFFF) : 80};
  const qsizetype colon = address.name.lastIndexOf(u':');
  // "name:port" or "[v6 address]:port"; a bare v6 address has no port.
  const bool hostWithPort = colon > 0 && (address.name.indexOf(u':') == colon ||
                                          (address.name.startsWith(u'[') && address.name[colon - 1] == u']'));
  if (!hostWithPort) return address;
  bool ok = false;
  const int given = address.name.mid(colon + 1).toInt(&ok);
  // A port text that is not a number from 1 to 65535 leaves the name with its colon and the port
  // unchanged.
  if (ok && given > 0 && given <= 0xFFFF) {
    address.port = given;
    address.name.truncate(colon);
  }
  return address;
}

QString CookieLineValue(const QString& headerBlock) {
  static const QString label = QStringLiteral("Cookie:");
  qsizetype at = 0;
  while (at < headerBlock.size()) {
    qsizetype end = headerBlock.indexOf(u'\n', at);
    if (end < 0) end = headerBlock.size();
    // Each line is tried at its start, letter case ignored; the value keeps its leading blank, so
    // "Cookie: a=1\r" gives " a=1".
    if (QStringView(headerBlock).mid(at, end - at).startsWith(label, Qt::CaseInsensitive)) {
      QString value = headerBlock.mid(at + label.size(), end - at - label.size());
      if (value.endsWith(u'\r')) value.chop(1);
      return value;
    }
    at = end + 1;
  }
  return {};
}

void TZmbHTTPS::SetUnhandledErrorHandler(UnhandledErrorHandler handler) {
  QMutexLocker lock(&g_handlerMutex);
  g_unhandled = std::move(handler);
}

void TZmbHTTPS::Report(const QString& errorStr, int errorCode) {
  if (OnError) {
    OnError(this, errorStr, errorCode);
    return;
  }
  ReportUnhandled(errorStr, errorCode);
}

void TZmbHTTPS::ReportUnhandled(const QString& errorStr, int errorCode) {
  UnhandledErrorHandler handler;
  {
    QMutexLocker lock(&g_handlerMutex);
    // The handler is copied out and called after the lock is released, so a handler may itself set
    // a new handler without locking the mutex twice.
    handler = g_unhandled;
  }
  if (handler)
    handler(errorStr, errorCode);
  else
    LogRequestError(errorStr, errorCode);
}

void LogRequestError(const QString& errorStr, int errorCode) {
  LogLine(QStringLiteral("Erro"), errorStr + u' ' + QString::number(errorCode));
}

bool TZmbHTTPS::Execute() {
  const bool post = RequestMethod == rm_POST;
  const QByteArray body = Body();
  const ServerAddress address = SplitServer(Server, Port);
  // The scheme follows the Port field alone, not a port written in Server.
  QByteArray url = (Port == 443 ? "https://" : "http://") + UrlBytes(address.name) + ':' +
                   QByteArray::number(address.port);
  if (!Action.startsWith(u'/')) url += '/';
  url += UrlBytes(Action);

  CurlTransfer transfer(url);
  if (!transfer.Valid()) {
    Report(QStringLiteral("libcurl não iniciou a requisição"), CURLE_FAILED_INIT);
    return false;
  }
  CURL* curl = transfer.Handle();
  curl_easy_setopt(curl, CURLOPT_USERAGENT, ToAnsi(Agent).constData());
  if (!Referer.isEmpty()) curl_easy_setopt(curl, CURLOPT_REFERER, ToAnsi(Referer).constData());
  transfer.AddHeader("Accept: */*");
  // The answer is inflated by libcurl when the server compressed it.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  transfer.AddHeader("Pragma: no-cache");
  transfer.AddHeader("Expect:");  // the body goes out with the headers, as a browser sends it
  // Only a POST names its body's type; a GET that carries a body names none.
  transfer.AddHeader(post ? "Content-Type: application/x-www-form-urlencoded" : "Content-Type:");
  // One "Cookie:" line: the store's cookies for the host, then UOLCookie.
  if (!UOLCookie.isEmpty()) curl_easy_setopt(curl, CURLOPT_COOKIE, ToAnsi(UOLCookie).constData());
  if (post || !body.isEmpty()) {
    // A body makes libcurl send POST; the custom method keeps a GET that carries a body named GET.
    if (!post) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "GET");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.constData());
  }
  if (TimeOut > 0) transfer.SetInactivityLimit(TimeOut);
  if (!WaitResponse) transfer.StopAtAnswer();
  QByteArray headerBlock;
  transfer.CaptureRequestHeaders(&headerBlock);

  response_.clear();
  QByteArray answer;
  const TransferResult result = transfer.Perform(&answer);
  // A transfer with WaitResponse false ends here: the request went out, answered is false and the
  // error empty, so false comes back with nothing reported.
  if (!result.answered) {
    // Not sent, or no answer came: reported unless stopped on purpose.
    if (!result.error.isEmpty()) Report(result.error, result.code);
    return false;
  }
  requestHeaders_ = FromAnsi(headerBlock);
  sentCookie_ = CookieLineValue(requestHeaders_);
  Host.clear();
  response_ = requestHeaders_.contains(QStringLiteral("charset=utf-8")) ? QString::fromUtf8(answer)
                                                                         : FromAnsi(answer);
  if (result.code != CURLE_OK) return false;  // a read failure: the part read stays in Response
  if (result.status >= 400) {
    // An error page's text, trimmed and cut to the limit, is reported with the HTTP status as its
    // code.
    const QString extended = FromAnsi(answer).trimmed().left(kExtendedTextLimit);
    if (!extended.isEmpty()) Report(extended, static_cast<int>(result.status));
    return false;
  }
  return true;
}

}  // namespace zumbio
