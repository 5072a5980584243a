// The listing pages come from the service: each of the room list's readers
// must take any page and give only complete rows. Built three times, once
// per reader (ROOM_LIST_MODE 0 UOL with the built-in engine definitions,
// 1 BOL, 2 classic).
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "datafiles/EngineDefinitions.h"
#include "entry/RoomList.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const EngineDefinitions engine = ParseEngineText({});
  const QString page = FromAnsi(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto mode = static_cast<ServerKind>(ROOM_LIST_MODE);
  const RoomListing listing = ParseRoomList(mode, page, engine);
  if (listing.mode != mode) std::abort();
  if (listing.emptyTheme && !listing.rows.empty()) std::abort();
  for (const RoomRow& row : listing.rows) {
    // The classic rule adds a row for every line with a name that is not
    // blank, with or without its call; the others only complete rows.
    if (mode == ServerKind::Classic ? row.name.trimmed().isEmpty()
                                    : row.name.isEmpty() || row.people.isEmpty() || row.nodeId.isEmpty())
      std::abort();
  }
  return 0;
}
