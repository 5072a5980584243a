#pragma once
// The room list's listing pages: which page a theme is read from, and the
// three readers that cut the rooms out of it (name, people, NodeID).
//
// The service lists the rooms of a theme on one page per service kind:
//   UOL      GET /bytheme.html?nodeid=THEME          on the UOL entry host
//   BOL      GET /batepapo/bytheme.html?nodeid=THEME  on the BOL entry host
//   classic  GET /bytheme.html?nodeid=THEME          on the UOL entry host
// The UOL reader takes its markers and expressions from the engine
// definitions ("engine.zmb"), so that a change of the UOL pages needs only a
// new file; the BOL and classic readers have fixed rules.
//
// Every expression is matched ignoring case, line by line: a line is the
// longest text an expression can cost, so a page of megabytes of garbage is
// read in a few passes.
#include <QString>
#include <optional>
#include <vector>

#include "base/HostRoles.h"
#include "base/ServerKind.h"

namespace zumbio {

struct EngineDefinitions;

struct RoomRow {
  QString name;
  QString people;
  QString nodeId;
  bool operator==(const RoomRow&) const = default;
};

struct RoomListing {
  ServerKind mode = ServerKind::Uol;  // the reader's own kind
  std::vector<RoomRow> rows;
  bool subscribersTheme = false;      // UOL: the page carries the subscribers' marker
  bool emptyTheme = false;            // UOL: no row and the service says the theme has no room
};

// The listing mode a theme menu's kind chooses: "uol" UOL, "bol" BOL, "old"
// the classic UOL chat; nothing for any other kind (a submenu parent).
std::optional<ServerKind> ThemeModeOfKind(const QString& kind);

// Where the listing of a theme is fetched: the host role and the path.
struct RoomListRequest {
  HostRole host;
  QString path;
};
RoomListRequest ListingRequest(ServerKind mode, const QString& themeNodeId);

RoomListing ParseUolRoomList(const QString& page, const EngineDefinitions& engine);
RoomListing ParseBolRoomList(const QString& page);
RoomListing ParseClassicRoomList(const QString& page);
// The reader of the mode (the engine matters only for UOL).
RoomListing ParseRoomList(ServerKind mode, const QString& page, const EngineDefinitions& engine);

// The header above the list: "UOL - " or "BOL - " and the theme's menu
// caption without its "&" marks.
QString ListingHeader(ServerKind mode, const QString& themeCaption);

// "carregando salas UOL..." and its BOL and classic forms.
QString LoadingLogText(ServerKind mode);

// The log lines that close a reading: "Salas" "Listagem completa." and, for
// a UOL theme without rooms, "assinantes" "Nenhuma sala criada neste tema.".
void LogListing(const RoomListing& listing);

}  // namespace zumbio
