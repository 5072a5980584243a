#pragma once
// The automatic flood ignore of a room: who sent the last counted message
// and how many in a row. The room's flood window (timer tAutoIgnore) makes
// it forget the sender after "IgnoreInterval" seconds without a processed
// message.
#include <QString>

namespace zumbio {

class FloodTracker {
 public:
  // One counted message of `sender`. True when this message makes the
  // sender a flooder: the count had reached `limit` ("IgnoreMsgs") with the
  // same sender. With the defaults the sixth message in a row is the one.
  bool Count(const QString& sender, const QString& serviceNick, int limit);
  // The flood window ended.
  void Forget() { FloodNick.clear(); }

  QString FloodNick;  // sender of the last counted message; empty at start
  int FloodCount = 0;
};

}  // namespace zumbio
