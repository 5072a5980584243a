// X11: the combination is grabbed on the root window through the program's
// own xcb connection, once for each state of Num Lock and Caps Lock, and the
// key presses are picked out of the native event stream.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "platform/GlobalHotKey.h"

namespace zumbio {
namespace {

constexpr uint32_t kSpace = 0x0020, kF11 = 0xffc8, kKpDivide = 0xffaf;  // X keysyms
// The four on/off combinations of Lock and Mod2 (Caps Lock and Num Lock): X matches a grab only
// against the exact modifier state, so each variant needs its own grab.
constexpr uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

class X11HotKey : public GlobalHotKey, public QAbstractNativeEventFilter {
 public:
  ~X11HotKey() override { Unregister(); }

  bool Register(HotKey key) override {
    // Drops any earlier grab first, so registering another key leaves only one combination
    // grabbed.
    Unregister();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;  // not on X11 (Wayland, offscreen)
    connection_ = x11->connection();
    // The first screen's root window; a grab there receives the key whichever window has the
    // focus.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    const uint32_t sym = key == HotKey::CtrlAltSpace ? kSpace : key == HotKey::CtrlAltF11 ? kF11 : kKpDivide;
    // Several keycodes can carry the symbol; only the first one is grabbed.
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, sym);
    xcb_key_symbols_free(symbols);
    if (!codes || codes[0] == XCB_NO_SYMBOL) {
      free(codes);
      return false;
    }
    keycode_ = codes[0];
    free(codes);
    bool ok = true;
    // All four grabs are tried; if any fails, for example because another client holds it, Ungrab
    // releases the ones that succeeded and registration fails.
    for (uint16_t lock : kLockMasks) {
      const uint16_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | lock;
      xcb_void_cookie_t cookie =
          xcb_grab_key_checked(connection_, 1, root_, mods, keycode_, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
      if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
        free(error);
        ok = false;
      }
    }
    if (!ok) {
      Ungrab();
      return false;
    }
    // The filter goes in only after every grab succeeded, so Unregister undoes exactly this state.
    qGuiApp->installNativeEventFilter(this);
    registered_ = true;
    return true;
  }

  void Unregister() override {
    if (!registered_) return;
    qGuiApp->removeNativeEventFilter(this);
    Ungrab();
    registered_ = false;
  }

  bool Registered() const override { return registered_; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit of response_type marks events sent by another client; masking it lets those key
    // presses count too.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    const uint16_t wanted = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    // Lock and Mod2 are ignored here to match the grabs; Shift or Mod4 held in addition makes the
    // press not match.
    const uint16_t relevant = press->state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT |
                                              XCB_MOD_MASK_4);
    if (press->detail != keycode_ || relevant != wanted) return false;
    emit pressed();
    // Returning true consumes the press, so Qt does not deliver it further.
    return true;
  }

 private:
  void Ungrab() {
    if (!connection_) return;
    for (uint16_t lock : kLockMasks)
      xcb_ungrab_key(connection_, keycode_, root_, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | lock);
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_keycode_t keycode_ = 0;
  bool registered_ = false;
};

}  // namespace

std::unique_ptr<GlobalHotKey> GlobalHotKey::Create() { return std::make_unique<X11HotKey>(); }

}  // namespace zumbio
