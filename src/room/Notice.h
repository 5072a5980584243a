#pragma once
// System notices of a room's body (class "programa", with the maker's logo)
// and the program's own texts written into them. Notices do not count as
// entries of the body.
#include <QString>

namespace zumbio {

// The notice box around an HTML text of the program's own. Nicks and other
// texts from the service go into it through EscapeHtml (SafeHtml.h).
QString NoticeHtml(const QString& text);

// "Desconectado": the stream ended while the window stays open.
QString DisconnectedNotice();
// Under it, the way back in: the connector's entry for the same room, kind
// and nick (window.external.EntrarDeNovo).
QString EnterAgainNotice();

// The stream socket failed: the log line (tag "sala") and the text written
// into the body (with auto-scroll, not as a notice).
QString SocketErrorLogText();
QString SocketErrorBodyHtml();

// Every 10 minutes the window checks whether to suggest clearing the body:
// when "Sugerir limpar Body" is checked and more than 499 entries were
// appended since creation or the last clearing.
bool SizeHintDue(bool suggestClearing, int bodyEntryCount);
// The hint, whose link clears the body (window.external.LimpaBody).
QString SizeHintNotice();

// A private-room invitation of the service: the notice text that runs the
// head's invitation script with the inviter's nick and the accept and
// decline addresses. The service's argument text is "nick','accept','decline";
// the nick goes in its safe form and the addresses only when they are http
// or https. Empty when the text is not such an invitation.
QString InvitationNotice(const QString& invitationArguments);

// The program's name, as the size hint and the away auto-reply write it
// (kept scrambled in the program).
QString ProgramName();

}  // namespace zumbio
