#pragma once
// The rooms and themes the service offers, read from its data file.
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "chat/Kind.h"

namespace zumbio::service {

struct Theme {
  int number = 0;
  QString name;
};

struct RoomSpec {
  QString name;
  int theme = 0;
  int capacity = 40;
  QMap<Kind, int> nodeIds;  // the kinds the room lives in
  bool hiddenKey = false;    // entry with a hidden key instead of a code picture
  bool lively = false;       // bots chat in it
};

struct RoomData {
  QList<Theme> themes;
  QList<RoomSpec> rooms;
};

// Reads the rooms file; nullopt with a message when it cannot be used.
std::optional<RoomData> LoadRoomData(const QString& path, QString* error);

}  // namespace zumbio::service
