#pragma once
// The service's ignore commands and the notices the room writes about the
// people it ignores. Nicks and words go into notices as text (escaped), so a
// nick holding markup cannot change the body; a nick shows as in the user list
// (its basic entities decoded).
#include <QString>
#include <QStringList>

#include "base/ServerKind.h"
#include "room/SendRoomMessage.h"

namespace zumbio {

// "st=IGNORAR+participante&pk=&re=" + the nick in the form encoding, or
// "st=RECEBER+mensagens+de&pk=&re=" + the nick to receive it again.
QString ServiceIgnoreBody(const QString& nick, bool ignore);

// An ignore command goes like a message (same worker, Referer, cookie and
// send path); classic rooms use the UOL service number, the same send host.
RoomSendRequest ServiceIgnoreRequest(ServerKind kind, const QString& entryToken, const QString& sendToken,
                                     const QString& streamCookie, const QString& body, int priority);
// What the ignore list's editor sends for a nick taken off the list: receive
// it again, with "Thread" priority 0 whatever the room's setting.
RoomSendRequest ReceiveAgainRequest(ServerKind kind, const QString& entryToken, const QString& sendToken,
                                    const QString& streamCookie, const QString& nick);

// The notices, in the program's words.
QString AlreadyIgnoringNotice(const QStringList& nicks);  // first participant text
QString FloodIgnoredNotice(const QString& nick);
QString SpamIgnoredNotice(const QString& nick, const QString& word);
QString IgnoringNotice(const QString& nick);
QString NotIgnoringNotice(const QString& nick);
QString BlackListedNotice(const QString& nick);
QString FriendAddedNotice(const QString& nick);
QString FriendsOnlyNotice(bool on);
// The message box for ignoring oneself.
QString CannotIgnoreSelfText();

// Nick lists of the room (IgnoredNicks, UnignoredNicks): letter case ignored.
bool ListHolds(const QStringList& list, const QString& nick);
void AddToList(QStringList& list, const QString& nick);       // when missing
void RemoveFromList(QStringList& list, const QString& nick);  // every occurrence

}  // namespace zumbio
