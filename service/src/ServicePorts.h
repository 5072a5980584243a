#pragma once
// The service's ports, counted from its base port. The first five follow the
// client's local-service layout (HostRoles: UOL roles, BOL, the maker's
// server, the TLS login, other web pages); control and stream come after.
#include <array>

namespace zumbio::service {

enum class PortRole { Uol, Bol, Maker, Tls, Web, Control, Stream, Count };

constexpr int PortOffset(PortRole role) { return static_cast<int>(role); }
constexpr int kPortCount = static_cast<int>(PortRole::Count);

inline const char* PortRoleName(PortRole role) {
  constexpr std::array<const char*, kPortCount> names = {"uol", "bol", "maker", "tls", "web", "control", "stream"};
  return names[static_cast<int>(role)];
}

}  // namespace zumbio::service
