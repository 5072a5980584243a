#pragma once
// The mark of messages waiting on the main frame (the stand-in of the old
// taskbar overlay and FlashWindow): the frame's title gets "(*) " in front,
// the tray icon shows the given picture with the hint "Você recebeu
// mensagens", and the desktop is asked once to draw attention to the frame
// (QApplication::alert). Activating the program takes the mark off and gives
// the tray icon back the picture it had, unless the frame changed it since.
//
// The number of unread messages, when there are any, is drawn on whatever
// picture the tray shows, with the hint "N mensagens não lidas".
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
  void SetUnread(int total);
  int Unread() const { return unread_; }

  static QString TitleMark() { return QStringLiteral("(*) "); }
  static QString Hint() { return QStringLiteral("Você recebeu mensagens"); }
  static QString UnreadHint(int total);
  // The picture with the number in a badge on its lower right.
  static QIcon WithCount(const QIcon& picture, int count);

 private:
  explicit TaskbarMark(QWidget* frame);
  void ShowTray();

  QWidget* frame_;
  bool marked_ = false;
  int unread_ = 0;
  QIcon markPicture_;
  QPointer<QSystemTrayIcon> tray_;
  QIcon trayBefore_;
  QString hintBefore_;
  qint64 shownKey_ = 0;  // the picture this mark put on the tray, 0 for none
};

}  // namespace zumbio
