#include "platform/TaskbarMark.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

namespace zumbio {

TaskbarMark& TaskbarMark::Of(QWidget* frame) {
  auto* mark = frame->findChild<TaskbarMark*>(QString(), Qt::FindDirectChildrenOnly);
  return mark ? *mark : *new TaskbarMark(frame);
}

TaskbarMark::TaskbarMark(QWidget* frame) : QObject(frame), frame_(frame) {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) Clear();
  });
}

void TaskbarMark::Mark(const QIcon& trayPicture) {
  QApplication::alert(frame_, 0);
  if (marked_) return;
  marked_ = true;
  frame_->setWindowTitle(TitleMark() + frame_->windowTitle());
  tray_ = frame_->findChild<QSystemTrayIcon*>();
  if (tray_) {
    trayBefore_ = tray_->icon();
    hintBefore_ = tray_->toolTip();
    tray_->setIcon(trayPicture);
    tray_->setToolTip(Hint());
    markKey_ = tray_->icon().cacheKey();
  }
}

void TaskbarMark::Clear() {
  if (!marked_) return;
  marked_ = false;
  const QString title = frame_->windowTitle();
  if (title.startsWith(TitleMark())) frame_->setWindowTitle(title.mid(TitleMark().size()));
  if (tray_ && tray_->icon().cacheKey() == markKey_) {
    tray_->setIcon(trayBefore_);
    tray_->setToolTip(hintBefore_);
  }
}

}  // namespace zumbio
