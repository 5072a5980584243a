#include "frame/UnreadMarks.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

#include "frame/TaskStrip.h"
#include "platform/TaskbarMark.h"

namespace zumbio {

UnreadMarks::UnreadMarks(QMdiArea& area, TaskStrip& strip, QWidget& frame)
    : QObject(&frame), area_(area), strip_(strip), frame_(frame) {
  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kShowEveryMs);
  connect(&showTimer_, &QTimer::timeout, this, &UnreadMarks::ShowPending);
  connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* room) {
    if (room && InFront(room)) Seen(room);
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && area_.currentSubWindow()) Seen(area_.currentSubWindow());
  });
}

bool UnreadMarks::InFront(QMdiSubWindow* room) const {
  return QGuiApplication::applicationState() == Qt::ApplicationActive && area_.currentSubWindow() == room;
}

void UnreadMarks::Arrived(QMdiSubWindow* room, bool forUser) {
  if (!room) return;
  if (!watched_.contains(room)) {  // the count goes when the room does
    watched_.insert(room);
    connect(room, &QObject::destroyed, this, [this, room] {
      watched_.remove(room);
      pending_.remove(room);
      Seen(room);
    });
  }
  if (counts_.Arrived(room, forUser, InFront(room))) {
    pending_.insert(room);
    if (!showTimer_.isActive()) showTimer_.start();
  }
}

void UnreadMarks::Seen(QMdiSubWindow* room) {
  pending_.remove(room);
  if (counts_.Seen(room)) Show({room});
}

void UnreadMarks::ShowPending() {
  const QSet<QMdiSubWindow*> rooms = std::exchange(pending_, {});
  if (!rooms.isEmpty()) Show(rooms);
}

void UnreadMarks::Show(const QSet<QMdiSubWindow*>& rooms) {
  for (QMdiSubWindow* room : rooms) strip_.SetMark(room, UnreadButtonMark(counts_.Of(room)));
  const int total = counts_.Total();
  frame_.setWindowTitle(TitleWithUnread(frame_.windowTitle(), total, TaskbarMark::TitleMark()));
  TaskbarMark::Of(&frame_).SetUnread(total);
}

}  // namespace zumbio
