// One event's text through the three parsers: any bytes, with and without the
// user's nick known.
#include "StreamFuzz.h"
#include "room/StreamParser.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::StreamInput in = fuzz::ReadInput(data, size);
  for (ServerKind kind : {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic}) {
    QString known = QStringLiteral("Ana");
    (void)ParseStreamEvent(kind, in.text, known);
    QString unknown;
    const RoomEvent e = ParseStreamEvent(kind, in.text, unknown);
    // A nick is taken only from an event that is not dropped.
    if (!unknown.isEmpty() && (e.kind == RoomEvent::Kind::Dropped || unknown != e.Sender)) abort();
  }
  return 0;
}
