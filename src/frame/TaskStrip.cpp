/*
 * Keeps a tab bar in step with a QMdiArea: windows_ holds one subwindow per tab at the same index,
 * so every add and remove touches both together. New subwindows reach Track one event-loop turn
 * after the viewport reports them. Each tracked window's show, hide, state and title changes go
 * through Refresh, which rewrites the caption with any mark and shows or hides the tab. Destroying
 * a window drops its tab, its mark and its list entry.
 */
#include "frame/TaskStrip.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "text/Utilities.h"

namespace zumbio {

TaskStrip::TaskStrip(QMdiArea* area, QWidget* parent) : QTabBar(parent), area_(area) {
  setObjectName(QStringLiteral("TaskBar1"));
  setExpanding(false);
  setUsesScrollButtons(false);
  setDrawBase(false);
  setElideMode(Qt::ElideRight);
  setStyleSheet(QStringLiteral("QTabBar::tab { width: 170px; }"));
  connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
    QMdiSubWindow* window = WindowAt(index);
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    area_->setActiveSubWindow(window);
  });
  area_->viewport()->installEventFilter(this);
  // When no subwindow is active the signal carries null, IndexOf gives -1 and the current tab
  // stays as it was.
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    const int index = IndexOf(window);
    if (index >= 0) setCurrentIndex(index);
  });
}

void TaskStrip::Track(QMdiSubWindow* window) {
  // Null covers viewport children that are not subwindows and children destroyed before the queued
  // call; a window seen twice keeps its single tab.
  if (!window || windows_.contains(window)) return;
  windows_.append(window);
  const int index = addTab(nextPicture_, EscapeMnemonics(window->windowTitle()));
  nextPicture_ = QIcon();
  setTabVisible(index, !window->isMinimized());
  window->installEventFilter(this);
  connect(window, &QObject::destroyed, this, &TaskStrip::Remove);
  connect(window, &QMdiSubWindow::windowStateChanged, this, [this, window] { Refresh(window); });
  connect(window, &QWidget::windowTitleChanged, this, [this, window] { Refresh(window); });
}

bool TaskStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_->viewport()) {
    // Every child window of the workspace gets its button, however it was added.
    // The child is still being built when it is added: look at it once it is done.
    if (event->type() == QEvent::ChildAdded) {
      // The QPointer turns null if the child dies before the queued call runs.
      QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
      QMetaObject::invokeMethod(
          this, [this, child] { Track(qobject_cast<QMdiSubWindow*>(child.data())); }, Qt::QueuedConnection);
    }
    return false;
  }
  // Besides the viewport, only tracked subwindows get this filter, so the cast holds.
  if (event->type() == QEvent::Hide || event->type() == QEvent::Show)
    Refresh(static_cast<QMdiSubWindow*>(watched));
  return false;
}

void TaskStrip::SetMark(QMdiSubWindow* window, const QString& mark) {
  if (mark.isEmpty()) marks_.remove(window);
  else marks_.insert(window, mark);
  Refresh(window);
}

void TaskStrip::Refresh(QMdiSubWindow* window) {
  const int index = IndexOf(window);
  if (index < 0) return;
  // The mark goes straight in front of the title: mark "(2)" and title "Sala" give "(2)Sala".
  setTabText(index, EscapeMnemonics(marks_.value(window) + window->windowTitle()));
  setTabVisible(index, window->isVisible() && !window->isMinimized());
}

void TaskStrip::Remove(QObject* window) {
  // The object is being destroyed here, so it is only compared by address, never used.
  const int index = static_cast<int>(windows_.indexOf(static_cast<QMdiSubWindow*>(window)));
  if (index < 0) return;
  windows_.removeAt(index);
  marks_.remove(static_cast<QMdiSubWindow*>(window));
  removeTab(index);
}

QMdiSubWindow* TaskStrip::WindowAt(int index) const {
  return index >= 0 && index < windows_.size() ? windows_[index] : nullptr;
}

int TaskStrip::IndexOf(const QMdiSubWindow* window) const {
  return static_cast<int>(windows_.indexOf(const_cast<QMdiSubWindow*>(window)));
}

}  // namespace zumbio
