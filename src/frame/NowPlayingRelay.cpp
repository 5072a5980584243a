/*
 * Turns song reports from three sources into lines for the rooms, deduplicated per source. Each
 * From method returns nothing when the title matches the last one seen from that source. Otherwise
 * it records the title and passes the text through Handed, which stores it as that source's last
 * text. Plug-in messages also build up artist, title, file and length across calls.
 */
#include "frame/NowPlayingRelay.h"

#include "media/PlayerRules.h"

namespace zumbio {

std::optional<QString> NowPlayingRelay::FromWinamp(const QString& title, qint64 lengthSeconds) {
  if (title == lastWinamp_) return std::nullopt;
  lastWinamp_ = title;
  // A negative length counts as 0. For example, 245 seconds gives "04:05". Minutes are not capped,
  // so 6000 seconds gives "100:00".
  const qint64 seconds = qMax<qint64>(0, lengthSeconds);
  const QString length = QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  return Handed(NowPlayingSource::Winamp, title + QStringLiteral(" - ") + length + u' ');
}

std::optional<QString> NowPlayingRelay::FromPlayer(const QString& artist, const QString& title,
                                                   const QString& duration) {
  if (title == lastPlayer_) return std::nullopt;
  lastPlayer_ = title;
  return Handed(NowPlayingSource::ZumbioPlayer, artist + QStringLiteral(" - ") + title + QStringLiteral(" - ") + duration + u' ');
}

std::optional<QString> NowPlayingRelay::Handed(NowPlayingSource source, const QString& text) {
  lastText_[int(source)] = text;
  return text;
}

NowPlayingRelay::PluginOutcome NowPlayingRelay::FromPlugin(const QString& message, bool lyricsPageShowing) {
  PluginOutcome outcome;
  QString text = message;
  // take removes the mark only when the text starts with it. For example, "@Song" sets only
  // pluginTitle_ to "Song".
  const auto take = [&text](QChar mark) {
    if (!text.startsWith(mark)) return false;
    text.remove(0, 1);
    return true;
  };
  // Plug-in song lines are deduplicated by their whole text, not by title.
  if (take(u'$') && text != lastPlugin_) {
    lastPlugin_ = text;
    outcome.relay = Handed(NowPlayingSource::Plugin, text);
  }
  if (take(u'!')) pluginArtist_ = text;
  if (take(u'@')) pluginTitle_ = text;
  if (take(u'#')) pluginFile_ = text;
  if (take(u'%')) {
    // For example, "%03:21,extra" keeps "03:21".
    pluginLength_ = text.section(u',', 0, 0);
    // When the lyrics page is not showing, the fields are kept, so a later "%" message can still
    // use them.
    if (lyricsPageShowing) {
      outcome.lyricsQuery = PluginLyricsQuery(pluginTitle_, pluginArtist_, pluginLength_);
      pluginArtist_.clear();
      pluginTitle_.clear();
      pluginFile_.clear();
      pluginLength_.clear();
    }
  }
  return outcome;
}

}  // namespace zumbio
