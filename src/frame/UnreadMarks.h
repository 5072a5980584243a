#pragma once
// The unread marks of the frame's rooms: each room that is not in front
// counts the messages it receives; its task-strip button shows the count
// (with a mark when one was for the user), the frame's title and the tray
// picture the total. A room in front of an active program has nothing
// unread: bringing it there clears its count at once; new counts are shown
// a few times a second at most, since busy rooms receive many a second.
#include <QObject>
#include <QSet>
#include <QTimer>

#include "frame/UnreadRules.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zumbio {

class TaskStrip;

class UnreadMarks : public QObject {
  Q_OBJECT
 public:
  UnreadMarks(QMdiArea& area, TaskStrip& strip, QWidget& frame);

  void Arrived(QMdiSubWindow* room, bool forUser);
  Unread Of(QMdiSubWindow* room) const { return counts_.Of(room); }
  int Total() const { return counts_.Total(); }

 private:
  bool InFront(QMdiSubWindow* room) const;
  void Seen(QMdiSubWindow* room);
  void Show(const QSet<QMdiSubWindow*>& rooms);
  void ShowPending();

  static constexpr int kShowEveryMs = 250;

  QMdiArea& area_;
  TaskStrip& strip_;
  QWidget& frame_;
  UnreadCounts counts_;
  QSet<QMdiSubWindow*> watched_;
  QSet<QMdiSubWindow*> pending_;  // counted, not shown yet
  QTimer showTimer_;
};

}  // namespace zumbio
