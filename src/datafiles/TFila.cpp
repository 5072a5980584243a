/*
 * Deletes every queue file but the newest few, and runs that once on a low-priority thread that
 * frees itself when finished.
 */
#include "datafiles/TFila.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/Folders.h"

namespace zumbio {

QStringList PruneQueueFiles(const QString& folder, int keep) {
  QDir dir(folder);
  dir.setNameFilters({QStringLiteral("Fila-*.txt")});
  // Hidden and System make files with those attributes count; CaseSensitive makes "Fila-" match
  // only in that letter case.
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
  QFileInfoList files = dir.entryInfoList();
  // Newest first: whatever lies past `keep` goes.
  std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.lastModified() > b.lastModified();
  });
  QStringList deleted;
  // A negative keep acts as 0 and deletes all. A file whose removal fails is left out of the
  // returned names.
  for (qsizetype i = std::max(keep, 0); i < files.size(); ++i)
    if (QFile::remove(files[i].absoluteFilePath())) deleted << files[i].fileName();
  return deleted;
}

TFila* TFila::Start() {
  auto* task = new TFila;
  // deleteLater on finished frees the task after run returns, so callers must not use the returned
  // pointer after that.
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  task->start(QThread::LowPriority);
  return task;
}

// The deleted names are discarded.
void TFila::run() { PruneQueueFiles(Folders::Queue()); }

}  // namespace zumbio
