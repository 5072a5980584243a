#pragma once
// What a finished entry hands to the new room window: everything the window
// needs to open the room's stream and to show itself.
#include <QString>
#include <functional>

#include "base/ServerKind.h"

namespace zumbio {

struct RoomOpening {
  QString serviceNick;  // the nick as the service accepted it (room page)
  ServerKind kind = ServerKind::Uol;
  QString entryToken;   // the "ro" value of the entry answer
  QString typedNick;    // the nick box as typed, avatar prefix included
  QString nodeId;
  QString nickLabel;    // the visible nick: entities decoded, avatar prefix gone
  QString caption;      // the room title
  QString streamHost;   // stream host name of the kind
  quint16 streamPort = 0;
  QString roomCookie;   // the cookie line the room page request carried
  QString roomTick;     // the tick of the room page request, signed decimal
  QString entryPhrase;  // the connector's entry phrase
  // The connector's "log in now": a new entry attempt when its "Autoretry"
  // box is ticked, else nothing (the room calls it after a refusal).
  std::function<void()> retry;
};

}  // namespace zumbio
