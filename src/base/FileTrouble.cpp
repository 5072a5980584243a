/*
 * Reports trouble with the program's own files and folders so that each problem is logged once per
 * run. Three process-wide sets share one mutex: files held as unreadable, folders found
 * unwritable, and files whose failed save was reported. Readers call HoldUnreadableFile and
 * writers check IsHeldFile. ReportUnwritableFolders fills the folder set, which ReportSaveFailure
 * and InUnwritableFolder consult. NoteSaved clears a file's failure so that the next failure
 * reports again. KeepCorruptCopy and RemoveStaleTemporaries work on the files directly.
 */
#include "base/FileTrouble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "base/Folders.h"
#include "base/LogLine.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("erro");

// Readers and writers may run on worker threads (downloads, history).
QMutex g_mutex;
QSet<QString> g_held;
QSet<QString> g_unwritable;  // folders, without the final "/"
QSet<QString> g_failed;      // files whose failed save was reported

// Uses the absolute path so that relative and absolute spellings of one file share a key.
QString Key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }
// cleanPath drops the trailing "/" that Folders paths carry, so "…/zumbio/" and absolutePath()'s
// "…/zumbio" give the same key.
QString FolderKey(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// Whether this process may create files in the folder, judged with its
// effective rights (a read-only file system or mode says no; so does a
// process that runs as root without the right to pass over modes).
bool TakesWrites(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  // AT_EACCESS checks the effective ids. Creating a file in a folder needs both write and search
  // rights on it.
  return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

QStringList WritableFolders() {
  return {Folders::Config(), Folders::Queue(), Folders::Log(), Folders::Image(), Folders::UserData()};
}

// Says in one line that these folders take no writes; only the ones not said yet.
void SayUnwritable(const QStringList& folders) {
  QStringList fresh;
  {
    // Keys are claimed under the lock and logged after it. Two threads naming the same folder
    // produce one line.
    QMutexLocker lock(&g_mutex);
    for (const QString& folder : folders) {
      const QString key = FolderKey(folder);
      if (g_unwritable.contains(key)) continue;
      g_unwritable.insert(key);
      fresh << key + u'/';
    }
  }
  if (fresh.isEmpty()) return;
  const QString text = fresh.size() == 1
                           ? QStringLiteral("a pasta %1 não permite gravação: nesta sessão o zumbio não consegue "
                                            "salvar nada nela")
                                 .arg(fresh.first())
                           : QStringLiteral("as pastas %1 não permitem gravação: nesta sessão o zumbio não consegue "
                                            "salvar nada nelas")
                                 .arg(fresh.join(QStringLiteral(", ")));
  LogLineKept(kTag, text);
  // The same text goes to standard error only when the log does not already mirror there.
  if (!LogLinesOnStderr()) std::fprintf(stderr, "zumbio: %s\n", qPrintable(text));
}

// The file names the program writes, per folder, as patterns of whole names.
struct OwnNames {
  QString folder;
  QRegularExpression names;
};

QList<OwnNames> OwnFileNames() {
  // anchoredPattern makes the whole file name match, not just a part of it.
  auto whole = [](const QString& pattern) { return QRegularExpression(QRegularExpression::anchoredPattern(pattern)); };
  // The settings file name is escaped, so its dots match only dots.
  const QString settings = QRegularExpression::escape(QFileInfo(Folders::SettingsFile()).fileName());
  return {
      {Folders::Config(), whole(settings + QStringLiteral("|spam\\.txt|lista_amigos\\.txt|lista_negra\\.txt|"
                                                          "corretor\\.zmb|favoritos\\.zmb|historico\\.zmb|"
                                                          "radiouol\\.txt|hosts\\.conf"))},
      {Folders::Queue(), whole(QStringLiteral("Fila-.+\\.txt"))},
      {Folders::Log(), whole(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d_.*\\.html"))},
      {Folders::UserData(), whole(QStringLiteral("engine\\.zmb|antispam\\.wav"))},
  };
}

}  // namespace

bool HoldUnreadableFile(const QString& path, const QString& what, const QString& why, const QString& instead) {
  {
    // Checking and inserting under one lock means that of two racing readers, only one logs and
    // gets true.
    QMutexLocker lock(&g_mutex);
    if (g_held.contains(Key(path))) return false;
    g_held.insert(Key(path));
  }
  LogLineKept(kTag, QStringLiteral("não foi possível ler %1 %2 (%3): nesta sessão o zumbio usa %4 e não grava "
                                   "por cima do arquivo")
                        .arg(what, path, why, instead));
  return true;
}

bool IsHeldFile(const QString& path) {
  QMutexLocker lock(&g_mutex);
  // The empty check skips building the QFileInfo key in the usual case where nothing is held.
  return !g_held.isEmpty() && g_held.contains(Key(path));
}

QString KeepCorruptCopy(const QString& path) {
  QFile original(path);
  if (!original.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = original.readAll();
  // Tries ".corrupt", then ".corrupt.2" to ".corrupt.9". An existing copy with equal bytes is
  // reused. A differing or unreadable one moves on to the next number. The first free name is
  // written. After nine differing copies, the result is empty.
  for (int n = 1; n <= 9; ++n) {
    const QString copy = path + QStringLiteral(".corrupt") + (n == 1 ? QString() : u'.' + QString::number(n));
    QFile existing(copy);
    if (existing.exists()) {
      if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return QFileInfo(copy).fileName();
      continue;
    }
    QFile out(copy);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) return QFileInfo(copy).fileName();
    // A failed write removes its partial copy and gives up, without trying a later number.
    out.remove();
    return {};
  }
  return {};
}

void ReportUnwritableFolders() {
  QStringList refused;
  for (const QString& folder : WritableFolders()) {
    // mkpath comes first so that a missing folder is created; if that fails, TakesWrites sees no
    // folder and refuses it.
    QDir().mkpath(folder);
    if (!TakesWrites(folder)) refused << folder;
  }
  SayUnwritable(refused);
}

bool InUnwritableFolder(const QString& path) {
  QMutexLocker lock(&g_mutex);
  return !g_unwritable.isEmpty() && g_unwritable.contains(FolderKey(QFileInfo(path).absolutePath()));
}

void ReportSaveFailure(const QString& path, const QString& text, const QString& tag) {
  // A folder already said to be unwritable silences its files. A folder found unwritable now is
  // said once, in place of the file. Otherwise each file is reported only until NoteSaved clears
  // it.
  if (InUnwritableFolder(path)) return;
  const QString folder = QFileInfo(path).absolutePath();
  if (!TakesWrites(folder)) {
    SayUnwritable({folder});
    return;
  }
  {
    QMutexLocker lock(&g_mutex);
    if (g_failed.contains(Key(path))) return;
    g_failed.insert(Key(path));
  }
  LogLine(tag, text);
  if (!LogLinesOnStderr()) std::fprintf(stderr, "zumbio: %s\n", qPrintable(text));
}

void NoteSaved(const QString& path) {
  QMutexLocker lock(&g_mutex);
  if (!g_failed.isEmpty()) g_failed.remove(Key(path));
}

int RemoveStaleTemporaries() {
  // Six letters with at least one capital: the writer's random ending.
  static const QRegularExpression ending(QStringLiteral("^(.+)\\.(?=[a-z]*[A-Z])[A-Za-z]{6}$"));
  int removed = 0;
  for (const OwnNames& own : OwnFileNames()) {
    // NoSymLinks leaves symbolic links out of the listing, so they are never removed; hidden files
    // are included.
    const QFileInfoList entries = QDir(own.folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
      const QRegularExpressionMatch match = ending.match(entry.fileName());
      if (!match.hasMatch()) continue;
      // The stem must also be one of the names the program writes in that same folder.
      if (!own.names.match(match.captured(1)).hasMatch()) continue;
      if (QFile::remove(entry.absoluteFilePath())) ++removed;
    }
  }
  return removed;
}

}  // namespace zumbio
