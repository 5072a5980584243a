/*
 * Builds the HTML of the body's system notices and the fixed texts put into them: the
 * disconnection text, the re-entry and clearing links that call window.external, the socket error
 * and private-room invitations. InvitationNotice checks the service's invitation arguments before
 * any of them reach the script call.
 */
#include "room/Notice.h"

#include <QRegularExpression>
#include <QStringList>

#include "base/LogLine.h"
#include "body/BodyAddresses.h"
#include "body/SafeHtml.h"
#include "text/MarkupLinks.h"
#include "text/Utilities.h"

namespace zumbio {

QString NoticeHtml(const QString& text) {
  // The logo address is escaped, but text is inserted as it is, so callers pass ready HTML.
  return QStringLiteral("<div class =\"programa\"><div class=\"imagem\"><img src=\"") + EscapeHtml(MakerLogoAddress()) +
         QStringLiteral("\" width=\"128\" height=\"48\" /></div><div class=\"texto\"><br>") + text +
         QStringLiteral("</div></div><div id=\"clear\"></div><br />\r\n");
}

QString DisconnectedNotice() { return QStringLiteral("Desconectado"); }

QString EnterAgainNotice() {
  return QStringLiteral("<a style=\"cursor: Hand\" onclick=\"window.external.EntrarDeNovo\">Entrar de novo</a>");
}

QString SocketErrorLogText() { return QStringLiteral("Impossibilidade de abrir soquete do body."); }

QString SocketErrorBodyHtml() { return QStringLiteral("<h3>") + SocketErrorLogText() + QStringLiteral("</h3>"); }

// 499 entries give false; 500 give true.
bool SizeHintDue(bool suggestClearing, int bodyEntryCount) { return suggestClearing && bodyEntryCount > 499; }

QString SizeHintNotice() {
  return QStringLiteral("<a style=\"cursor: Hand\" onclick=\"window.external.LimpaBody\">Clique aqui para limpar o "
                        "Body</a> e melhorar o desempenho do ") +
         ProgramName();
}

QString InvitationNotice(const QString& invitationArguments) {
  const QStringList parts = CleanText(invitationArguments).split(QStringLiteral("','"));
  // A whole part has to be an http or https address with no whitespace, quotes, angle brackets or
  // backslashes, so nothing in it can close the quoted script arguments.
  static const QRegularExpression web(QStringLiteral(R"(^https?://[^\s"'<>\\]+$)"),
                                      QRegularExpression::CaseInsensitiveOption);
  // Anything other than exactly three parts, or either address failing, is logged with at most 120
  // characters of the text and yields an empty notice.
  if (parts.size() != 3 || !web.match(parts[1]).hasMatch() || !web.match(parts[2]).hasMatch()) {
    LogLine(QStringLiteral("sala"), QStringLiteral("convite de sala privativa ignorado (endereços inválidos): ") +
                                        invitationArguments.left(120));
    return {};
  }
  const QString& accept = parts[1];
  const QString& decline = parts[2];
  // The nick passes SafeHtml and then JsStringEscape; the addresses, already held to the pattern,
  // pass JsStringEscape only.
  return QStringLiteral("<script>generateBPMURLs('") + JsStringEscape(SafeHtml(parts[0])) + QStringLiteral("','") +
         JsStringEscape(accept) + QStringLiteral("','") + JsStringEscape(decline) + QStringLiteral("');</script>");
}

QString ProgramName() {
  static const QString stored = QStringLiteral("\x59E1\x59C6\x59CE\x59D9\x59D2\x59CC");
  // The stored text is decoded again on every call.
  return DecodeScrambled(stored, 0x5A3C);
}

}  // namespace zumbio
