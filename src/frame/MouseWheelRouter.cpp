#include "frame/MouseWheelRouter.h"

#include <QApplication>
#include <QCursor>
#include <QWheelEvent>
#include <QWidget>

namespace zumbio {
namespace {

// A web page's surface is a child of a QWebEngineView; the class name keeps
// this layer free of the web engine.
bool InsideWebView(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (w->inherits("QWebEngineView")) return true;
  return false;
}

}  // namespace

MouseWheelRouter::MouseWheelRouter(QWidget* frame) : QObject(frame), frame_(frame) {
  qApp->installEventFilter(this);
}

MouseWheelRouter::~MouseWheelRouter() { qApp->removeEventFilter(this); }

bool MouseWheelRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || forwarding_ || !watched->isWidgetType()) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  auto* receiver = static_cast<QWidget*>(watched);
  const QPoint pointer = QCursor::pos();
  QWidget* under = QApplication::widgetAt(pointer);
  if (!under) return false;  // nothing under the pointer: the event goes its usual way
  if (InsideWebView(under)) {
    if (frame_ && frame_->isAncestorOf(under)) under->setFocus(Qt::MouseFocusReason);
    return false;
  }
  // Events that Qt passes up from a child to its parents are on their way already.
  if (under == receiver || receiver->isAncestorOf(under)) return false;
  QWheelEvent copy(under->mapFromGlobal(QPointF(pointer)), QPointF(pointer), wheel->pixelDelta(),
                   wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                   wheel->source());
  forwarding_ = true;
  QApplication::sendEvent(under, &copy);
  forwarding_ = false;
  return true;
}

}  // namespace zumbio
