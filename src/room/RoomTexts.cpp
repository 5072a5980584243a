/*
 * Keeps the room's fixed announcement and heading texts scrambled at compile time under one key,
 * and decodes one on each call. Every accessor decodes its own constant on each call and returns
 * the result as a new QString. The download text joins two stored pieces. NowPlayingHeading picks
 * one of three headings by source.
 */
#include "room/RoomTexts.h"

#include "room/StoredText.h"

namespace zumbio {
namespace {

// Both StoreScrambled and Decoded take this key as a template argument, so changing it changes
// only the stored units and not the decoded texts.
constexpr quint16 kKey = 0x2E71;

// Each constant holds one char16_t per character of its literal, without the terminating null,
// because StoreScrambled returns N - 1 units.
constexpr auto kEntry = StoreScrambled<kKey>(u"entrou com o Zumbio 1.12 - bate-papo no desktop.");
constexpr auto kFarewell = StoreScrambled<kKey>(u"saiu da sala pelo Zumbio 1.12. At\u00e9 a pr\u00f3xima!");
constexpr auto kDownload = StoreScrambled<kKey>(u"Zumbio 1.12, o bate-papo no desktop: ");
constexpr auto kDownloadSite = StoreScrambled<kKey>(u"http://www.zumbio.net");
constexpr auto kTime = StoreScrambled<kKey>(u"[Zumbio] Tempo na sala ");
constexpr auto kBlocked = StoreScrambled<kKey>(u"[Zumbio] Usu\u00e1rios bloqueados ");
constexpr auto kNoneBlocked = StoreScrambled<kKey>(u"[Zumbio] Nenhum usu\u00e1rio bloqueado nesta sala.");
constexpr auto kFriends = StoreScrambled<kKey>(u"[Zumbio] Amigos na sala ");
constexpr auto kNoFriends = StoreScrambled<kKey>(u"[Zumbio] Nenhum amigo nesta sala.");
constexpr auto kFloodReply = StoreScrambled<kKey>(u"[Zumbio Anti-Flood] ");
constexpr auto kSpamReply = StoreScrambled<kKey>(u"[Zumbio Anti-Spam] Mensagem bloqueada por conter ");
constexpr auto kIgnore = StoreScrambled<kKey>(u"[Zumbio] Voc\u00ea foi ignorado. Motivo:");
// The label is where the program's own rendering looks for it: after the
// note's entity, at the ninth character.
constexpr auto kQueue = StoreScrambled<kKey>(u"\u266B [ Zumbio - Midis ]");
constexpr auto kListeningOther = StoreScrambled<kKey>(u"[Zumbio] Ouvindo no player do desktop");
constexpr auto kListeningZumbio = StoreScrambled<kKey>(u"[Zumbio] Ouvindo no Zumbio Player");
constexpr auto kListeningPlugin = StoreScrambled<kKey>(u"[Zumbio] Ouvindo agora");

}  // namespace

QString EntryAnnouncement() { return kEntry.Decoded(); }
QString FarewellAnnouncement() { return kFarewell.Decoded(); }
// The two pieces are decoded separately and joined with no separator. The first ends in ": ", so
// the site follows the heading.
QString DownloadAnnouncement() { return kDownload.Decoded() + kDownloadSite.Decoded(); }
QString TimeInRoomHeading() { return kTime.Decoded(); }
QString BlockedUsersHeading() { return kBlocked.Decoded(); }
QString NoBlockedUsers() { return kNoneBlocked.Decoded(); }
QString FriendsInRoomHeading() { return kFriends.Decoded(); }
QString NoFriendsInRoom() { return kNoFriends.Decoded(); }
QString FloodReplyHeading() { return kFloodReply.Decoded(); }
QString SpamReplyHeading() { return kSpamReply.Decoded(); }
QString IgnoreHeading() { return kIgnore.Decoded(); }
QString QueueHeading() { return kQueue.Decoded(); }
// The switch has no default. The plugin case breaks out to the final return, and so does any value
// not listed, which then gets the plugin heading.
QString NowPlayingHeading(NowPlayingSource source) {
  switch (source) {
    case NowPlayingSource::Winamp: return kListeningOther.Decoded();
    case NowPlayingSource::ZumbioPlayer: return kListeningZumbio.Decoded();
    case NowPlayingSource::Plugin: break;
  }
  return kListeningPlugin.Decoded();
}

}  // namespace zumbio
