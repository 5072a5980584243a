#pragma once
// Unread messages of the rooms that are not in front: how many arrived in
// each room since it was last in front, whether one of them was for the user,
// and how the frame shows them (on the room's task-strip button, in its own
// title).
#include <QHash>
#include <QString>

namespace zumbio {

struct Unread {
  int messages = 0;
  bool forUser = false;  // one of them addressed or reserved to the user
};

// Counts per room (any key that names a room while it is open).
class UnreadCounts {
 public:
  // A message arrived; a room in front counts nothing. True when a count changed.
  bool Arrived(const void* room, bool forUser, bool inFront);
  // The room came to the front, or closed. True when it had unread messages.
  bool Seen(const void* room);

  Unread Of(const void* room) const { return counts_.value(room); }
  int Total() const;

 private:
  QHash<const void*, Unread> counts_;
};

// What goes in front of a room's button caption: "(3) ", "(@3) " when one
// of them was for the user, nothing without unread messages.
QString UnreadButtonMark(const Unread& unread);

// The frame's title with the total in front ("[5] "), after `leadingMark`
// when the title starts with it (the messages-waiting mark); a total of 0
// takes the count away.
QString TitleWithUnread(const QString& title, int total, const QString& leadingMark);

}  // namespace zumbio
