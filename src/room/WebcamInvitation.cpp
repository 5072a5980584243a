/*
 * Builds the address and the form body of a webcam invitation for the non-classic server kinds, or
 * returns nothing for the classic chat.
 */
#include "room/WebcamInvitation.h"

#include "base/CodePage.h"
#include "text/FormEncoding.h"

namespace zumbio {

std::optional<WebcamInvitation> BuildWebcamInvitation(ServerKind kind, const QString& entryToken,
                                                      const QString& nick, int server) {
  if (kind == ServerKind::Classic) return std::nullopt;
  const QString host = Host(WebcamHostRole(kind));
  const bool ownPort = host.contains(u':');
  WebcamInvitation invitation;
  invitation.address = QUrl(QStringLiteral("http://i") + QString::number(server) + u'.' + host +
                            (ownPort ? QString() : QStringLiteral(":8080")) + QStringLiteral("/comet-chat/action"));
  // The form is converted by ToAnsi into the posted bytes. sk is "bol" only for the Bol kind and
  // "uol" for every other kind that reaches this line.
  invitation.form = ToAnsi(QStringLiteral("command=WebcamChatInvitationCommand&pa=") + FormEncode(entryToken) +
                           QStringLiteral("&ac=&in=") + FormEncode(nick) + QStringLiteral("&sk=") +
                           (kind == ServerKind::Bol ? QStringLiteral("bol") : QStringLiteral("uol")));
  return invitation;
}

}  // namespace zumbio
