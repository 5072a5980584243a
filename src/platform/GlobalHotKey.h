#pragma once
// A key combination that reaches the program while another program has the
// focus (the boss key). On X11 the key is grabbed on the root window; where
// that is impossible (Wayland, a grab already held by another client)
// Register() returns false and the caller reports it.
#include <QObject>
#include <memory>

namespace zumbio {

enum class HotKey { CtrlAltSpace, CtrlAltF11, CtrlAltKeypadDivide };

class GlobalHotKey : public QObject {
  Q_OBJECT
 public:
  static std::unique_ptr<GlobalHotKey> Create();
  ~GlobalHotKey() override = default;

  virtual bool Register(HotKey key) = 0;
  virtual void Unregister() = 0;
  virtual bool Registered() const = 0;

 signals:
  void pressed();
};

}  // namespace zumbio
