/*
 * Reads and writes the player's list files and reads song tags through TagLib. A list is read as
 * Windows-1252, or as Unicode when it begins with a byte-order mark. It is written in 1252 when
 * every character fits, and otherwise in UTF-8 with the mark. LocalSongs and FavouriteLinks filter
 * the lines a list file held, and ReadSongTags supplies the artist, title, album and length used
 * both by the lists and by PlayerEngine.
 */
#include "media/PlayerListFiles.h"

#include <QFile>
#include <QFileInfo>
#include <taglib/asffile.h>
#include <taglib/asftag.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include "base/CodePage.h"
#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"
#include "media/PlayerRules.h"

namespace zumbio {
namespace {

// TagLib strings go through std::wstring, and surrounding blanks are trimmed, so a tag of spaces
// counts as empty.
QString FromTag(const TagLib::String& text) { return QString::fromStdWString(text.toWString()).trimmed(); }

// AnsiByteOf gives a negative value for a character that has no byte in the code page. A single
// such character anywhere makes the whole list fail.
bool FitsAnsi(const QStringList& lines) {
  for (const QString& line : lines)
    for (const QChar c : line)
      if (AnsiByteOf(c) < 0) return false;
  return true;
}

}  // namespace

QString MidiFavouritesFile() { return Folders::Config() + QStringLiteral("ZMBMidisFavoritas.m3u"); }
QString LocalListFile() { return Folders::Config() + QStringLiteral("ZMBPlayList.m3u"); }

std::optional<QStringList> ReadPlayerList(const QString& path) {
  QFile file(path);
  // A missing file returns nothing without a log entry. Only an existing file that cannot be
  // opened is held.
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    HoldUnreadableFile(path, QStringLiteral("a lista do player"), file.errorString(), QStringLiteral("uma lista vazia"));
    return std::nullopt;
  }
  return SplitLines(FromAnsiOrBom(file.readAll()));
}

bool WritePlayerList(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  const bool ansi = FitsAnsi(lines);
  // The encoding is chosen for the whole file, never line by line. Every line, the last included,
  // ends in "\r\n".
  if (!ansi) bytes = QByteArrayLiteral("\xEF\xBB\xBF");
  for (const QString& line : lines) bytes += (ansi ? ToAnsi(line) : line.toUtf8()) + "\r\n";
  if (WriteFileAtomically(path, bytes)) return true;
  LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível salvar ") + QFileInfo(path).fileName());
  return false;
}

SongTags ReadSongTags(const QString& path) {
  SongTags tags;
  if (!QFileInfo(path).isFile()) return tags;
  const QByteArray name = QFile::encodeName(path);
  // The second argument asks TagLib for the audio properties as well, read in the fast mode from
  // the header.
  TagLib::FileRef ref(name.constData(), true, TagLib::AudioProperties::Fast);
  if (ref.isNull()) return tags;
  if (const TagLib::Tag* tag = ref.tag()) {
    tags.artist = FromTag(tag->artist());
    tags.title = FromTag(tag->title());
    tags.album = FromTag(tag->album());
  }
  // WMA keeps the album in an attribute of its own.
  if (auto* asf = dynamic_cast<TagLib::ASF::File*>(ref.file()); asf && asf->tag() && tags.album.isEmpty()) {
    const TagLib::ASF::AttributeListMap& attributes = asf->tag()->attributeListMap();
    if (attributes.contains("WM/AlbumTitle") && !attributes["WM/AlbumTitle"].isEmpty())
      tags.album = FromTag(attributes["WM/AlbumTitle"].front().toString());
  }
  // When TagLib reports no audio properties, lengthMs stays 0.
  if (const TagLib::AudioProperties* audio = ref.audioProperties()) tags.lengthMs = audio->lengthInMilliseconds();
  return tags;
}

QList<LocalSong> LocalSongs(const QStringList& lines) {
  QList<LocalSong> songs;
  for (const QString& line : lines) {
    // Lines that are not song paths are dropped, and tags are read from disk once for each line
    // that is kept.
    if (!IsSongFile(line)) continue;
    const SongTags tags = ReadSongTags(line);
    songs.append({tags.artist, tags.title, line});
  }
  return songs;
}

LocalSong ScannedSong(const QString& path) {
  const SongTags tags = ReadSongTags(path);
  // A blank artist becomes "Desconhecido", while a blank title is handled by TitleLabel.
  return {tags.artist.isEmpty() ? QStringLiteral("Desconhecido") : tags.artist, TitleLabel(tags.title), path};
}

QStringList FavouriteLinks(const QStringList& lines) {
  QStringList links;
  for (const QString& line : lines)
    if (IsMidiLink(line)) links.append(line);
  return links;
}

}  // namespace zumbio
