#pragma once
// One event of a room's stream, as the stream parsers extract it from one
// chunk. Rendering, the filters, the alerts, the user list and the MIDI queue
// consume it; the parsers are its only producers.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

struct RoomEvent {
  ServerKind kind = ServerKind::Uol;
  QString Time;          // the time stamp the service prints with the message
  QString SenderBlock;   // the service's HTML of the sender (a coloured font element)
  QString SenderColor;   // that element's colour attribute value
  QString Sender;        // the sender's nick, trimmed
  bool FromMe = false;   // sent by this user
  QString ReservedMark;  // the service's "reserved" marker; empty when public
  QString Action;        // "fala para", "entra na sala...", ...
  bool IsEntryOrExit = false;  // Action holds "entra na sala..." or "sai da sala..."
  QString Target;        // the addressee's nick, trimmed; "Todos" for everybody
  bool NotPersonal = true;     // false when Target is the user or FromMe
  QString Text;          // the message text, HTML as the service sent it
  QString ExtraBlock;    // the rest of the message cell: picture, MIDI and sound markup
  QString MessageCell;   // BOL and classic: the whole message cell
  QString Picture;       // UOL: the picture address found in ExtraBlock, or empty
  bool ServicePicture = false;  // UOL: Picture is on the service's picture host (a message icon)
  QString Video;         // an embedded video object, or empty
  QString Invitation;    // argument text of a private-room invitation script, or empty
  QString Profile;       // the sender's profile link (filled by rendering)
  QString Avatar;        // the sender's avatar picture tag (filled by rendering)
  QString Rendered;      // the entry as written into the body (filled by rendering; the spam check reads it)
  QString Midi;          // a MIDI link, or empty
  QString Sound;         // a sound file reference, or empty
  bool Dropped = false;  // the chunk is not an event (service notice, advertising, no time stamp)
  QString Chunk;         // the whole cleaned chunk (rendering reads the sender's profile widget in it)
};

}  // namespace zumbio
