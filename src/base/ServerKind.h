#pragma once
// The three kinds of the chat service. Every connector state and room window
// carries one; it picks the host of every role, the colour table, the stream
// request's headers, the event parser and the icon tables.
#include <QString>

#include "base/HostRoles.h"

namespace zumbio {

enum class ServerKind : int { Uol = 0, Bol = 1, Classic = 2 };

// "UOL", "BOL" or "CLA", as favourites and history write it.
inline QString ServerCode(ServerKind kind) {
  switch (kind) {
    case ServerKind::Bol: return QStringLiteral("BOL");
    case ServerKind::Classic: return QStringLiteral("CLA");
    case ServerKind::Uol: break;
  }
  return QStringLiteral("UOL");
}

// A stored number outside 0..2 is taken as UOL.
inline ServerKind ServerKindFromInt(int value) {
  return (value == 1 || value == 2) ? static_cast<ServerKind>(value) : ServerKind::Uol;
}

// Host roles per kind: UOL and the classic chat share the UOL hosts.
inline HostRole EntryHostRole(ServerKind k) { return k == ServerKind::Bol ? HostRole::BolEntry : HostRole::UolEntry; }
inline HostRole SendHostRoleOf(ServerKind k) { return k == ServerKind::Bol ? HostRole::BolSend : HostRole::UolSend; }
inline HostRole StreamHostRole(ServerKind k) { return k == ServerKind::Bol ? HostRole::BolStream : HostRole::UolStream; }
inline HostRole CodeHostRole(ServerKind k) { return k == ServerKind::Bol ? HostRole::BolCode : HostRole::UolCode; }
inline HostRole IconHostRole(ServerKind k) { return k == ServerKind::Bol ? HostRole::BolIcon : HostRole::UolIcon; }
inline HostRole WebcamHostRole(ServerKind k) { return k == ServerKind::Bol ? HostRole::BolWebcam : HostRole::UolWebcam; }

}  // namespace zumbio
