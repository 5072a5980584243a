/*
 * Reads the JSON rooms file into RoomData and checks it as it goes, so a bad file is refused as a
 * whole instead of loaded in part. Themes are read first, then rooms, from the "themes" and
 * "rooms" arrays. Every failure returns nullopt and writes a message through error, so error must
 * not be null. ThemeOf then finds a loaded theme by kind and NodeID.
 */
#include "chat/RoomData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace zumbio::service {

std::optional<RoomData> LoadRoomData(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read the rooms file ") + path;
    return std::nullopt;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (!doc.isObject()) {
    *error = QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString());
    return std::nullopt;
  }
  RoomData data;
  // Theme NodeIDs are keyed by whether the kind is BOL. A UOL theme and a classic theme may not
  // share a number, but a BOL theme may reuse one of theirs.
  QSet<QPair<bool, int>> themeIds;  // (BOL port, NodeID): UOL and classic share a port
  for (const QJsonValue& value : doc.object()["themes"].toArray()) {
    Theme theme{value["number"].toInt(), value["name"].toString(), {}, value["subscribers"].toBool()};
    for (Kind kind : {Kind::Uol, Kind::Bol, Kind::Classic}) {
      const int id = value[QLatin1String(KindName(kind))].toInt(0);
      // A missing, non-numeric, zero or negative entry means the theme is not listed in that kind.
      if (id <= 0) continue;
      const QPair<bool, int> key(kind == Kind::Bol, id);
      if (themeIds.contains(key)) {
        *error = QStringLiteral("%1: theme NodeID %2 is used twice").arg(path).arg(id);
        return std::nullopt;
      }
      themeIds.insert(key);
      theme.nodeIds.insert(kind, id);
    }
    data.themes.append(theme);
  }
  QSet<int> seen;
  for (const QJsonValue& value : doc.object()["rooms"].toArray()) {
    RoomDefinition room;
    room.name = value["name"].toString();
    // A "themes" array wins over a single numeric "theme". A room with neither lists no theme.
    if (value["themes"].isArray()) {
      for (const QJsonValue& theme : value["themes"].toArray()) room.themes.append(theme.toInt());
    } else if (value["theme"].isDouble()) {
      room.themes.append(value["theme"].toInt());
    }
    // A missing capacity means 40, and any value is clamped to 1..10000: 0 becomes 1 and 20000
    // becomes 10000.
    room.capacity = qBound(1, value["capacity"].toInt(40), 10000);
    room.hiddenKey = value["entry"].toString() == QLatin1String("key");
    room.lively = value["lively"].toBool();
    // Unlike theme NodeIDs, room NodeIDs share one set across all three kinds, BOL included.
    for (Kind kind : {Kind::Uol, Kind::Bol, Kind::Classic}) {
      const int id = value[QLatin1String(KindName(kind))].toInt(0);
      if (id <= 0) continue;
      // UOL and classic share the entry host, so a NodeID names one room of one kind.
      if (seen.contains(id)) {
        *error = QStringLiteral("%1: NodeID %2 is used twice").arg(path).arg(id);
        return std::nullopt;
      }
      seen.insert(id);
      room.nodeIds.insert(kind, id);
    }
    // A room needs a name and at least one kind with a positive NodeID.
    if (room.name.isEmpty() || room.nodeIds.isEmpty()) {
      *error = QStringLiteral("%1: every room needs a name and a NodeID").arg(path);
      return std::nullopt;
    }
    data.rooms.append(room);
  }
  return data;
}

// Returns a pointer into themes, valid while that list is not changed. A theme missing from the
// kind reads as -1, so it never matches a positive NodeID.
const Theme* RoomData::ThemeOf(Kind kind, int nodeId) const {
  for (const Theme& theme : themes)
    if (theme.nodeIds.value(kind, -1) == nodeId) return &theme;
  return nullptr;
}

}  // namespace zumbio::service
