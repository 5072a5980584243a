#pragma once
// "Adicionar pasta": finds the songs below a folder on a thread of its own
// and hands them to the player in batches, so a folder of 20,000 files
// shows its progress and the window stays responsive. Each found file is
// taken only when its extension is exactly ".mp3" or ".wma" (the picker's
// filter may be wider than that); tags are read on the scanning thread.
// Destroying the scanner stops the scan and waits for its thread.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>

#include "media/PlayerListFiles.h"

namespace zumbio {

class FolderScanner : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBatch = 200;

  explicit FolderScanner(QObject* parent = nullptr);
  ~FolderScanner() override;

  // nameFilters as QDir takes them ("*.mp3", "*.wma").
  void Start(const QString& folder, const QStringList& nameFilters, bool subfolders);
  void Cancel();
  bool Running() const;

 signals:
  // Delivered on the owner's thread, in order.
  void found(const QList<zumbio::LocalSong>& songs, int filesSeen);
  void finished(int songs, bool cancelled);

 private:
  std::unique_ptr<QThread> thread_;
  std::atomic<bool> cancel_{false};
};

}  // namespace zumbio

Q_DECLARE_METATYPE(zumbio::LocalSong)
