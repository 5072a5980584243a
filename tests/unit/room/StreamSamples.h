#pragma once
// Sample streams of the three kinds, written from the markers the parsers
// look for: the page head, the token scripts and one chunk per event.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio::test {

// The answer's status line, headers and page start, before the token script.
inline QString StreamHead() {
  return QStringLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><head></head><body>\r\n");
}

// A token of n letters and digits.
inline QString TokenText(int n, QChar seed = u'A') {
  QString token;
  for (int i = 0; i < n; ++i) token += QChar(i % 3 == 2 ? u'0' + i % 10 : seed.unicode() + i % 26);
  return token;
}

// The token script of a kind, its last entry carrying sendToken.
inline QString TokenScript(ServerKind kind, const QString& sendToken, const QString& lastEnd = QStringLiteral("vvOuWMBIRPLw@@")) {
  const QString a = TokenText(24, u'a'), b = TokenText(24, u'b'), c = TokenText(24, u'c');
  switch (kind) {
    case ServerKind::Uol:
      return QStringLiteral("<script type=\"text/javascript\">parent.setQueryStr( parent.ReturnQry( \"ro=") + sendToken +
             lastEnd + QStringLiteral("\" ) );</script>\r\n");
    case ServerKind::Bol:
      return QStringLiteral("<script>var validstr = new Array('ro=%1@@','ro=%2@@','ro=%3@@','ro=").arg(a, b, c) + sendToken +
             lastEnd + QStringLiteral("');</script>\r\n");
    case ServerKind::Classic:
      return QStringLiteral("<script>var validSTR = new Array(\r\n'ro=%1@@',\r\n'ro=%2@@',\r\n'ro=%3@@',\r\n'ro=").arg(a, b, c) +
             sendToken + lastEnd + QStringLiteral("'\r\n);</script>\r\n");
  }
  return {};
}

// One event as a kind writes it.
struct SampleEvent {
  QString time = QStringLiteral("12:34:56");
  QString colour = QStringLiteral("#fe0000");
  QString sender = QStringLiteral("Ana");
  bool reserved = false;
  QString action = QStringLiteral("fala para");
  QString target = QStringLiteral("Todos");  // empty: no recipient part (entries, exits)
  QString text = QStringLiteral("oi, tudo bem?");
  QString extra;        // what follows the message: icons, sound, MIDI, video markup
  bool meScript = false;  // UOL: the service's "me" script after the event
  QString userList;     // the user-list script written after the event (UOL, BOL) or inside the table
};

inline QString UolChunk(const SampleEvent& e) {
  QString out = QStringLiteral("<div class=\"msg\"><small>") + e.time +
                QStringLiteral("</small> <!-- quem mandou a mensagem --><strong><font color=\"") + e.colour + "\">" + e.sender +
                QStringLiteral("</font></strong> <!-- se for mensagem reservada -->");
  if (e.reserved) out += QStringLiteral("<em><strong>(reservadamente)</strong></em> ");
  out += QStringLiteral("<!-- fala, pergunta, grita, entre outras falas -->") + e.action + QStringLiteral("<!-- que recebe a mensagem -->");
  if (!e.target.isEmpty()) out += QStringLiteral(" <strong>") + e.target + QStringLiteral(":</strong> ");
  out += QStringLiteral("<!-- mensagem em si -->") + e.text + QStringLiteral("<!-- smile -->") + e.extra + QStringLiteral("</div>\r\n");
  if (e.meScript) out += QStringLiteral("<script type=\"text/javascript\">parent.message(\"me\", \"%1\");</script>").arg(e.sender);
  return out + e.userList + QStringLiteral("<script>parent.scl()</script>");
}

inline QString BolChunk(const SampleEvent& e) {
  QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" border=\"0\" width=\"100%\"><tr><td class=\"msg\">") +
                e.userList + QStringLiteral("<small>(") + e.time + QStringLiteral(") </small><b><font color=\"") + e.colour +
                "\">" + e.sender + QStringLiteral("</font></b> ");
  if (e.reserved) out += QStringLiteral("<em>(reservadamente)</em> ");
  out += QStringLiteral("<i>") + e.action + QStringLiteral("</i>");
  if (!e.target.isEmpty())
    out += QStringLiteral(" <b>") + e.target + QStringLiteral(":</b> <script type=\"text/javascript\">\r\ndocument.write(wbr(\"") +
           e.text + QStringLiteral("\",40));\r\n</script>\r\n") + e.extra;
  return out + QStringLiteral("</td></tr></table>\r\n<script>top.scl()</script>");
}

inline QString ClassicChunk(const SampleEvent& e) {
  QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr><td>") + e.userList +
                QStringLiteral("<small>(") + e.time + QStringLiteral(")</small> <b><font color=\"") + e.colour + "\">" + e.sender +
                QStringLiteral("</font></b> ");
  if (e.reserved) out += QStringLiteral("<em>(reservadamente)</em> ");
  out += QStringLiteral("<i>") + e.action + QStringLiteral("</i>");
  if (!e.target.isEmpty()) out += QStringLiteral(" <b>") + e.target + QStringLiteral(":</b> ") + e.text + e.extra;
  return out + QStringLiteral("</td></tr></table>\r\n<script>top.scl()</script>");
}

inline QString ChunkOf(ServerKind kind, const SampleEvent& e) {
  switch (kind) {
    case ServerKind::Bol: return BolChunk(e);
    case ServerKind::Classic: return ClassicChunk(e);
    case ServerKind::Uol: break;
  }
  return UolChunk(e);
}

// The user-list script of a kind for these nicks and ignored nicks.
inline QString UserListScript(ServerKind kind, const QString& nicks, const QString& ignored = {}) {
  const QString open = kind == ServerKind::Uol ? QStringLiteral("<script type=\"text/javascript\">") : QStringLiteral("<script>");
  return open + QStringLiteral("Load_Combo(\"re\", \"") + nicks + QStringLiteral("\", 1);StatusList(1, \"") + ignored +
         QStringLiteral("\");</script>");
}

constexpr ServerKind kAllKinds[] = {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic};

}  // namespace zumbio::test
