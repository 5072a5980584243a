#pragma once
// The one way a message goes into a room: the request body the send endpoint
// takes, and the request a send worker (TZmbSocket) posts. Typed messages,
// automatic replies and announcements all come here.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

struct RoomMessage {
  QString target;            // a nick, "Todos" or "+" (everybody)
  QString text;              // as composed
  bool userMessage = true;   // typed or chosen by the user: prefix, suffix and colour apply
  bool reserved = false;
  QString action;            // an action of the action list
  QString icon = QStringLiteral("NULL");
  QString sound = QStringLiteral("NULL");
};

// What the room's settings and composer add to a user message.
struct SendStyle {
  bool hacker = false;      // the "Hacker", "Neto" and "Matrixrose" converters
  bool neto = false;
  bool matrixrose = false;
  QString initialText;      // "Initial_Text" when "Initial" is on, else empty
  QString finalText;        // "Final_Text" when "Final" is on, else empty
  int textColour = 1;       // TextColorIndex
  int backColour = 0;       // BackColorIndex
};

// Prefix and suffix texts keep their first 12 characters.
inline constexpr int kPrefixLength = 12;

// The form body: "&ty=false&" for a reserved message, then
// "st=ACTION&so=SOUND&ei=ICON&me=TEXT&pk=&re=TARGET", every blank as "+".
QString SendRoomMessageBody(const RoomMessage& message, const SendStyle& style);

// What the window hands to a new TZmbSocket.
struct RoomSendRequest {
  int service = 1;   // ServerKind + 1
  QString referer;
  QString cookie;    // StreamCookie
  QString path;      // "/send.html?ro=" + SendToken
  QString body;
  int priority = 0;  // the "Thread" setting
};

RoomSendRequest MakeRoomSendRequest(ServerKind kind, const QString& entryToken, const QString& sendToken,
                                    const QString& streamCookie, const QString& body, int priority);

// Starts the send worker; it frees itself and logs its own failure.
void PostRoomMessage(const RoomSendRequest& request);

}  // namespace zumbio
