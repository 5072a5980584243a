#include "room/RoomTexts.h"

#include <array>

#include "text/Utilities.h"

namespace zumbio {
namespace {

constexpr quint16 kKey = 0x2E71;

// The stored form of a text (DecodeScrambled is its own inverse), made when
// the program is compiled: only the scrambled units are in the program.
template <size_t N>
struct Stored {
  std::array<char16_t, N - 1> units{};
};

template <size_t N>
constexpr Stored<N> Scramble(const char16_t (&text)[N]) {
  Stored<N> out;
  for (size_t i = 0; i + 1 < N; ++i) out.units[i] = char16_t(kKey - text[i] - 1);
  return out;
}

template <size_t N>
QString Decoded(const Stored<N>& stored) {
  return DecodeScrambled(QString::fromUtf16(stored.units.data(), qsizetype(stored.units.size())), kKey);
}

constexpr auto kEntry = Scramble(u"entrou com o Zumbio 1.12 - bate-papo no desktop.");
constexpr auto kFarewell = Scramble(u"saiu da sala pelo Zumbio 1.12. At\u00e9 a pr\u00f3xima!");
constexpr auto kDownload = Scramble(u"Zumbio 1.12, o bate-papo no desktop: ");
constexpr auto kDownloadSite = Scramble(u"http://www.zumbio.net");
constexpr auto kTime = Scramble(u"[Zumbio] Tempo na sala ");
constexpr auto kBlocked = Scramble(u"[Zumbio] Usu\u00e1rios bloqueados ");
constexpr auto kNoneBlocked = Scramble(u"[Zumbio] Nenhum usu\u00e1rio bloqueado nesta sala.");
constexpr auto kFriends = Scramble(u"[Zumbio] Amigos na sala ");
constexpr auto kNoFriends = Scramble(u"[Zumbio] Nenhum amigo nesta sala.");

}  // namespace

QString EntryAnnouncement() { return Decoded(kEntry); }
QString FarewellAnnouncement() { return Decoded(kFarewell); }
QString DownloadAnnouncement() { return Decoded(kDownload) + Decoded(kDownloadSite); }
QString TimeInRoomHeading() { return Decoded(kTime); }
QString BlockedUsersHeading() { return Decoded(kBlocked); }
QString NoBlockedUsers() { return Decoded(kNoneBlocked); }
QString FriendsInRoomHeading() { return Decoded(kFriends); }
QString NoFriendsInRoom() { return Decoded(kNoFriends); }

}  // namespace zumbio
