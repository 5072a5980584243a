// The room-menu reader on any file content: it must stop cleanly and build a
// tree that holds exactly the entries it read.
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "datafiles/RoomMenuFile.h"

using namespace zumbio;

namespace {
size_t Count(const std::vector<RoomMenuItem>& items) {
  size_t n = items.size();
  for (const RoomMenuItem& i : items) n += Count(i.children);
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = FromAnsi(reinterpret_cast<const char*>(data), qsizetype(size));
  const RoomMenu menu = ParseRoomMenu(text, QStringLiteral("fuzz.zmb"));
  if (Count(menu.items) + Count(menu.hidden.children) != menu.lines.size()) std::abort();
  for (const RoomMenuLine& l : menu.lines) {
    if (l.level < 0 || l.level > 6) std::abort();
    for (QChar c : l.tag)
      if (c < u'0' || c > u'9') std::abort();
  }
  return 0;
}
