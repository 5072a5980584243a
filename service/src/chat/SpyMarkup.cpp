/*
 * Builds the spy stream's pieces for one service kind, switching on kind_ in each method. Head
 * opens the answer, and Greeting, People and Event each return a chunk that ends with Scroll's
 * script. Gostou and Error15 end a visit. The people present are written as a people_list array, a
 * Load_Combo script, or BOL's table rows, and Event gets nicks only on entries and exits.
 */
#include "chat/SpyMarkup.h"

#include "chat/Markup.h"

namespace zumbio::service {
namespace {

// The start of the one-row table that classic and BOL wrap each greeting and event in.
const QString kTable = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr>");
const QString kSenderBlock = QStringLiteral("<!-- se quem enviou a mensagem foi o próprio usuário -->");

}  // namespace

QByteArray SpyMarkup::Head() const { return StreamAnswerHead("<title>Espiar</title>"); }

// UOL calls parent.scl(), while classic and BOL call top.scl().
QString SpyMarkup::Scroll() const {
  return kind_ == Kind::Uol ? QStringLiteral("<script>parent.scl()</script>\r\n") : QStringLiteral("<script>top.scl()</script>\r\n");
}

QString SpyMarkup::PeopleList(const QStringList& nicks) const {
  // Nicks are written escaped: no apostrophe or backslash can end the strings early.
  QString entries;
  // Each nick is quoted and followed by a comma, the last one included. ana and bia give
  // people_list = ['ana','bia',], and no nicks give [].
  for (const QString& nick : nicks) entries += u'\'' + nick + QStringLiteral("',");
  return QStringLiteral("<script type=\"text/javascript\">people_list = [") + entries + QStringLiteral("];</script>");
}

// Nicks are joined by '>', so ana and bia give "ana>bia". StatusList always gets an empty string
// here. typed adds the type attribute to the script tag.
QString SpyMarkup::LoadCombo(const QStringList& nicks, bool typed) const {
  return (typed ? QStringLiteral("<script type=\"text/javascript\">") : QStringLiteral("<script>")) +
         QStringLiteral("Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"\");</script>").arg(nicks.join(u'>'));
}

QString SpyMarkup::Target(const ChatEvent& e) const {
  return e.target.isEmpty() ? QStringLiteral("Todos") : e.target;
}

QString SpyMarkup::Greeting(const QString& time) const {
  const QString text = QStringLiteral("Voc&ecirc; est&aacute; espiando esta sala. Entre e converse!");
  // Classic greets with "UOL" as sender and BOL with "BOL". The switch covers the three kinds, so
  // the empty return is reached only with a value outside them.
  switch (kind_) {
    case Kind::Uol:
      return QStringLiteral("<div class=\"aviso\">") + kSenderBlock +
             QStringLiteral("<small>%1</small> <strong><font color=\"#000000\">UOL</font></strong> %2</div>\r\n").arg(time, text) +
             Scroll();
    case Kind::Classic:
      return kTable + QStringLiteral("<td><small>(%1)</small> <b><font color=\"#000000\">UOL</font></b> %2</td></tr></table><br>\r\n")
                          .arg(time, text) +
             Scroll();
    case Kind::Bol:
      return kTable + QStringLiteral("<td class=\"msg\"><small>(%1)</small> <b><font color=\"#000000\">BOL</font></b> %2</td></tr></table>\r\n")
                          .arg(time, text) +
             Scroll();
  }
  return {};
}

QString SpyMarkup::People(const QStringList& nicks) const {
  // UOL and classic get the people_list array. Only BOL lists nicks as table rows in its
  // esta-na-sala section, and it leaves esta-rolando empty.
  if (kind_ != Kind::Bol) return PeopleList(nicks) + QStringLiteral("\r\n") + Scroll();
  QString rows;
  for (const QString& nick : nicks) rows += QStringLiteral("<tr><td>") + nick + QStringLiteral("</td></tr>");
  return QStringLiteral("<div class=\"lista\">\r\n<div class=\"esta-na-sala\"><h3>Est&atilde;o na sala</h3><table>") + rows +
         QStringLiteral("</table></div>\r\n<div class=\"esta-rolando\"><h3>Est&aacute; rolando</h3></div>\r\n") + Scroll();
}

QString SpyMarkup::Event(const ChatEvent& e, const QStringList* nicks) const {
  // Only messages get a target and text; other events stop after the action.
  const bool message = e.type == ChatEvent::Type::Message;
  QString out;
  switch (kind_) {
    case Kind::Uol:
      out = QStringLiteral("<div class=\"msg\">") + kSenderBlock +
            QStringLiteral("<small>%1</small> <strong><font color=\"%2\">%3</font></strong> ").arg(e.time, e.color, e.sender) +
            e.action;
      if (message) out += QStringLiteral(" <strong>%1:</strong> ").arg(Target(e)) + e.text;
      if (message && !e.icon.isEmpty())
        out += QStringLiteral(" <img src=\"%1/bp/icones/%2\" align=\"absMiddle\">").arg(hosts_.uol, e.icon);
      out += QStringLiteral("<!-- smile --></div>\r\n");
      // On entries and exits UOL refreshes the combo with the typed Load_Combo script.
      if (nicks) out += LoadCombo(*nicks, true);
      return out + Scroll();
    case Kind::Classic:
      out = kTable + QStringLiteral("<td><small>(%1)</small> <b><font color=\"%2\">%3</font></b> <i>%4</i>")
                         .arg(e.time, e.color, e.sender, e.action);
      if (message) out += QStringLiteral(" <b>%1:</b> ").arg(Target(e)) + e.text;
      if (message && !e.icon.isEmpty())
        out += QStringLiteral(" <img src=\"%1/icons/%2\" align=\"absmiddle\">").arg(hosts_.uol, e.icon);
      out += QStringLiteral("</td></tr></table><br>\r\n");
      // Classic rewrites the people_list array instead of the combo.
      if (nicks) out += PeopleList(*nicks);
      return out + Scroll();
    case Kind::Bol: {
      out = kTable + QStringLiteral("<td class=\"msg\"><small>(%1)</small> <b><font color=\"%2\">%3</font></b> <i>%4</i>")
                         .arg(e.time, e.color, e.sender, e.action);
      if (message) {
        QString text = e.text;
        text.replace(u'"', QStringLiteral("&quot;"));  // inside a script string
        // The text goes to the page's wbr function with 35 as its second argument and is written
        // by document.write. BOL icons load from the BOL host.
        out += QStringLiteral(" <b>%1:</b> <script type=\"text/javascript\">\r\ndocument.write(wbr(\"%2\",35));\r\n</script>\r\n")
                   .arg(Target(e), text);
        if (!e.icon.isEmpty()) out += QStringLiteral("<img src=\"%1/icons/%2\" align=\"absmiddle\">").arg(hosts_.bol, e.icon);
      }
      out += QStringLiteral("</td></tr></table>\r\n");
      // BOL refreshes the combo with the untyped script tag.
      if (nicks) out += LoadCombo(*nicks, false);
      return out + Scroll();
    }
  }
  return {};
}

QString SpyMarkup::Gostou() const {
  return QStringLiteral("<div class=\"aviso\"><b>Gostou? Então entre na sala ou escolha outra</b></div>\r\n");
}

QString SpyMarkup::Error15() const {
  // BOL redirects to the BOL host, and UOL and classic to the UOL host. top.location moves the
  // whole window, not just the stream's frame.
  const QString host = kind_ == Kind::Bol ? hosts_.bol : hosts_.uol;
  return QStringLiteral("<script>top.location.href='%1/erro.jhtm?erro=15';</script>\r\n").arg(host);
}

}  // namespace zumbio::service
