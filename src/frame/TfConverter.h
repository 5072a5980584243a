#pragma once
// The converter window: one text shown at once in the four look-alike
// writings ("H4ck3r", "Neto", "Matrixxrose", "Zorimba"), so the user can copy
// the one they like. A fixed-size child window of the frame; at most one
// exists (the frame keeps it), freed when closed.
#include <QWidget>

class QLineEdit;
class QMdiSubWindow;
class QToolButton;

namespace zumbio {

class FrameServices;

class TfConverter : public QWidget {
  Q_OBJECT
 public:
  explicit TfConverter(QWidget* parent = nullptr);

  // A new converter window as the frame's child window.
  static QMdiSubWindow* Open(FrameServices& frame);

  QLineEdit* Input() const { return eTexto; }
  QLineEdit* Hacker() const { return eHacker; }
  QLineEdit* Neto() const { return eNeto; }
  QLineEdit* Matrix() const { return eMatrix; }
  QLineEdit* Zorimba() const { return eZorimba; }
  QToolButton* CleanButton() const { return sbClean; }
  QToolButton* CloseButton() const { return sbClose; }

 private:
  void Convert(const QString& text);

  QLineEdit* eTexto;
  QLineEdit* eHacker;
  QLineEdit* eNeto;
  QLineEdit* eMatrix;
  QLineEdit* eZorimba;
  QToolButton* sbClean;
  QToolButton* sbClose;
};

}  // namespace zumbio
