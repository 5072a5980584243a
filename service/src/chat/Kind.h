#pragma once
// The three service kinds, numbered as the client numbers them.
#include <QByteArray>
#include <optional>

namespace zumbio::service {

enum class Kind { Uol = 0, Bol = 1, Classic = 2 };

inline const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Uol: return "uol";
    case Kind::Bol: return "bol";
    case Kind::Classic: return "cla";
  }
  return "uol";
}

// "uol", "bol", "cla" (any case) or "0", "1", "2".
inline std::optional<Kind> KindFromName(const QByteArray& name) {
  const QByteArray n = name.toLower();
  if (n == "uol" || n == "0") return Kind::Uol;
  if (n == "bol" || n == "1") return Kind::Bol;
  if (n == "cla" || n == "2") return Kind::Classic;
  return std::nullopt;
}

}  // namespace zumbio::service
