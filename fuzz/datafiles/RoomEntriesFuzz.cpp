// The favourites and history reader on any file content, with the managers'
// shown form and the history insertion.
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "base/TextFile.h"
#include "datafiles/RoomEntryFile.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QStringList lines = SplitLines(FromAnsi(reinterpret_cast<const char*>(data), qsizetype(size)));
  for (const SavedRoom& e : ParseRoomEntries(lines))
    if (e.server != ServerOfCode(e.serverCode)) std::abort();
  for (const QString& line : lines)
    if (FromManagerLine(ToManagerLine(line)) != line) std::abort();
  if (!lines.isEmpty()) {
    QStringList history = lines.mid(1);
    const int limit = int(size % 7);
    InsertHistoryLine(history, lines.first(), limit);
    if (history.size() > limit && history.size() > lines.size() - 1) std::abort();
  }
  return 0;
}
