#pragma once
// A desktop alert (the stand-in of the old nxAlert component): a small
// frameless window that stays on top in the lower right corner of the
// screen, with a picture, a caption, a text, a footer and a close button.
// It closes itself after its delay and never takes the keyboard focus.
// Clicking the picture asks for whatever the alert is about. An alert may
// carry a link: shown below the text with an options button beside the
// close button, both asking for it (LinkClicked); it may also be given its
// own size, kept within the screen.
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
  // The link shown (as text) and the options button; an empty text hides both.
  void SetLink(const QString& address);
  // The size of the next popups; 0 leaves the width designed (kWidth) or the
  // height fitted to the texts. Larger than the screen's free area is cut to it.
  void SetSize(int width, int height);
  // Shows (or shows again, with new texts) for delayMs milliseconds.
  void Popup(const QString& caption, const QString& text, const QString& footer, int delayMs);

  QLabel* picture;
  QLabel* caption;
  QLabel* text;
  QLabel* footer;
  QLabel* link;
  QToolButton* optionsButton;
  QToolButton* closeButton;
  QTimer delay;

 signals:
  void PictureClicked();
  void LinkClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zumbio
