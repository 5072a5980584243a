#pragma once
// What the media player asks of the program around it. In chat mode the
// main frame answers; in standalone mode ("/player") there is no host and
// the player neither sends to rooms nor tells anyone else what it plays.
#include <QString>

namespace zumbio {

class PlayerHost {
 public:
  virtual ~PlayerHost() = default;

  // The active room window's composer gets the text (nothing is sent); false
  // when no room window is active.
  virtual bool PutInActiveComposer(const QString& text) = 0;
  // The frame comes to the front (after a favourite went to a room).
  virtual void BringToFront() = 0;
  // The player appeared or went: the rooms show or hide their MIDI buttons,
  // the tray menu its player items, and the frame clears its player-open flag.
  virtual void PlayerShown(bool exists) = 0;
  // The player started or stopped playing: the rooms show their pause or play button.
  virtual void PlayerPlaying(bool playing) = 0;
  // The song timer's report: the relay hands it to the rooms that want it.
  virtual void RelayPlayerSong(const QString& artist, const QString& title, const QString& duration) = 0;
};

}  // namespace zumbio
