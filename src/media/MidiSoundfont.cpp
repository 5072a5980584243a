/*
 * Makes the small soundfont the one MIDI playback finds first. It links the soundfont into
 * "soundfont/sounds/sf2" below the runtime folder and puts that "soundfont" folder at the front of
 * XDG_DATA_DIRS. It returns false without touching the environment when the soundfont is missing,
 * the runtime folder is empty, the folder cannot be made or the link fails.
 */
#include "media/MidiSoundfont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zumbio {

bool PreferLightSoundfont(const QString& runtimeFolder) {
  const QString soundfont = QString::fromLatin1(kLightSoundfont);
  if (!QFileInfo(soundfont).isFile() || runtimeFolder.isEmpty()) return false;
  const QString dataFolder = QDir(runtimeFolder).filePath(QStringLiteral("soundfont"));
  const QString sf2 = dataFolder + QStringLiteral("/sounds/sf2");
  const QString link = sf2 + u'/' + QFileInfo(soundfont).fileName();
  if (!QDir().mkpath(sf2)) return false;
  // A link that already points at the soundfont is kept. Anything else at that path is removed
  // first, because QFile::link does not replace an existing file.
  if (QFileInfo(link).symLinkTarget() != soundfont) {
    QFile::remove(link);
    if (!QFile::link(soundfont, link)) return false;
  }
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");  // XDG's default when the variable is unset
  // The folder is added only once, so repeated calls do not stack it. With the variable unset, the
  // result is "<runtimeFolder>/soundfont:/usr/local/share:/usr/share".
  if (!dirs.split(u':').contains(dataFolder)) qputenv("XDG_DATA_DIRS", QFile::encodeName(dataFolder + u':' + dirs));
  return true;
}

}  // namespace zumbio
