/*
 * Builds the text of the listen request for a room's stream socket, with headers chosen by server
 * kind and the caller's tokens, port, host and cookie.
 */
#include "room/StreamRequest.h"

#include <QStringList>

#include "net/UserAgent.h"

namespace zumbio {

// The room page lives on the send host of each kind; the UOL chat portal is
// the UOL entry host.
QString StreamRequestText(const StreamRequestParams& p) {
  const bool bol = p.kind == ServerKind::Bol;
  const QString roomHost = Host(bol ? HostRole::BolSend : HostRole::UolSend);
  // BOL's Referer carries the entry token. UOL and classic use the room tick instead.
  const QString referer = bol ? QStringLiteral("http://") + roomHost + QStringLiteral("/room.html?ro=") + p.entryToken
                              : QStringLiteral("http://") + roomHost + QStringLiteral("/room.html?t=") + p.roomTick;
  const QString origin = bol ? roomHost : Host(HostRole::UolEntry);
  const QStringList lines{
      QStringLiteral("GET /listen.html?ro=") + p.entryToken + QStringLiteral(" HTTP/1.0"),
      QStringLiteral("Accept: */*"),
      QStringLiteral("Referer: ") + referer,
      QStringLiteral("User-Agent: ") + ApplicationUserAgent(),
      QStringLiteral("Accept-Encoding: gzip, deflate"),
      QStringLiteral("Accept-Language: pt-br"),
      QStringLiteral("Host: ") + (p.streamHost.isEmpty() ? HostName(StreamHostRole(p.kind)) : p.streamHost) + u':' +
          QString::number(p.port),
      QStringLiteral("Origin: http://") + origin,
      QStringLiteral("Cookie:") + p.cookie,
  };
  // The final extra CR LF adds the empty line that ends the headers.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
}

}  // namespace zumbio
