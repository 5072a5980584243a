// Systems without a way to grab keys globally: the boss key is never active.
#include "platform/GlobalHotKey.h"

namespace zumbio {
namespace {

class NoHotKey : public GlobalHotKey {
 public:
  bool Register(HotKey) override { return false; }
  void Unregister() override {}
  bool Registered() const override { return false; }
};

}  // namespace

std::unique_ptr<GlobalHotKey> GlobalHotKey::Create() { return std::make_unique<NoHotKey>(); }

}  // namespace zumbio
