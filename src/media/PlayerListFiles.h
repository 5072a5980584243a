#pragma once
// The player's two list files in the configuration folder and the tags of
// the songs in them.
//
//   ZMBMidisFavoritas.m3u   favourite MIDI links, one address per line
//   ZMBPlayList.m3u         local songs, one path per line
//
// Plain lines without M3U headers in Windows-1252. A path that 1252 cannot
// hold (a Japanese file name) would be written as "?" and lost, so a list
// holding one is written in UTF-8 with a byte-order mark instead, which the
// reader takes as well. A list file that exists but cannot be read is held
// (FileTrouble.h): the player starts with an empty list and never writes
// over it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zumbio {

QString MidiFavouritesFile();
QString LocalListFile();

// The file's lines; nothing when it is missing (no log) or unreadable (held, logged).
std::optional<QStringList> ReadPlayerList(const QString& path);
// False when it could not be written (logged).
bool WritePlayerList(const QString& path, const QStringList& lines);

// Artist, title and album of an MP3 (ID3v2, else ID3v1) or WMA (ASF
// "Author", "Title", "WM/AlbumTitle") file, and its length; all empty for a
// file that is missing or not a song.
struct SongTags {
  QString artist, title, album;
  qint64 lengthMs = 0;  // as the file's header says; 0 when unknown
};
SongTags ReadSongTags(const QString& path);

// A row of the local list.
struct LocalSong {
  QString artist, title, path;
};
// The local list file's lines that are songs (exact ".mp3" or ".wma"), with
// their tags as they are.
QList<LocalSong> LocalSongs(const QStringList& lines);
// A song found by a folder scan: blank tags read "Desconhecido" and "Sem título".
LocalSong ScannedSong(const QString& path);
// The favourites file's lines that are MIDI links.
QStringList FavouriteLinks(const QStringList& lines);

}  // namespace zumbio
