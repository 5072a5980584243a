#pragma once
// The system log window: a read-only rich-text view that every LogLine of
// the program reaches, with "Limpar" and "Salvar". It lives docked in the
// connector or as a narrow child window of the main frame.
#include <QWidget>

class QMenu;
class QTextEdit;

namespace zumbio {

class TfLog : public QWidget {
  Q_OBJECT
 public:
  explicit TfLog(QWidget* parent = nullptr);
  ~TfLog() override;

  QTextEdit* View() const { return mLog; }
  QWidget* ControlBar() const { return pControle; }
  // "Log"/"Altura": the height the window starts with.
  int SavedHeight() const { return savedHeight_; }

  // The data-file lines that every showing of the window adds. Start-up
  // calls this while the frame is still hidden, and the first real showing
  // then adds nothing more.
  void ReportShown();

  void Clear();
  // Writes the view as RTF; false (and a log line) when the file could not be written.
  bool SaveTo(const QString& fileName);
  // Asks for a file and saves there.
  void SaveWithDialog();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ReportDataFiles();
  bool reportedBeforeShow_ = false;
  bool hiddenByMinimising_ = false;  // last hidden because its window was minimised

  QWidget* pControle;
  QTextEdit* mLog;
  QMenu* pmLog;
  int savedHeight_;
};

}  // namespace zumbio
