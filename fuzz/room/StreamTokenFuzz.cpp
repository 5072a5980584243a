// The start of a room's stream: the token script, the refusals and the first
// events, in reads of any size. Any bytes are taken, and the reads never
// change what is found.
#include "StreamFuzz.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::StreamInput in = fuzz::ReadInput(data, size);
  StreamReceiver whole(in.kind);
  const QList<StreamItem> all = whole.Feed(in.bytes);
  StreamReceiver split(in.kind);
  fuzz::CheckSameItems(all, fuzz::FeedAll(split, in.bytes, in.cuts));
  const QString token = ExtractSendToken(in.kind, in.text);
  if (!token.isEmpty() && !token.endsWith(QStringLiteral("&nout=1"))) abort();
  return 0;
}
