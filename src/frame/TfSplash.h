#pragma once
// The start-up window. Its timer performs one start-up step per tick (the
// timer is stopped while a step runs, so two steps never overlap), shows each
// step's status text and, at the last step, shows the main frame and closes.
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace zumbio {

class TMainForm;

class TfSplash : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStepCount = 11;
  static constexpr int kDefaultIntervalMs = 50;

  // intervalMs: the pause between steps (0 runs them back to back).
  TfSplash(TMainForm& frame, int intervalMs = kDefaultIntervalMs);

  void Start();
  int NextStep() const { return step_; }
  QString StatusText() const;
  int GaugeValue() const;

  // The browser check: the web engine's major version, and whether it is too old.
  static int BrowserMajorVersion();
  static bool BrowserTooOld(int majorVersion) { return majorVersion == 6; }
  static QString BrowserTooOldMessage();

 signals:
  void stepStarted(int step, const QString& status);
  void finished();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Tick();
  void RunStep(int step);
  void SetStatus(const QString& text);

  TMainForm& frame_;
  QTimer timer_;
  int step_ = 0;
  QLabel* version_;
  QLabel* status_;
  QProgressBar* gauge_;
};

}  // namespace zumbio
