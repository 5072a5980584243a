#pragma once
// The player's picture buttons: a picture with a hint that moves one pixel
// up and right while the pointer is over it, and says when it was clicked.
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace zumbio {

class PictureButton : public QLabel {
  Q_OBJECT
 public:
  PictureButton(const QPixmap& picture, const QString& hint, QWidget* parent = nullptr) : QLabel(parent) {
    setPixmap(picture);
    setToolTip(hint);
    setAccessibleName(hint);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(picture.isNull() ? QSize(32, 32) : picture.size() + QSize(2, 2));
    setAlignment(Qt::AlignCenter);
  }

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent*) override { setContentsMargins(2, 0, 0, 2); }
  void leaveEvent(QEvent*) override { setContentsMargins(0, 0, 0, 0); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  }
};

}  // namespace zumbio
