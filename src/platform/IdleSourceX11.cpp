// The X screen-saver extension's idle counter. Kept apart: the X headers
// define macros (KeyPress, None, Bool) that clash with Qt's names.
#include <QGuiApplication>

#include "platform/IdleSource.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace zumbio {
namespace {

class X11IdleSource : public IdleSource {
 public:
  explicit X11IdleSource(Display* display) : display_(display), info_(XScreenSaverAllocInfo()) {}
  ~X11IdleSource() override { XFree(info_); }
  qint64 IdleSeconds() override {
    if (!XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info_)) return 0;
    return static_cast<qint64>(info_->idle / 1000);
  }
  const char* Name() const override { return "x11-screensaver"; }


 private:
  Display* display_;
  XScreenSaverInfo* info_;
};

}  // namespace

std::unique_ptr<IdleSource> TryX11IdleSource() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  int event = 0, error = 0;
  if (!display || !XScreenSaverQueryExtension(display, &event, &error)) return nullptr;
  return std::make_unique<X11IdleSource>(display);
}

}  // namespace zumbio
