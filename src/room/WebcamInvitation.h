#pragma once
// The private-room (webcam) invitation a room sends when the user clicks the
// "reservadamente" link of a reserved message: a form posted to the service's
// webcam action, whose answer is the private room, shown in a video window.
// The classic chat has no private rooms.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

#include "base/ServerKind.h"

namespace zumbio {

struct WebcamInvitation {
  QUrl address;     // "http://i" + server + "." + the kind's webcam host + ":8080/comet-chat/action"
  QByteArray form;  // command, pa (the entry token), ac, in (the nick), sk ("uol" or "bol")
};

// server picks one of the action's fifty hosts (0 to 49). The port is 8080
// unless the webcam host names its own (the local service). The token and the
// nick are form-encoded, so a nick with "&" or "=" stays one field. Nothing
// for the classic chat.
std::optional<WebcamInvitation> BuildWebcamInvitation(ServerKind kind, const QString& entryToken,
                                                      const QString& nick, int server);

}  // namespace zumbio
