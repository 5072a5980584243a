#pragma once
// What the three event parsers share (StreamParser*.cpp only).
#include <QString>

#include "room/RoomEvent.h"

namespace zumbio::stream_parser {

// Tabs and NULs out, as every parser cleans its text first.
QString Cleaned(QString text);

// The embedded video object in the text, or empty.
QString VideoObjectIn(const QString& text);

// IsEntryOrExit from the action.
bool IsEntryOrExitAction(const QString& action);

// NotPersonal: false for the user's own messages and for messages to the user.
bool IsNotPersonal(const RoomEvent& event, const QString& serviceNick);

}  // namespace zumbio::stream_parser
