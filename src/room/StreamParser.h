#pragma once
// The three event parsers: one chunk of a room's stream (one event, cut by
// StreamReceiver) to a RoomEvent with every field the service's markup
// carries, NotPersonal, and its kind: an invitation, an entry or exit line,
// a message, or dropped for chunks that are no event (service notices,
// advertising, chunks without a time stamp in BOL and classic rooms, chunks
// that only carry the user list).
//
// serviceNick is the room's ServiceNick. In BOL and classic rooms, when it is
// empty the sender of the first event that is not dropped is taken as the
// user: serviceNick is set to that sender and the room adopts it.
#include <QString>

#include "room/RoomEvent.h"

namespace zumbio {

RoomEvent ParseStreamEvent(ServerKind kind, const QString& chunk, QString& serviceNick);

RoomEvent ParseUolChunk(const QString& chunk, const QString& serviceNick);
RoomEvent ParseBolChunk(const QString& chunk, QString& serviceNick);
RoomEvent ParseClassicChunk(const QString& chunk, QString& serviceNick);

}  // namespace zumbio
