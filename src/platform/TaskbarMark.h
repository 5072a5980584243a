#pragma once
// The mark of messages waiting on the main frame (the stand-in of the old
// taskbar overlay and FlashWindow): the frame's title gets "(*) " in front,
// the tray icon shows the given picture with the hint "Você recebeu
// mensagens", and the desktop is asked once to draw attention to the frame
// (QApplication::alert). Activating the program takes the mark off and gives
// the tray icon back the picture it had, unless the frame changed it since.
#include <QIcon>
#include <QObject>
#include <QPointer>

class QSystemTrayIcon;
class QWidget;

namespace zumbio {

class TaskbarMark : public QObject {
  Q_OBJECT
 public:
  // The frame's one mark, made on first use (a child of the frame).
  static TaskbarMark& Of(QWidget* frame);

  void Mark(const QIcon& trayPicture);
  void Clear();
  bool Marked() const { return marked_; }

  static QString TitleMark() { return QStringLiteral("(*) "); }
  static QString Hint() { return QStringLiteral("Você recebeu mensagens"); }

 private:
  explicit TaskbarMark(QWidget* frame);

  QWidget* frame_;
  bool marked_ = false;
  QPointer<QSystemTrayIcon> tray_;
  QIcon trayBefore_;
  QString hintBefore_;
  qint64 markKey_ = 0;
};

}  // namespace zumbio
