/*
 * Runs one folder walk at a time on a QThread. Start cancels and waits for any earlier walk, then
 * the new thread emits batches of songs followed by finished. The atomic cancel_ is how the
 * owner's thread stops the walk.
 */
#include "media/FolderScanner.h"

#include <QDirIterator>

#include "media/PlayerRules.h"

namespace zumbio {

FolderScanner::FolderScanner(QObject* parent) : QObject(parent) {
  // Registering the list type lets found carry its batch from the scanning thread to the owner's
  // thread.
  qRegisterMetaType<QList<zumbio::LocalSong>>("QList<zumbio::LocalSong>");
}

FolderScanner::~FolderScanner() { Cancel(); }

bool FolderScanner::Running() const { return thread_ && thread_->isRunning(); }

void FolderScanner::Cancel() {
  cancel_ = true;
  if (thread_) thread_->wait();
  thread_.reset();
}

void FolderScanner::Start(const QString& folder, const QStringList& nameFilters, bool subfolders) {
  Cancel();
  cancel_ = false;
  thread_.reset(QThread::create([this, folder, nameFilters, subfolders] {
    QDirIterator it(folder, nameFilters, QDir::Files | QDir::Readable | QDir::Hidden,
                    subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    QList<LocalSong> batch;
    // seen counts every file visited, songs or not, while total counts songs only. For example,
    // 450 songs arrive as batches of 200, 200 and 50.
    int seen = 0, total = 0;
    while (!cancel_ && it.hasNext()) {
      const QString path = it.next();
      ++seen;
      if (!IsSongFile(path)) continue;
      batch.append(ScannedSong(path));
      ++total;
      if (batch.size() >= kBatch) {
        emit found(batch, seen);
        batch.clear();
      }
    }
    // A cancelled walk drops its last partial batch but still reports finished.
    if (!batch.isEmpty() && !cancel_) emit found(batch, seen);
    emit finished(total, cancel_);
  }));
  thread_->start();
}

}  // namespace zumbio
