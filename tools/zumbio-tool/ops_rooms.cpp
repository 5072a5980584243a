// Batch operations of the room list: a listing page read as the room list
// reads it.
#include <QFile>

#include "BatchOps.h"
#include "datafiles/EngineDefinitions.h"
#include "entry/RoomList.h"

namespace zumbio::tool {
namespace {

// The definitions the UOL room list works with: "engine.zmb" of the user data
// folder when it is there, else the built-in copy the program would install.
EngineDefinitions EngineInForce() {
  QFile file(EngineFilePath());
  if (!file.open(QIODevice::ReadOnly)) return ParseEngineText({});
  return DecodeEngineFile(file.readAll(), EngineFileKey());
}

const OpRegistrar kRoomOps{
    // ParseRoomList(mode, page) -> [[name, people, nodeid], ...]; mode 0 UOL
    // (engine definitions in force), 1 BOL, 2 classic.
    {"ParseRoomList",
     [](const QJsonArray& args) -> QJsonValue {
       const int mode = ArgInt(args, 0);
       if (mode < 0 || mode > 2) throw BatchError{QStringLiteral("mode must be 0 (UOL), 1 (BOL) or 2 (classic)")};
       const RoomListing listing = ParseRoomList(static_cast<ServerKind>(mode), ArgString(args, 1),
                                                 mode == 0 ? EngineInForce() : EngineDefinitions());
       QJsonArray rows;
       for (const RoomRow& row : listing.rows) rows.append(QJsonArray{row.name, row.people, row.nodeId});
       return rows;
     }},
};

}  // namespace
}  // namespace zumbio::tool
