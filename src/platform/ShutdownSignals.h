#pragma once
// SIGTERM and SIGINT end the program the orderly way: the signal handler only
// writes a byte into a pipe; the UI loop reads it and emits requested(), which
// the program connects to closing its main window (settings and lists saved).
#include <QObject>

class QSocketNotifier;

namespace zumbio {

class ShutdownSignals : public QObject {
  Q_OBJECT
 public:
  explicit ShutdownSignals(QObject* parent = nullptr);
  ~ShutdownSignals() override;

 signals:
  void requested(int signalNumber);

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zumbio
