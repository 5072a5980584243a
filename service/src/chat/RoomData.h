#pragma once
// The rooms and themes the service offers, read from its data file.
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "chat/Kind.h"

namespace zumbio::service {

// A theme lists its rooms on one page per kind, each under a NodeID of its
// own (the numbers the client's theme menus carry).
struct Theme {
  int number = 0;           // what rooms name it by
  QString name;
  QMap<Kind, int> nodeIds;  // the kinds that list it
  bool subscribers = false; // UOL: rooms opened by subscribers (a table of its own)
};

struct RoomDefinition {
  QString name;
  QList<int> themes;  // the themes that list it (in the kinds it lives in)
  int capacity = 40;
  QMap<Kind, int> nodeIds;  // the kinds the room lives in
  bool hiddenKey = false;    // entry with a hidden key instead of a code picture
  bool lively = false;       // bots chat in it
};

struct RoomData {
  QList<Theme> themes;
  QList<RoomDefinition> rooms;
  // The theme listed under a NodeID in one kind, or null.
  const Theme* ThemeOf(Kind kind, int nodeId) const;
};

// Reads the rooms file; nullopt with a message when it cannot be used.
std::optional<RoomData> LoadRoomData(const QString& path, QString* error);

}  // namespace zumbio::service
