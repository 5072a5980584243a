/*
 * Holds the player's pure rules: extension tests for the list files, row stepping, labels, the
 * clock text, lyrics addresses, and the choice of what is published as now playing. Nothing here
 * touches a window or the playback. The only outside inputs are the random generator passed to
 * SteppedRow and the lyrics host.
 */
#include "media/PlayerRules.h"

#include <QRandomGenerator>
#include <QUrl>

#include "base/HostRoles.h"

namespace zumbio {

QString FileExtension(const QString& path) {
  // For "dir.v2/song", the only dot is followed by "/", so the result is empty. For "a.MID", the
  // result is ".MID", with its case kept.
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < 0) return {};
  const QString rest = path.mid(dot);
  if (rest.contains(u'/') || rest.contains(u'\\')) return {};
  return rest;
}

bool IsValidUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty() && !text.contains(u' ');
}

bool IsMidiLink(const QString& text) { return IsValidUrl(text) && FileExtension(text) == QStringLiteral(".mid"); }

bool IsSongFile(const QString& path) {
  const QString ext = FileExtension(path);
  return ext == QStringLiteral(".mp3") || ext == QStringLiteral(".wma");
}

// For "SONG.MP3", the lower-cased extension ".mp3" passes IsSongFile.
bool IsDroppedSongFile(const QString& path) { return IsSongFile(FileExtension(path).toLower()); }

int SteppedRow(int count, int selected, int step, bool random, QRandomGenerator& dice) {
  if (count <= 0) return -1;
  // A selection beyond the list is treated as no selection.
  if (selected >= count) selected = -1;
  if (step != 0 && selected + step >= 0 && selected + step < count) selected += step;
  // Random play ignores the step entirely. With count 5, selected 4 and step +1, the result stays
  // 4, because there is no wrap-around. With selected -1 and step 0, the result is 0.
  if (random) selected = int(dice.bounded(count));
  return selected < 0 ? 0 : selected;
}

int SteppedRoomRow(int count, int selected, int step, bool mediaLoaded) {
  if (count <= 0) return -1;
  if (!mediaLoaded) return 0;
  // With count 3 and selected 2, a step of +1 gives -1. So does step 0, which never replays the
  // current room link once something has been loaded.
  if (step == 0 || selected + step < 0 || selected + step >= count) return -1;
  return selected + step;
}

QString ArtistLabel(const QString& artist) {
  return artist.trimmed().isEmpty() ? QStringLiteral("Artista desconhecido") : artist;
}
QString TitleLabel(const QString& title) { return title.trimmed().isEmpty() ? QStringLiteral("Sem título") : title; }
QString AlbumLabel(const QString& album) {
  return album.trimmed().isEmpty() ? QStringLiteral("Álbum desconhecido") : album;
}

QString ClockText(qint64 seconds) {
  // Negative values show as "00:00". For example, 125 gives "02:05", and 3725 gives "1:02:05",
  // with the hours unpadded.
  if (seconds < 0) seconds = 0;
  const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  if (seconds >= 3600) return QString::number(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' + two(seconds % 60);
  return two(seconds / 60) + u':' + two(seconds % 60);
}

namespace {

// A value of the lyrics query: blanks as "%20", and what would end the value
// or the query early escaped too.
QString LyricsValue(const QString& value) {
  QString out;
  for (const QChar c : value) {
    // "%" is escaped as well, so a value that already contains "%20" reaches the site literally.
    // All other characters are passed through unchanged.
    switch (c.unicode()) {
      case u' ': out += QStringLiteral("%20"); break;
      case u'&': out += QStringLiteral("%26"); break;
      case u'#': out += QStringLiteral("%23"); break;
      case u'%': out += QStringLiteral("%25"); break;
      case u'+': out += QStringLiteral("%2B"); break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

QString LyricsAddress(const QString& query) {
  return QStringLiteral("http://") + Host(HostRole::LyricsSite) +
         QStringLiteral("/winamp.php?player=winamp&plugin_version=1.2&player_version=5.601") + query;
}

QString PlayerLyricsQuery(const QString& address, const QString& title, const QString& artist, qint64 seconds) {
  QString file = address.mid(address.lastIndexOf(u'/') + 1);
  file.replace(QStringLiteral(".mid"), QStringLiteral(".mp3"));
  // The seconds are written as a decimal number and then go through the same escaping as the other
  // values.
  return QStringLiteral("&a=") + LyricsValue(file) + PluginLyricsQuery(title, artist, QString::number(seconds));
}

QString PluginLyricsQuery(const QString& title, const QString& artist, const QString& seconds) {
  return QStringLiteral("&t=") + LyricsValue(title) + QStringLiteral("&musica=") + LyricsValue(title) +
         QStringLiteral("&artista=") + LyricsValue(artist) + QStringLiteral("&segundos=") + LyricsValue(seconds);
}

std::optional<PublishedSong> SongToPublish(bool musicChecked, bool roomCheckedAndEnabled, const QString& room,
                                           const QString& title, const QString& artist, const QString& album) {
  PublishedSong song;
  // The room choice wins over the music choice. Its title always starts with "Sala: ", so the
  // emptiness check below never drops it.
  if (roomCheckedAndEnabled) song = {QStringLiteral("Sala: ") + room, title, {}};
  else if (musicChecked) song = {title, artist, album};
  else return std::nullopt;
  if (song.title.isEmpty() && song.artist.isEmpty()) return std::nullopt;
  return song;
}

}  // namespace zumbio
