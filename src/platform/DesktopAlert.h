#pragma once
// A desktop alert (the stand-in of the old nxAlert component): a small
// frameless window that stays on top in the lower right corner of the
// screen, with a picture, a caption, a text, a footer and a close button.
// It closes itself after its delay and never takes the keyboard focus.
// Clicking the picture asks for whatever the alert is about.
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zumbio {

class DesktopAlert : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 300;
  static constexpr int kMargin = 12;  // from the screen's corner

  // A window of its own: its owner deletes it.
  DesktopAlert();

  void SetPicture(const QPixmap& picture);
  // Shows (or shows again, with new texts) for delayMs milliseconds.
  void Popup(const QString& caption, const QString& text, const QString& footer, int delayMs);

  QLabel* picture;
  QLabel* caption;
  QLabel* text;
  QLabel* footer;
  QToolButton* closeButton;
  QTimer delay;

 signals:
  void PictureClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zumbio
