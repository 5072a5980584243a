#pragma once
// What the three event parsers share (StreamParser*.cpp only).
#include <QString>

#include "room/RoomEvent.h"

namespace zumbio::stream_parser {

// Tabs and NULs out, as every parser cleans its text first.
QString Cleaned(QString text);

// The embedded video object in the text, or empty.
QString VideoObjectIn(const QString& text);

// Whether the action is that of an entry or exit line.
bool IsEntryOrExitAction(const QString& action);

// The event's kind once its fields are read: dropped as the parser found,
// else an invitation, an entry or exit line, or a message.
RoomEvent::Kind KindOf(const RoomEvent& event, bool dropped);

// NotPersonal: false for the user's own messages and for messages to the user.
bool IsNotPersonal(const RoomEvent& event, const QString& serviceNick);

}  // namespace zumbio::stream_parser
