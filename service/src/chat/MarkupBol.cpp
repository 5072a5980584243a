// The BOL stream: one table per event, the message written by a "wbr"
// script, "top.scl()" closing every event.
#include "chat/Markup.h"

namespace zumbio::service {
namespace {

QString Escaped(QString text) { return text.replace(QLatin1Char('"'), QLatin1String("&quot;")); }

class BolMarkup : public Markup {
 public:
  using Markup::Markup;

  QString TokenScript(const QByteArray& sendToken, const QByteArray& noToken) const override {
    if (noToken == "absent") return QStringLiteral("<script>var validstr = new Array();</script>\r\n");
    const QByteArray token = noToken == "short" ? sendToken.left(40) : sendToken;
    QString out = QStringLiteral("<script>var validstr = new Array(");
    for (int i = 0; i < 3; ++i) out += QStringLiteral("'ro=%1@@',").arg(QString::fromLatin1(RandomAlnum(24)));
    return out + QStringLiteral("'ro=%1vvOuWMBIRPLw@@');</script>\r\n").arg(QString::fromLatin1(token));
  }

  QString EventChunk(const ChatEvent& e, bool, const UserList* list) const override {
    QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" border=\"0\" width=\"100%\"><tr><td class=\"msg\">"
                                 "<small>(%1) </small>")
                      .arg(e.time);
    if (e.type == ChatEvent::Type::Invitation) {
      out += QStringLiteral("<script>generateBPMURLs('%1');</script>").arg(e.invitation);
    } else {
      out += QStringLiteral("<b><font color=\"%1\">%2</font></b> ").arg(e.color, e.sender);
      if (e.reserved) out += QStringLiteral("<em>(reservadamente)</em> ");
      out += QStringLiteral("<i>%1</i>").arg(e.action);
      if (e.type == ChatEvent::Type::Message) {
        out += QStringLiteral(" <b>%1:</b> ").arg(e.target.isEmpty() ? QStringLiteral("Todos") : e.target);
        out += QStringLiteral("<script type=\"text/javascript\">\r\ndocument.write(wbr(\"%1\",40));\r\n</script>\r\n")
                   .arg(Escaped(e.text));
        if (!e.icon.isEmpty()) out += QStringLiteral("<img src=\"%1/icons/%2\" align=\"absmiddle\">").arg(hosts_.bol, e.icon);
        if (!e.sound.isEmpty()) out += QStringLiteral("<script>top.playSound('%1');</script>").arg(e.sound);
        if (!e.midi.isEmpty())
          out += QStringLiteral("<script>document.write('<embed width=\"50\" height=\"28\" controls=\"smallconsole\" "
                                "autostart=\"true\" src=\"%1\">')</script>")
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

std::unique_ptr<Markup> MakeBolMarkup(const Hosts& hosts) { return std::make_unique<BolMarkup>(hosts); }

}  // namespace zumbio::service
