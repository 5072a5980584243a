#pragma once
// The listen request a room window writes by hand on its stream socket once
// it connects: one text, lines ended by CR LF and closed by an empty line
// (the socket sends it as Windows-1252 bytes).
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

struct StreamRequestParams {
  ServerKind kind = ServerKind::Uol;
  QString entryToken;   // the room-entry token ("ro" of the entry answer)
  QString roomTick;     // the connector's RoomTick in decimal (UOL and classic Referer)
  int port = 0;         // the stream socket's port
  QString cookie;       // StreamCookie; brings its own blank after "Cookie:"
  QString streamHost;   // the stream socket's host; empty: the kind's stream host
};

QString StreamRequestText(const StreamRequestParams& params);

}  // namespace zumbio
