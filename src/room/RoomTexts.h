#pragma once
// The room's fixed announcement texts, kept scrambled in the program and
// decoded when used.
#include <QString>

#include "base/NowPlayingSource.h"

namespace zumbio {

// Sent to everybody once the room is joined (before the connector's entry phrase).
QString EntryAnnouncement();
// Sent to everybody when the user leaves with "Sair".
QString FarewellAnnouncement();
// "Informar o link para download": the program and where to get it.
QString DownloadAnnouncement();
// The headings and fixed texts of the status messages "Tempo na sala",
// "Usuários bloqueados" and "Amigos na sala".
QString TimeInRoomHeading();
QString BlockedUsersHeading();
QString NoBlockedUsers();
QString FriendsInRoomHeading();
QString NoFriendsInRoom();
// The headings of the automatic replies to a flooder and a spammer, and of the
// reason sent to a nick the user ignores.
QString FloodReplyHeading();
QString SpamReplyHeading();
QString IgnoreHeading();
// The heading that starts every MIDI-queue announcement (the room's
// rendering knows it by its "[ Zumbio - Midis ]").
QString QueueHeading();
// The heading of a now-playing announcement, one per source.
QString NowPlayingHeading(NowPlayingSource source);

}  // namespace zumbio
