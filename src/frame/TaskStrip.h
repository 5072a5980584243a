#pragma once
// One button per child window of the frame's workspace, in the order the
// windows were opened: a tab bar kept in step with the workspace. Clicking a
// button activates its window (restoring it when minimised); the buttons of
// minimised windows are hidden; captions follow the windows' titles.
#include <QHash>
#include <QIcon>
#include <QTabBar>

class QMdiArea;
class QMdiSubWindow;

namespace zumbio {

class TaskStrip : public QTabBar {
  Q_OBJECT
 public:
  TaskStrip(QMdiArea* area, QWidget* parent = nullptr);

  // Adds the window's button (done by itself for every window added to the
  // workspace); the one-shot picture goes on it when set.
  void Track(QMdiSubWindow* window);
  void SetNextPicture(const QIcon& icon) { nextPicture_ = icon; }
  // A mark in front of the window's caption (its unread messages); empty: none.
  void SetMark(QMdiSubWindow* window, const QString& mark);

  QMdiSubWindow* WindowAt(int index) const;
  int IndexOf(const QMdiSubWindow* window) const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh(QMdiSubWindow* window);
  void Remove(QObject* window);

  QMdiArea* area_;
  QList<QMdiSubWindow*> windows_;
  QIcon nextPicture_;
  QHash<const QMdiSubWindow*, QString> marks_;
};

}  // namespace zumbio
