#pragma once
// One event of a room's stream, as the stream parsers extract it from one
// chunk: what the parser found, nothing more. Rendering, the filters, the
// alerts, the user list and the MIDI queue consume it; the parsers are its
// only producers, and what rendering makes of it travels in RenderedEntry.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

struct RoomEvent {
  // What the chunk is, in this order of precedence.
  enum class Kind {
    Dropped,      // not an event: a service notice, advertising, or no time stamp
    Invitation,   // a private-room invitation (no sender; Invitation holds its arguments)
    EntryOrExit,  // Action holds "entra na sala..." or "sai da sala..."
    Message,      // anything else somebody sent
  };

  Kind kind = Kind::Message;
  ServerKind server = ServerKind::Uol;
  QString Time;          // the time stamp the service prints with the message
  QString SenderBlock;   // the service's HTML of the sender (a coloured font element)
  QString SenderColor;   // that element's colour attribute value
  QString Sender;        // the sender's nick, trimmed
  bool FromMe = false;   // sent by this user
  QString ReservedMark;  // the service's "reserved" marker; empty when public
  QString Action;        // "fala para", "entra na sala...", ...
  QString Target;        // the addressee's nick, trimmed; "Todos" for everybody
  bool NotPersonal = true;     // false when Target is the user or FromMe
  QString Text;          // the message text, HTML as the service sent it
  QString ExtraBlock;    // the rest of the message cell: picture, MIDI and sound markup
  QString MessageCell;   // BOL and classic: the whole message cell
  QString Picture;       // UOL: the picture address found in ExtraBlock, or empty
  bool ServicePicture = false;  // UOL: Picture is on the service's picture host (a message icon)
  QString Video;         // an embedded video object, or empty
  QString Invitation;    // argument text of a private-room invitation script, or empty
  QString Midi;          // a MIDI link, or empty
  QString Sound;         // a sound file reference, or empty
  QString Chunk;         // the whole cleaned chunk (rendering reads the sender's profile widget in it)

  bool IsEntryOrExit() const { return kind == Kind::EntryOrExit; }
};

}  // namespace zumbio
