#include "room/RoomTexts.h"

#include "text/Utilities.h"

namespace zumbio {
namespace {

constexpr quint16 kKey = 0x2E71;

QString Decode(const char16_t* stored) { return DecodeScrambled(QString::fromUtf16(stored), kKey); }

}  // namespace

QString EntryAnnouncement() {
  return Decode(u"\u2e0b\u2e02\u2dfc\u2dfe\u2e01\u2dfb\u2e50\u2e0d\u2e01\u2e03\u2e50\u2e01\u2e50\u2e16\u2dfb\u2e03"
                u"\u2e0e\u2e07\u2e01\u2e50\u2e3f\u2e42\u2e3f\u2e3e\u2e50\u2e43\u2e50\u2e0e\u2e0f\u2dfc\u2e0b\u2e43"
                u"\u2e00\u2e0f\u2e00\u2e01\u2e50\u2e02\u2e01\u2e50\u2e0c\u2e0b\u2dfd\u2e05\u2dfc\u2e01\u2e00\u2e42");
}

QString FarewellAnnouncement() {
  return Decode(u"\u2dfd\u2e0f\u2e07\u2dfb\u2e50\u2e0c\u2e0f\u2e50\u2dfd\u2e0f\u2e04\u2e0f\u2e50\u2e00\u2e0b\u2e04"
                u"\u2e01\u2e50\u2e16\u2dfb\u2e03\u2e0e\u2e07\u2e01\u2e50\u2e3f\u2e42\u2e3f\u2e3e\u2e42\u2e50\u2e2f"
                u"\u2dfc\u2d87\u2e50\u2e0f\u2e50\u2e00\u2dfe\u2d7d\u2df8\u2e07\u2e03\u2e0f\u2e4f");
}

}  // namespace zumbio
