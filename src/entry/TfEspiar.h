#pragma once
// The spy window: watches a room without entering it. On the left the
// room's messages in a web view, on the right the status line, the people
// present (sorted), "Auto-Scroll", the enter and the close buttons. Each
// opening makes a new, independent window; closing it frees it, and the
// spy workers still under way then hand nothing over (SpySession).
#include <QPointer>
#include <QWidget>

#include "base/ServerKind.h"
#include "entry/SpySession.h"
#include "uisupport/FrameServices.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QToolButton;

namespace zumbio {

class BodyView;

class TfEspiar : public QWidget, public FrameChild {
  Q_OBJECT
 public:
  // Opens a spy window in the frame for the room and starts spying. kind is
  // the spy's service (the connector passes ClassicAsUol of its
  // own); caption "Espiando - NodeID " + NodeID (connector, search) or
  // "Espiando - " + room + " - NodeID " + NodeID (room list).
  static TfEspiar* Open(FrameServices& frame, ServerKind kind, const QString& nodeId, const QString& caption);
  // "Espiando - NodeID " + nodeId.
  static QString NodeCaption(const QString& nodeId);

  TfEspiar(FrameServices& frame, ServerKind kind, const QString& nodeId, QWidget* parent = nullptr);
  ChildKind Kind() const override { return ChildKind::Spy; }

  // Parts, for tests. The session goes as soon as the window closes.
  SpySession* Session() const { return session_; }
  BodyView* View() const { return wbEspiar; }
  QLabel* Status() const { return lbStatus; }
  QListWidget* People() const { return lvPessoas; }
  QCheckBox* AutoScroll() const { return fcbAutoScroll; }
  QToolButton* EnterButton() const { return fbEntrar; }
  QToolButton* CloseButton() const { return fbFechar; }

 protected:
  // A closed window is gone for its workers at once, before it is freed.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Enter();
  void ShowPeople(const QStringList& people);
  QWidget* Frame() const;

  FrameServices& frame_;
  QPointer<SpySession> session_;
  BodyView* wbEspiar;
  QLabel* lbStatus;
  QListWidget* lvPessoas;
  QCheckBox* fcbAutoScroll;
  QToolButton* fbEntrar;
  QToolButton* fbFechar;
};

}  // namespace zumbio
