/*
 * Builds the RoomMessage values behind the one-click menu entries, and every builder ends in
 * OneClickMessage, which fixes the target mapping and the action. The phrase and now-playing
 * builders return nothing when there is nothing to say, and the others always yield a message. The
 * blocked and friends lists are joined by NickList, which entity-encodes each nick before joining.
 */
#include "room/OneClickMessages.h"

#include <QRandomGenerator>

#include "room/RoomTexts.h"
#include "room/SendTables.h"
#include "text/Entities.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// Nicks as references, each followed by "  /  ", the last separator's "/"
// and the blank after it taken off (so the text ends in three blanks).
QString NickList(const QStringList& nicks) {
  QString out;
  for (const QString& nick : nicks) out += EncodeWideCharEntities(nick, true, true) + QStringLiteral("  /  ");
  // The guard keeps an empty list from giving a negative index, and an empty list yields an empty
  // text.
  if (!out.isEmpty()) out.remove(out.size() - 3, 2);
  return out;
}

}  // namespace

RoomMessage OneClickMessage(const QString& target, const QString& text, bool reserved, bool userMessage) {
  RoomMessage m;
  m.target = target == QStringLiteral("Todos") ? QStringLiteral("+") : target;
  m.text = text;
  m.reserved = reserved;
  m.userMessage = userMessage;
  // first() needs a non-empty ActionList().
  m.action = ActionList().first();
  return m;
}

std::optional<RoomMessage> PhraseMessage(const QString& menuNick, bool reservedBox, const QStringList& phrases) {
  if (phrases.isEmpty()) return std::nullopt;
  // bounded(n) gives 0 to n-1, and the empty check above keeps n at 1 or more.
  const QString& line = phrases[QRandomGenerator::global()->bounded(int(phrases.size()))];
  return OneClickMessage(menuNick, line, reservedBox);
}

RoomMessage DownloadLinkMessage(const QString& menuNick, bool reservedBox) {
  return OneClickMessage(menuNick, DownloadAnnouncement(), reservedBox);
}

QString TimeInRoomText(qint64 seconds) {
  // A now earlier than enteredAt gives "00:00:00". For example, 3725 gives 3725/3600=1,
  // 3725/60%60=2 and 3725%60=5, so "01:02:05". rightJustified does not cut, so 360000 gives
  // "100:00:00".
  seconds = std::max<qint64>(0, seconds);
  const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
  return two(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' + two(seconds % 60);
}

RoomMessage TimeInRoomMessage(const QDateTime& enteredAt, const QDateTime& now) {
  return OneClickMessage(QStringLiteral("+"),
                         TimeInRoomHeading() + QStringLiteral("- ") + TimeInRoomText(enteredAt.secsTo(now)), false);
}

std::optional<RoomMessage> NowPlayingMessage(NowPlayingSource source, const QString& title,
                                             const QString& titleAtCreation) {
  const QString shown = TagForRelay(title);
  // The comparison uses the tagged title, so titleAtCreation matches only if it is in that same
  // form.
  if (shown.isEmpty() || shown == titleAtCreation) return std::nullopt;
  return OneClickMessage(QStringLiteral("+"),
                         NowPlayingHeading(source) + QStringLiteral(" &#9834; ") + shown + QStringLiteral(" &#9835;"),
                         false);
}

RoomMessage BlockedUsersMessage(const QStringList& ignoredNicks) {
  const QString text = ignoredNicks.isEmpty() ? NoBlockedUsers()
                                              : BlockedUsersHeading() + QStringLiteral("- ") + NickList(ignoredNicks);
  return OneClickMessage(QStringLiteral("+"), text, false);
}

RoomMessage FriendsInRoomMessage(const QStringList& presentNicks, const QString& serviceNick,
                                 const std::function<bool(const QString&)>& isFriend, bool friendsListEmpty) {
  QStringList friends;
  for (const QString& nick : presentNicks)
    if (nick != serviceNick && nick != QStringLiteral("Todos") && isFriend && isFriend(nick)) friends << nick;
  const QString text = friends.isEmpty() ? NoFriendsInRoom()
                                         : FriendsInRoomHeading() + QStringLiteral("- ") + NickList(friends);
  // This is the only builder that can pass false for userMessage.
  return OneClickMessage(QStringLiteral("+"), text, false, !friendsListEmpty);
}

}  // namespace zumbio
