/*
 * Walks one entry into the local chat service as a client would. It fetches the entry page, posts
 * the nick with the key's code and takes the room token after "ro=". It then posts that token to
 * the room page and reads the service nick and stream port from it. Any missing piece returns
 * nullopt.
 */
#pragma once
// The room values of an entry into the local chat service, walked with the
// service tests' visitor up to the room page (the stream is the room's own).
#include <QRegularExpression>

#include "base/CodePage.h"
#include "common/ChatVisitor.h"
#include "room/RoomOpening.h"

namespace zumbio::test {

inline std::optional<RoomOpening> EnterUpToRoomPage(LocalChatService& service, int kind, int nodeId,
                                                   const QString& nick) {
  ChatVisitor visitor(service, kind, nodeId);
  if (!visitor.FetchEntryPage()) return std::nullopt;
  const QString answer = FromAnsi(visitor.PostEntry(nick, visitor.CodeOfKey()));
  if (!answer.contains("ro=")) return std::nullopt;
  QString token = answer.mid(answer.indexOf("ro=") + 3);
  // The token ends before ".sub", with line breaks and quotes removed; when ".sub" is absent,
  // left(-1) keeps the whole rest.
  token = token.left(token.indexOf(".sub")).remove("\r\n").remove('\'');
  const QString page = FromAnsi(RawPost(visitor.EntryPort(), "/room.html?t=12345", "ro=" + token.toLatin1()).body);
  const auto name = QRegularExpression("var name = '(.{3,50})';").match(page);
  const auto port = QRegularExpression(R"(127\.0\.0\.1:([\d]+)/listen\.html\?)").match(page);
  if (!name.hasMatch() || !port.hasMatch()) return std::nullopt;
  RoomOpening opening;
  opening.kind = ServerKindFromInt(kind);
  opening.serviceNick = name.captured(1);
  opening.typedNick = nick;
  opening.nickLabel = nick;
  opening.entryToken = token;
  opening.nodeId = QString::number(nodeId);
  opening.caption = Between(page, "<title>", "</title>");
  opening.streamHost = "127.0.0.1";
  opening.streamPort = quint16(port.captured(1).toInt());
  opening.roomCookie = " bpsess=1";
  opening.roomTick = "12345";
  return opening;
}

}  // namespace zumbio::test
