#pragma once
// The media player's rules that need no window: which row plays next, which
// lines the list files keep, what the labels, the lyrics address and the
// desktop's now-playing fields say. TfPlayer applies them to its lists and
// its playback.
#include <QString>
#include <QStringList>
#include <optional>

class QRandomGenerator;

namespace zumbio {

// Which list plays; also the index of its page.
enum class PlayerSource { Favourites = 0, Room = 1, Local = 2 };
constexpr int kLyricsPage = 3;

// The extension as the list files compare it: from the last "." of the last
// path segment (a "/" or "\" after the dot means there is none), exactly as
// written: "a.MID" has ".MID".
QString FileExtension(const QString& path);
// An absolute address with a scheme and a host.
bool IsValidUrl(const QString& text);
// What the favourites keep: a valid address whose extension is exactly ".mid".
bool IsMidiLink(const QString& text);
// What the local list keeps: a path whose extension is exactly ".mp3" or ".wma".
bool IsSongFile(const QString& path);
// Dropped files are taken by their lower-cased extension.
bool IsDroppedSongFile(const QString& path);

// The row of the favourites or the local files to play with a step (+1 next,
// -1 previous, 0 the chosen row): the selection moves by the step when that
// row exists (no wrap-around); with `random` any row; with nothing selected,
// row 0. -1 for an empty list.
int SteppedRow(int count, int selected, int step, bool random, QRandomGenerator& dice);
// The row of the room links to play: row 0 while nothing was ever loaded;
// afterwards only a step that lands on an existing row plays (-1: nothing).
int SteppedRoomRow(int count, int selected, int step, bool mediaLoaded);

// The labels of the playing song.
QString ArtistLabel(const QString& artist);  // "Artista desconhecido" when blank
QString TitleLabel(const QString& title);    // "Sem título" when blank
QString AlbumLabel(const QString& album);    // "Álbum desconhecido" when blank
// A position or length as the status shows it: "mm:ss", "h:mm:ss" past an hour.
QString ClockText(qint64 seconds);

// The lyrics site's plug-in page followed by a query made below.
QString LyricsAddress(const QString& query);
// The player's query for a song: "&a=" + the address's file name (".mid"
// read as ".mp3") + "&t=" + title + "&musica=" + title + "&artista=" +
// artist + "&segundos=" + seconds. In the values blanks are "%20", and the
// characters that would cut a value short ("&", "#", "%", "+") are escaped.
QString PlayerLyricsQuery(const QString& address, const QString& title, const QString& artist, qint64 seconds);
// The plug-in's query: the same without the file name.
QString PluginLyricsQuery(const QString& title, const QString& artist, const QString& seconds);


// What the player tells the desktop it plays ("MSN - Música" / "MSN - Sala").
struct PublishedSong {
  QString title, artist, album;
  bool operator==(const PublishedSong&) const = default;
};
// With "MSN - Sala" checked and enabled: title "Sala: " + room, artist the
// song's title, no album. Else with "MSN - Música" checked: the song's
// fields. Else nothing is told. Nothing either when title and artist are
// both empty.
std::optional<PublishedSong> SongToPublish(bool musicChecked, bool roomCheckedAndEnabled, const QString& room,
                                           const QString& title, const QString& artist, const QString& album);

}  // namespace zumbio
