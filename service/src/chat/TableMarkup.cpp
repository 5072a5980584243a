/*
 * Implements the parts the table-based kinds share and calls the subclass hooks for the array
 * name, line break, table start, message cell and invitation cell. EventChunk and ListChunk both
 * end with top.scl().
 */
#include "chat/TableMarkup.h"

namespace zumbio::service {

QString TableMarkup::TokenScript(const QByteArray& sendToken, const QByteArray& noToken) const {
  const QString open = QStringLiteral("<script>var %1 = new Array(").arg(ArrayName());
  // "absent" gives an empty array.
  if (noToken == "absent") return open + QStringLiteral(");</script>\r\n");
  const QString br = ArrayLineBreak();
  QString out = open + br;
  // Three random 24-character decoys come first, each followed by a comma and the line break. The
  // real token is the fourth and last entry, with no comma.
  for (int i = 0; i < 3; ++i) out += QStringLiteral("'ro=%1@@',").arg(QString::fromLatin1(RandomAlnum(24))) + br;
  // "short": a last entry too short to be taken for the send token.
  const QByteArray token = noToken == "short" ? sendToken.left(10) : sendToken;
  return out + QStringLiteral("'ro=%1vvOuWMBIRPLw@@'").arg(QString::fromLatin1(token)) + br +
         QStringLiteral(");</script>\r\n");
}

// forSender is ignored: these kinds write the same chunk for the sender and for everyone else.
QString TableMarkup::EventChunk(const ChatEvent& e, bool, const UserList* list) const {
  QString out = TableAndTime(e.time);
  if (e.type == ChatEvent::Type::Invitation) {
    out += InvitationCell(e);
  } else {
    out += QStringLiteral("<b><font color=\"%1\">%2</font></b> ").arg(e.color, e.sender);
    if (e.reserved) out += QStringLiteral("<em>(reservadamente)</em> ");
    out += QStringLiteral("<i>%1</i>").arg(e.action);
    if (e.type == ChatEvent::Type::Message)
      out += QStringLiteral(" <b>%1:</b> ").arg(e.target.isEmpty() ? QStringLiteral("Todos") : e.target) + MessageCell(e);
  }
  out += QStringLiteral("</td></tr></table>\r\n");
  if (list) out += ListScript(*list);
  return out + QStringLiteral("<script>top.scl()</script>\r\n");
}

QString TableMarkup::ListChunk(const UserList& list) const {
  return ListScript(list) + QStringLiteral("<script>top.scl()</script>\r\n");
}

QString TableMarkup::ListScript(const UserList& list) const {
  return QStringLiteral("<script>Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"%2\");</script>")
      .arg(Joined(list.nicks), Joined(list.ignored));
}

}  // namespace zumbio::service
