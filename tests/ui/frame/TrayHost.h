/*
 * Opens its own X connection, creates a 1×1 input-only window under the root of the first screen
 * in the setup, and claims the _NET_SYSTEM_TRAY_S<screen> selection, so that other clients of the
 * display find a tray owner. Held reports whether reading the owner back returned this window. The
 * connection lives as long as the object, and the destructor closes it. Copying is deleted so that
 * two objects never disconnect the same connection.
 */
#pragma once
#include <QByteArray>
#include <cstdlib>
#include <xcb/xcb.h>

namespace zumbio::test {

// Another X client that holds the notification area's selection, as a tray
// host does: with it the desktop has a notification area.
class TrayHost {
 public:
  TrayHost() {
    // xcb_connect fills this with the screen number taken from DISPLAY, which becomes the
    // selection's suffix.
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    // xcb_connect returns a connection that is in an error state rather than null, so the check is
    // made on it; held_ stays false.
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, name.size(), name.constData()), nullptr);
    if (!atom) return;
    // Setting the owner has no reply, so the owner is read back below to learn whether the claim
    // took.
    xcb_set_selection_owner(connection_, window_, atom->atom, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr);
    held_ = owner && owner->owner == window_;
    // xcb replies are malloc'd by the library and released with free; free on null does nothing.
    free(owner);
    free(atom);
  }
  ~TrayHost() { xcb_disconnect(connection_); }
  TrayHost(const TrayHost&) = delete;
  TrayHost& operator=(const TrayHost&) = delete;
  bool Held() const { return held_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  bool held_ = false;
};

}  // namespace zumbio::test
