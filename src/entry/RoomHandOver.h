#pragma once
// The last step of an entry: the room window is created in the frame and
// gets the entry's values.
#include "room/RoomOpening.h"

namespace zumbio {

class FrameServices;

// The room header picture of a service ("imagem/imgUOL.gif" or "imgBOL.gif"
// of the program folder).
QString RoomHeaderPicture(ServerKind kind);

// Creates the room window and hands it the opening. False (no window, the
// entry ended, a log line) when the service's header picture is missing.
bool OpenRoomWindow(FrameServices& frame, const RoomOpening& opening);

}  // namespace zumbio
