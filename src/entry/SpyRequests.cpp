/*
 * Builds the spy's three requests and reads their answers: the GET of the spy page, the POST of
 * its "ro" token, and the raw stream request. Hosts come from the host roles of the service kind,
 * and the stream host appears in the frame marker, the Referer and the Host header alike, so the
 * port found and the request written match. The error 15 address is used by the reception to tell
 * that a room is gone.
 */
#include "entry/SpyRequests.h"

#include <QDeadlineTimer>

#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// The Referer path of both the spy page request and the POST.
QString GoRoomPath(const QString& nodeId) { return QStringLiteral("/goroom.html?nodeid=") + nodeId; }

}  // namespace

// Classic and UOL both give UOL.
ServerKind ClassicAsUol(ServerKind kind) {
  return kind == ServerKind::Bol ? ServerKind::Bol : ServerKind::Uol;
}

SpyFetch SpyPageFetch(ServerKind kind, const QString& nodeId) {
  const QString host = Host(EntryHostRole(kind));
  // The body is empty, so this is a GET; its Referer is the room's goroom page on the same entry
  // host.
  return {host, QStringLiteral("/spy.html?nodeid=") + nodeId, {}, QStringLiteral("http://") + host + GoRoomPath(nodeId)};
}

QString SpyTokenFromPage(const QString& page) {
  // A page cut before "</body>" gives an empty token, and the session goes no further.
  if (!page.contains(QStringLiteral("</body>"))) return {};
  // Example: "ro='abc'.indexOf(x).substring(" gives "'abc'.indexOf(x)", then "'abc'", then "abc".
  QString token = TextBetween(page, QStringLiteral("ro="), QStringLiteral(".substring("));
  const qsizetype indexOf = token.indexOf(QStringLiteral(".indexOf"));
  if (indexOf >= 0) token.truncate(indexOf);
  token.remove(u'\'');
  return token;
}

SpyFetch SpyPostFetch(ServerKind kind, const QString& nodeId, const QString& token, quint32 tick) {
  // The Referer names the UOL entry host for UOL and classic, the BOL send host for BOL.
  const QString refererHost = Host(kind == ServerKind::Bol ? HostRole::BolSend : HostRole::UolEntry);
  return {Host(SendHostRoleOf(kind)), QStringLiteral("/room.html?t=") + QString::number(tick),
          QStringLiteral("ro=") + token, QStringLiteral("http://") + refererHost + GoRoomPath(nodeId)};
}

quint32 SpyTick() {
  // The monotonic clock counts from the system's start, like the tick count.
  return static_cast<quint32>(QDeadlineTimer::current().deadline());
}

QString SpyStreamHost(ServerKind kind) { return HostName(StreamHostRole(kind)); }

QString SpyPortFromAnswer(ServerKind kind, const QString& answer) {
  const QString marker = QStringLiteral("<frame name=\"spy_panel\" src=\"http://") + SpyStreamHost(kind) + u':';
  const QString end = QStringLiteral("/spy.html?ro=");
  if (!answer.contains(marker) || !answer.contains(end)) return {};
  const QString port = TextBetween(answer, marker, end);
  // Digits only and at most five of them, then the range: "8080" is kept, while "0" and "70000"
  // give an empty result.
  if (!IsAllDigits(port) || port.size() > 5) return {};
  const int value = port.toInt();
  return value >= 1 && value <= 65535 ? port : QString();
}

QString SpyStreamRequest(ServerKind kind, const QString& nodeId, const QString& token, const QString& port,
                         const QString& agent) {
  // The classic chat names the UOL send host's room page with the node id; UOL and BOL name the
  // stream host's room page with the token.
  const QString referer = kind == ServerKind::Classic
                              ? QStringLiteral("http://") + Host(HostRole::UolSend) + QStringLiteral("/room.html?nodeid=") + nodeId
                              : QStringLiteral("http://") + SpyStreamHost(kind) + QStringLiteral("/room.html?ro=") + token;
  const QString crlf = QStringLiteral("\r\n");
  // A blank line ends the head; the request has no body.
  return QStringLiteral("GET /spy.html?ro=") + token + QStringLiteral(" HTTP/1.0") + crlf +
         QStringLiteral("Accept: */*") + crlf +
         QStringLiteral("Referer: ") + referer + crlf +
         QStringLiteral("Accept-Encoding: deflate, gzip, indentity") + crlf +  // spelled as the service knows it
         QStringLiteral("Content-Type: application/x-www-form-urlencoded") + crlf +
         QStringLiteral("User-Agent: ") + agent + crlf +
         QStringLiteral("Host: ") + SpyStreamHost(kind) + u':' + port + crlf +
         QStringLiteral("Connection: Keep-Alive") + crlf + crlf;
}

QString SpyErrorAddress(ServerKind kind) {
  const QString domain = kind == ServerKind::Bol ? QStringLiteral("http://") + Host(HostRole::BolEntry)
                                                 : Host(HostRole::UolErrorDomain);
  return domain + QStringLiteral("/erro.jhtm?erro=15");
}

}  // namespace zumbio
