#pragma once
// The engine definitions in force for the UOL room list. Created with the
// room list: it writes the built-in "engine.zmb" when the file is missing,
// loads it, and from then on watches it, so that a file replaced or deleted
// while the program runs (by the maker's update or by hand) takes effect at
// the next listing. Reload() reads it again at once.
#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <optional>

#include "datafiles/EngineDefinitions.h"

namespace zumbio {

class RoomListEngine : public QObject {
  Q_OBJECT
 public:
  explicit RoomListEngine(QObject* parent = nullptr);

  const EngineDefinitions& Definitions() const { return definitions_; }

  // Reads the file again (a missing file logs and leaves every value empty;
  // an expression that cannot be compiled is logged by its key).
  void Reload();

 signals:
  void reloaded();

 private:
  void FileMayHaveChanged();
  void Watch();

  EngineDefinitions definitions_;
  std::optional<QByteArray> loaded_;  // the stored bytes last read; nothing when the file was missing
  QFileSystemWatcher watcher_;
};

}  // namespace zumbio
