#pragma once
// What the rooms hear of the songs the user listens to. Three sources feed
// the frame: another desktop player (the first MPRIS player that is playing,
// in the role of "Winamp"), the program's own player, and the now-playing
// plug-in's messages. For each source the relay keeps the last title it
// passed on, so a song is announced once however often it is reported; the
// frame hands each text it returns to the rooms whose item of that source is
// checked.
#include <QString>
#include <array>
#include <optional>

#include "base/NowPlayingSource.h"

namespace zumbio {

class NowPlayingRelay {
 public:
  // The other player's title and length: title + " - " + "mm:ss" + " ".
  std::optional<QString> FromWinamp(const QString& title, qint64 lengthSeconds);
  // The built-in player: artist + " - " + title + " - " + duration + " ".
  std::optional<QString> FromPlayer(const QString& artist, const QString& title, const QString& duration);

  // One plug-in message. The fields are taken in the order "$" (song line),
  // "!" (artist), "@" (title), "#" (file), "%" (length, up to the first
  // ","), each removing its leading character from the same text.
  struct PluginOutcome {
    std::optional<QString> relay;        // a new song line for the rooms
    std::optional<QString> lyricsQuery;  // a "%" with the lyrics page showing: what to look up
  };
  PluginOutcome FromPlugin(const QString& message, bool lyricsPageShowing);

  // The last text handed out for the source, empty before the first.
  QString LastText(NowPlayingSource source) const { return lastText_[int(source)]; }

 private:
  std::optional<QString> Handed(NowPlayingSource source, const QString& text);

  std::array<QString, kNowPlayingSources> lastText_;
  QString lastWinamp_, lastPlayer_, lastPlugin_;
  QString pluginArtist_, pluginTitle_, pluginFile_, pluginLength_;
};

}  // namespace zumbio
