// A joined room's stream cut into events: any bytes, any reads, the same
// chunks, each ending with the end-of-event script.
#include "StreamFuzz.h"

using namespace zumbio;

namespace {

// Builds a receiver of the given kind and feeds it that kind's join script, so the fuzzed bytes
// arrive only after the room is joined.
StreamReceiver Joined(ServerKind kind) {
  const QString token = QString(320, u'T');
  const QString scripts[] = {
      QStringLiteral("parent.setQueryStr( parent.ReturnQry( \"ro=") + token + QStringLiteral("vvOuWMBIRPLw@@\" ) );"),
      QStringLiteral("var validstr = new Array('ro=aaaaaaaaaaaaaaaaaaaaaa@@','ro=bbbbbbbbbbbbbbbbbbbbbbb@@','ro=cccccccccccccccccccccc@@','ro=") +
          token + QStringLiteral("vvOuWMBIRPLw@@');"),
      QStringLiteral("var validSTR = new Array(\r\n'ro=aaaaaaaaaaaaaaaaaaaaaa@@',\r\n'ro=bbbbbbbbbbbbbbbbbbbbbb@@',\r\n"
                     "'ro=cccccccccccccccccccccc@@',\r\n'ro=") +
          token + QStringLiteral("vvOuWMBIRPLw@@'\r\n);")};
  StreamReceiver receiver(kind);
  // The scripts are indexed by kind, so the three entries must stay in ServerKind order; ReadInput
  // keeps the kind between 0 and 2.
  receiver.Feed(ToAnsi(scripts[int(kind)]));
  if (!receiver.Joined()) abort();
  return receiver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::StreamInput in = fuzz::ReadInput(data, size);
  // Two receivers joined the same way: one takes all the bytes in one read, the other the same
  // bytes split at in.cuts.
  StreamReceiver whole = Joined(in.kind);
  const QList<StreamItem> all = whole.Feed(in.bytes);
  StreamReceiver split = Joined(in.kind);
  fuzz::CheckSameItems(all, fuzz::FeedAll(split, in.bytes, in.cuts));
  const QString end = EndOfEventScript(in.kind);
  // Every item from the single read must be an event whose chunk ends with this kind's
  // end-of-event script; any other item type stops the run.
  for (const StreamItem& item : all)
    if (item.type != StreamItem::Type::Event || !item.chunk.endsWith(end)) abort();
  return 0;
}
