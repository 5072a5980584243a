/*
 * Turns a message and the composer's style into the form body the room's send endpoint takes,
 * wraps that body with the referer, cookie and path into a request, and starts a send worker with
 * it. Callers build the body, then the request, then post it.
 */
#include "room/SendRoomMessage.h"

#include "base/HostRoles.h"
#include "net/Workers.h"
#include "text/Converters.h"
#include "text/FormEncoding.h"
#include "text/Markup.h"

namespace zumbio {
namespace {

// The first 12 characters, without splitting a surrogate pair.
QString PrefixPart(const QString& text) {
  qsizetype n = std::min<qsizetype>(text.size(), kPrefixLength);
  // This backs off one unit only when the cut would leave a high surrogate alone. For example,
  // with 13 units and a high surrogate at index 11, n drops from 12 to 11.
  if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate()) --n;
  return text.left(n);
}

}  // namespace

QString SendRoomMessageBody(const RoomMessage& m, const SendStyle& style) {
  QString text = m.text;
  // The converters run in this fixed order, each on the previous output. They apply to every
  // message, automatic ones included, not only user messages.
  if (style.hacker) text = HackerText(text);
  if (style.neto) text = NetoText(text);
  if (style.matrixrose) text = MatrixroseText(text);
  // Prefix, suffix and colour apply only to user messages whose converted text is not empty.
  if (m.userMessage && !text.isEmpty()) {
    const QString prefix = EncodeOpeningCodes(PrefixPart(style.initialText));
    if (!prefix.isEmpty()) text = prefix + u' ' + text;
    const QString suffix = EncodeClosingCodes(PrefixPart(style.finalText));
    if (!suffix.isEmpty()) text = text + u' ' + suffix;
    // The code is skipped only for the defaults 1 and 0. Text colour 4 gives "&#4;4 ", and with
    // back colour 2 it gives "&#4;4,2 ". The colour goes before the prefix.
    if (style.textColour != 1 || style.backColour != 0) {
      const QString colour = style.backColour != 0 ? QStringLiteral("&#4;%1,%2 ").arg(style.textColour).arg(style.backColour)
                                                   : QStringLiteral("&#4;%1 ").arg(style.textColour);
      text = colour + text;
    }
  }
  QString target = m.target == QStringLiteral("Todos") ? QStringLiteral("+") : m.target;
  if (target != QStringLiteral("+")) target = FormEncode(target);
  QString body = m.reserved ? QStringLiteral("&ty=false&") : QString();
  body += QStringLiteral("st=") + m.action + QStringLiteral("&so=") + m.sound + QStringLiteral("&ei=") + m.icon +
          QStringLiteral("&me=") + FormEncodeMessage(text) + QStringLiteral("&pk=&re=") + target;
  // Every remaining blank becomes "+", including blanks in the unencoded action, such as
  // "fala+para", and in the colour code.
  return body.replace(u' ', u'+');
}

RoomSendRequest MakeRoomSendRequest(ServerKind kind, const QString& entryToken, const QString& sendToken,
                                    const QString& streamCookie, const QString& body, int priority) {
  RoomSendRequest r;
  // For example, a kind whose integer value is 0 is sent as service 1.
  r.service = int(kind) + 1;
  // A BOL room's referer is a fixed panel page. Every other kind names the room page with the
  // entry token.
  r.referer = kind == ServerKind::Bol
                  ? QStringLiteral("http://") + Host(HostRole::BolSend) + QStringLiteral("/files/salas/n_user_panel.html")
                  : QStringLiteral("http://") + Host(HostRole::UolSend) + QStringLiteral("/room.html?ro=") + entryToken;
  r.cookie = streamCookie;
  r.path = QStringLiteral("/send.html?ro=") + sendToken;
  r.body = body;
  r.priority = priority;
  return r;
}

// The pointer is not kept; the header states that the worker frees itself.
void PostRoomMessage(const RoomSendRequest& r) { new TZmbSocket(r.service, r.referer, r.cookie, r.path, r.body, r.priority); }

}  // namespace zumbio
