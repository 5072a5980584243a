#pragma once
// The spy's way into a room's spy stream, as pure functions: the spy page
// and its token, the POST that answers with the spy frame and its port, and
// the stream request written by hand on the raw socket. SpySession walks
// these steps; SpyReception reads the stream.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

// UOL for UOL and the classic chat, BOL for BOL: the service a spy opened by
// the connector watches (the room list and the search keep their own kind),
// and the one the spy window's enter button enters with.
ServerKind ClassicAsUol(ServerKind kind);

// One request of a spy worker (TEspiarTH): POST when body is not empty.
struct SpyFetch {
  QString host;  // "name" or "name:port"
  QString path;
  QString body;
  QString referer;
};

// The spy page: GET /spy.html?nodeid=N on the kind's entry host.
SpyFetch SpyPageFetch(ServerKind kind, const QString& nodeId);

// The "ro" token of the spy page: between "ro=" and ".substring(",
// cut before ".indexOf", apostrophes removed; empty without "</body>".
QString SpyTokenFromPage(const QString& page);

// The POST of the token to the kind's send host; tick is the
// system's millisecond tick (SpyTick).
SpyFetch SpyPostFetch(ServerKind kind, const QString& nodeId, const QString& token, quint32 tick);
quint32 SpyTick();

// The port of the spy frame in the POST answer, between the frame
// marker (with the kind's stream host) and "/spy.html?ro="; empty unless it
// is a port number (1 to 65535).
QString SpyPortFromAnswer(ServerKind kind, const QString& answer);

// The stream host the raw socket connects to (a name, without a port).
QString SpyStreamHost(ServerKind kind);

// The stream request, written when the raw socket connects.
QString SpyStreamRequest(ServerKind kind, const QString& nodeId, const QString& token, const QString& port,
                         const QString& agent);

// The service's address of its error 15 ("the room is gone"): the kind's
// domain followed by "/erro.jhtm?erro=15".
QString SpyErrorAddress(ServerKind kind);

}  // namespace zumbio
