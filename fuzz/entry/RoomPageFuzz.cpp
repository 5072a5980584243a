// The room page comes from the service: any page gives a nick without quotes
// and a stream port made of digits only (or nothing).
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "entry/EntryPages.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto kind = static_cast<ServerKind>(data[0] % 3);
  const QString page = FromAnsi(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const RoomPage room =
      ParseRoomPage(page, kind, QStringLiteral("batepapo4.uol.com.br"), QStringLiteral("batepapo2.bol.uol.com.br"));
  if (room.serviceNick.contains(u'\'')) std::abort();
  for (QChar c : room.streamPort)
    if (c < u'0' || c > u'9') std::abort();
  if (!room.nickFound && !(room.serviceNick.isEmpty() && room.roomTitle.isEmpty() && room.streamPort.isEmpty()))
    std::abort();
  (void)FindAvatarAddress(page, QStringLiteral(".avatar.uol.com.br"));
  return 0;
}
