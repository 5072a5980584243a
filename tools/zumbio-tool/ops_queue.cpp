// Batch operation of the room's MIDI queue: the announcement text, before
// its wide characters become entities.
#include "BatchOps.h"
#include "room/MidiQueue.h"

namespace zumbio::tool {
namespace {

QStringList StringList(const QJsonArray& args, int i) {
  if (i >= args.size() || !args[i].isArray()) throw BatchError{QStringLiteral("argument %1 must be a list of texts").arg(i + 1)};
  QStringList out;
  for (const QJsonValue& v : args[i].toArray()) {
    if (!v.isString()) throw BatchError{QStringLiteral("argument %1 must hold only texts").arg(i + 1)};
    out << v.toString();
  }
  return out;
}

// QueueAnnouncement(heading, lines, separator): lines first to last as in the
// queue; a blank separator becomes "»".
const OpRegistrar kOps{
    {"QueueAnnouncement",
     [](const QJsonArray& a) -> QJsonValue { return QueueAnnouncement(ArgString(a, 0), StringList(a, 1), ArgString(a, 2)); }},
};

}  // namespace
}  // namespace zumbio::tool
