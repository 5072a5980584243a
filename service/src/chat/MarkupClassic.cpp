// The classic UOL stream: one table per event with the message in its cell,
// "top.scl()" closing every event; the token list spans lines.
#include "chat/Markup.h"

namespace zumbio::service {
namespace {

class ClassicMarkup : public Markup {
 public:
  using Markup::Markup;

  QString TokenScript(const QByteArray& sendToken, const QByteArray& noToken) const override {
    if (noToken == "absent") return QStringLiteral("<script>var validSTR = new Array();</script>\r\n");
    const QByteArray token = noToken == "short" ? sendToken.left(10) : sendToken;
    QString out = QStringLiteral("<script>var validSTR = new Array(\r\n");
    for (int i = 0; i < 3; ++i) out += QStringLiteral("'ro=%1@@',\r\n").arg(QString::fromLatin1(RandomAlnum(24)));
    return out + QStringLiteral("'ro=%1vvOuWMBIRPLw@@'\r\n);</script>\r\n").arg(QString::fromLatin1(token));
  }

  QString EventChunk(const ChatEvent& e, bool, const UserList* list) const override {
    QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr><td>"
                                 "<small>(%1)</small> ")
                      .arg(e.time);
    if (e.type != ChatEvent::Type::Invitation) {
      out += QStringLiteral("<b><font color=\"%1\">%2</font></b> ").arg(e.color, e.sender);
      if (e.reserved) out += QStringLiteral("<em>(reservadamente)</em> ");
      out += QStringLiteral("<i>%1</i>").arg(e.action);
      if (e.type == ChatEvent::Type::Message) {
        out += QStringLiteral(" <b>%1:</b> ").arg(e.target.isEmpty() ? QStringLiteral("Todos") : e.target) + e.text;
        if (!e.icon.isEmpty()) out += QStringLiteral(" <img src=\"%1/icons/%2\" align=\"absmiddle\">").arg(hosts_.uol, e.icon);
        if (!e.sound.isEmpty()) out += QStringLiteral("<script>top.playSound('%1');</script>").arg(e.sound);
        if (!e.midi.isEmpty())
          out += QStringLiteral("<script>document.write('<embed width=50 height=28 controls=smallconsole autostart=true "
                                "src=\"%1\">')</script>")
                     .arg(e.midi);
        out += VideoObject(e);
      }
    }
    out += QStringLiteral("</td></tr></table>\r\n");
    if (list) out += ListScript(*list);
    return out + QStringLiteral("<script>top.scl()</script>\r\n");
  }

  QString ListChunk(const UserList& list) const override {
    return ListScript(list) + QStringLiteral("<script>top.scl()</script>\r\n");
  }

  QString ListScript(const UserList& list) const override {
    return QStringLiteral("<script>Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"%2\");</script>")
        .arg(Joined(list.nicks), Joined(list.ignored));
  }
};

}  // namespace

std::unique_ptr<Markup> MakeClassicMarkup(const Hosts& hosts) { return std::make_unique<ClassicMarkup>(hosts); }

}  // namespace zumbio::service
