#pragma once
// The messages the program composes for the user in one click (the body
// and user-list menus). All go with the first action of the action list
// ("fala para"), no icon and no sound.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "base/NowPlayingSource.h"
#include "room/SendRoomMessage.h"

namespace zumbio {

// A message of the program's to the target ("Todos" goes as "+").
RoomMessage OneClickMessage(const QString& target, const QString& text, bool reserved, bool userMessage = true);

// "Enviar tagline", "Cantada", "Machista", "Assim disse Onário": a random
// line of the list to the menu's nick, reserved as the "Reservado" box;
// nothing for an empty list.
std::optional<RoomMessage> PhraseMessage(const QString& menuNick, bool reservedBox, const QStringList& phrases);

// "Informar o link para download".
RoomMessage DownloadLinkMessage(const QString& menuNick, bool reservedBox);

// "hh:mm:ss" of a span of seconds; hours go past 24 ("25:00:00").
QString TimeInRoomText(qint64 seconds);
// "Tempo na sala": to everybody, the time since entering.
RoomMessage TimeInRoomMessage(const QDateTime& enteredAt, const QDateTime& now);

// What the user listens to, to everybody: the source's heading + " &#9834; "
// + title + " &#9835;". Nothing for a title that is empty or advertises
// something ("www", ".net", ".com", ".org", "acesse", case as written), nor
// for the title the source had when the room's window was created.
std::optional<RoomMessage> NowPlayingMessage(NowPlayingSource source, const QString& title,
                                             const QString& titleAtCreation);

// "Usuários bloqueados": to everybody, the room's ignore list.
RoomMessage BlockedUsersMessage(const QStringList& ignoredNicks);

// "Amigos na sala": to everybody, the friends present other than the user.
// Not a user message when the friends list is empty.
RoomMessage FriendsInRoomMessage(const QStringList& presentNicks, const QString& serviceNick,
                                 const std::function<bool(const QString&)>& isFriend, bool friendsListEmpty);

}  // namespace zumbio
