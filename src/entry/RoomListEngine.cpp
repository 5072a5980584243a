#include "entry/RoomListEngine.h"

#include <QFile>
#include <QFileInfo>

#include "base/LogLine.h"

namespace zumbio {
namespace {

std::optional<QByteArray> StoredBytes() {
  QFile file(EngineFilePath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace

RoomListEngine::RoomListEngine(QObject* parent) : QObject(parent) {
  InstallDefaultEngineFile();
  // The folder tells of a file written anew (renamed into place) or deleted;
  // the file itself of a change in place.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &RoomListEngine::FileMayHaveChanged);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &RoomListEngine::FileMayHaveChanged);
  Reload();
}

void RoomListEngine::Reload() {
  loaded_ = StoredBytes();
  LoadEngineDefinitions(definitions_);
  const QStringList invalid = InvalidEngineExpressions(definitions_);
  if (!invalid.isEmpty())
    LogLine(QStringLiteral("erro"), QStringLiteral("expressão inválida no arquivo de conexão: ") +
                                        invalid.join(QStringLiteral(", ")));
  Watch();
  emit reloaded();
}

void RoomListEngine::Watch() {
  const QString file = EngineFilePath();
  const QString folder = QFileInfo(file).absolutePath();
  if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
  if (QFile::exists(file) && !watcher_.files().contains(file)) watcher_.addPath(file);
}

void RoomListEngine::FileMayHaveChanged() {
  // Other files of the folder change too; only a different engine file counts.
  if (StoredBytes() != loaded_) Reload();
  else Watch();
}

}  // namespace zumbio
