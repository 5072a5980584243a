/*
 * Computes the folders the program reads from and writes to, each ending with "/". The writable
 * folders are recomputed from the environment on every call: below ZUMBIO_HOME when it is set,
 * else below the XDG config or data location plus "zumbio/". The program folder tries the
 * override, then ZUMBIO_PROGRAM_FOLDER, then a path beside the executable. Runtime picks a folder
 * for locks, and EnsureAll creates the writable folders.
 */
#include "base/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace zumbio::Folders {
namespace {

QString g_programOverride;

QString WithSlash(QString path) {
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

QString Home() { return qEnvironmentVariable("ZUMBIO_HOME"); }

QString XdgConfig() {
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
         QStringLiteral("zumbio/");
}

QString XdgData() {
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
         QStringLiteral("zumbio/");
}

}  // namespace

void SetProgramFolder(const QString& folder) { g_programOverride = folder; }

QString Program() {
  if (!g_programOverride.isEmpty()) return WithSlash(g_programOverride);
  const QString env = qEnvironmentVariable("ZUMBIO_PROGRAM_FOLDER");
  if (!env.isEmpty()) return WithSlash(env);
  // With no application object there is no executable path yet, so the current folder stands in.
  if (!QCoreApplication::instance()) return WithSlash(QDir::cleanPath(QDir::currentPath() + QStringLiteral("/../share/zumbio")));
  // The program's own folder never moves while it runs, and finding it reads
  // /proc: every picture of every entry asks for it.
  static const QString installed =
      WithSlash(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zumbio")));
  return installed;
}

QString Config() {
  const QString home = Home();
  return home.isEmpty() ? XdgConfig() : WithSlash(home) + QStringLiteral("conf/");
}

QString Queue() { return Config() + QStringLiteral("fila/"); }

QString Log() {
  const QString home = Home();
  return (home.isEmpty() ? XdgData() : WithSlash(home)) + QStringLiteral("log/");
}

QString Image() {
  const QString home = Home();
  return (home.isEmpty() ? XdgData() : WithSlash(home)) + QStringLiteral("imagem/");
}

QString UserData() {
  const QString home = Home();
  // Without ZUMBIO_HOME, UserData is the data folder itself. With data at "/home/u/.local/share",
  // it is "/home/u/.local/share/zumbio/", while Log adds "log/".
  return home.isEmpty() ? XdgData() : WithSlash(home) + QStringLiteral("dados/");
}

QString SettingsFile() { return Config() + QStringLiteral("zumbio_conf.xml"); }

QString Runtime() {
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty() && QFileInfo(xdg).isDir() && QFileInfo(xdg).isWritable()) return WithSlash(xdg);
  // One folder per user id, for example "…/zumbio-runtime-1000" in the temporary folder.
  const QString fallback = QDir::tempPath() + QStringLiteral("/zumbio-runtime-") + QString::number(getuid());
  if (QDir().mkpath(fallback))
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return fallback + u'/';
}

bool EnsureAll() {
  bool ok = true;
  for (const QString& folder : {Config(), Log(), Image(), Queue(), UserData()}) {
    // A failure does not stop the loop, so every folder is still attempted.
    if (!QDir().mkpath(folder)) ok = false;
  }
  QFile::setPermissions(Config(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return ok;
}

}  // namespace zumbio::Folders
