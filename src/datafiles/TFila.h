#pragma once
// Queue pruning: the room windows leave one queue file per room they saved a
// MIDI queue for ("Fila-" + NodeID + ".txt" in the queue folder); only the
// five most recently written are worth keeping. TFila runs the pruning once,
// off the UI thread, after the start-up services; it touches nothing else
// and reports nothing.
#include <QString>
#include <QStringList>
#include <QThread>

namespace zumbio {

// Deletes every "Fila-*.txt" of the folder (letter case as written, any
// attributes) but the `keep` newest by last-write time; of files with the
// same time any may go. Returns the names of the files deleted.
QStringList PruneQueueFiles(const QString& folder, int keep = 5);

class TFila final : public QThread {
 public:
  // Starts a task on the queue folder; it frees itself when done.
  static TFila* Start();

 private:
  TFila() = default;
  void run() override;
};

}  // namespace zumbio
