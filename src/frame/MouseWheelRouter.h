#pragma once
// The wheel scrolls what is under the pointer, whatever has the focus: an
// application-wide filter that hands each wheel event to the widget under the
// pointer when it went elsewhere, and gives an embedded web page under the
// pointer the focus so that its document scrolls.
#include <QObject>
#include <QPointer>

class QWidget;

namespace zumbio {

class MouseWheelRouter : public QObject {
  Q_OBJECT
 public:
  // frame: the window whose web pages get the focus.
  explicit MouseWheelRouter(QWidget* frame);
  ~MouseWheelRouter() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> frame_;
  bool forwarding_ = false;
};

}  // namespace zumbio
