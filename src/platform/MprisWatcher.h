#pragma once
// The other media players of the desktop, read over MPRIS on the session
// bus: which exist, and the first one that is playing with its song. The
// program's own player ("org.mpris.MediaPlayer2.zumbio...") is left out.
// Every question to a player waits at most kReplyTimeoutMs; a player that
// does not answer in time counts as not playing.
#include <QString>
#include <QStringList>
#include <optional>

namespace zumbio {

struct PlayingSong {
  QString player;  // its bus name
  QString title;   // "Artist - Title", or the title alone
  qint64 lengthSeconds = 0;
};

class MprisWatcher {
 public:
  static constexpr int kReplyTimeoutMs = 1000;

  // The bus names of the other players (none without a session bus).
  static QStringList Players();
  static std::optional<PlayingSong> FirstPlaying();
};

}  // namespace zumbio
