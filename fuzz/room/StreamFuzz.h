#pragma once
// Shared by the stream fuzz targets: the input's first byte picks the kind
// and the cut points of the reads; the rest is the stream as 1252 bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "room/StreamReceiver.h"

namespace zumbio::fuzz {

struct StreamInput {
  ServerKind kind = ServerKind::Uol;
  QByteArray bytes;
  QString text;  // the bytes as the program reads them
  QList<qsizetype> cuts;  // ascending positions where one read ends and the next begins
};

inline StreamInput ReadInput(const uint8_t* data, size_t size) {
  StreamInput in;
  if (size == 0) return in;
  in.kind = static_cast<ServerKind>((data[0] & 0x7F) % 3);
  in.bytes = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  in.text = FromAnsi(in.bytes);
  // Reads of 1 to 64 characters, their lengths drawn from the stream's own bytes.
  unsigned seed = data[0];
  for (qsizetype at = 0; at < in.text.size();) {
    seed = seed * 1103515245u + 12345u;
    at += 1 + (seed >> 16) % (data[0] & 0x80 ? 4 : 64);
    if (at < in.text.size()) in.cuts << at;
  }
  return in;
}

inline QList<StreamItem> FeedAll(StreamReceiver& receiver, const QByteArray& bytes, const QList<qsizetype>& cuts) {
  QList<StreamItem> items;
  qsizetype from = 0;
  for (qsizetype cut : cuts) {
    items += receiver.Feed(bytes.mid(from, cut - from));
    from = cut;
  }
  items += receiver.Feed(bytes.mid(from));
  return items;
}

inline bool HasRefusal(const QList<StreamItem>& items) {
  for (const StreamItem& item : items)
    if (item.type == StreamItem::Type::Refused) return true;
  return false;
}

// Whatever the reads, the same items come out (a refusal may come earlier
// when its text arrives in an earlier read, so those runs are not compared).
inline void CheckSameItems(const QList<StreamItem>& whole, const QList<StreamItem>& split) {
  if (HasRefusal(whole) || HasRefusal(split)) return;
  if (whole.size() != split.size()) abort();
  for (qsizetype i = 0; i < whole.size(); ++i) {
    if (whole[i].type != split[i].type || whole[i].sendToken != split[i].sendToken || whole[i].chunk != split[i].chunk ||
        whole[i].userList != split[i].userList)
      abort();
  }
}

}  // namespace zumbio::fuzz
