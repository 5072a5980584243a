// The UOL stream: one div per event with the service's comments around each
// part, "parent.scl()" closing every event.
#include "chat/Markup.h"

namespace zumbio::service {
namespace {

// The UOL kind's stream markup. It sits in an unnamed namespace, so MakeUolMarkup is the only way
// to build one, and it keeps the Markup constructor and its hosts_.
class UolMarkup : public Markup {
 public:
  using Markup::Markup;

  // noToken picks the shape of the query-string script. "absent" clears it, and "short" keeps only
  // the first 40 bytes of sendToken, so a 60-byte token becomes 40. Any other value writes the
  // whole token between the fixed prefix and suffix.
  QString TokenScript(const QByteArray& sendToken, const QByteArray& noToken) const override {
    if (noToken == "absent") return QStringLiteral("<script type=\"text/javascript\">parent.setQueryStr(\"\");</script>\r\n");
    const QByteArray token = noToken == "short" ? sendToken.left(40) : sendToken;
    return QStringLiteral("<script type=\"text/javascript\">parent.setQueryStr( parent.ReturnQry( \"ro=%1vvOuWMBIRPLw@@\" ) );</script>\r\n")
        .arg(QString::fromLatin1(token));
  }

  // An invitation gets only the generateBPMURLs call and closes its div at once. Every other event
  // builds the sender block, reserved mark, action, target, text and media, and closes the div
  // after the video object. forSender adds a parent.message call naming the sender, list adds the
  // user-list script, and parent.scl() always comes last.
  QString EventChunk(const ChatEvent& e, bool forSender, const UserList* list) const override {
    QString out = QStringLiteral("<div class=\"msg\">");
    if (e.type == ChatEvent::Type::Invitation) {
      out += QStringLiteral("<script type=\"text/javascript\">parent.generateBPMURLs('%1');</script></div>").arg(e.invitation);
    } else {
      out += QStringLiteral("<small>%1</small> <!-- quem mandou a mensagem --><strong><font color=\"%2\">%3</font></strong> "
                            "<!-- se for mensagem reservada -->")
                 .arg(e.time, e.color, e.sender);
      if (e.reserved) out += QStringLiteral("<em><strong>(reservadamente)</strong></em> ");
      out += QStringLiteral("<!-- fala, pergunta, grita, entre outras falas -->") + e.action +
             QStringLiteral("<!-- que recebe a mensagem -->");
      if (e.type == ChatEvent::Type::Message)
        out += QStringLiteral(" <strong>%1:</strong> ").arg(e.target.isEmpty() ? QStringLiteral("Todos") : e.target);
      // The service's own layout puts a line break and indentation before a
      // message's text: the colour code of a message stands at its fourth character.
      out += QStringLiteral("<!-- mensagem em si -->") +
             (e.type == ChatEvent::Type::Message ? QStringLiteral("\r\n\t\t ") : QString()) + e.text +
             QStringLiteral("<!-- smile -->");
      // Icons load from the /bp/icones folder on the UOL host.
      if (!e.icon.isEmpty())
        out += QStringLiteral("<img src=\"%1/bp/icones/%2\" align=\"absMiddle\">").arg(hosts_.uol, e.icon);
      if (!e.sound.isEmpty())
        out += QStringLiteral("<script type=\"text/javascript\">parent.playSound(\"%1\",false);</script>").arg(e.sound);
      // A midi plays only when its name ends in ".mid". The match is case-sensitive, so "song.MID"
      // is dropped.
      if (!e.midi.isEmpty() && e.midi.endsWith(QLatin1String(".mid")))
        out += QStringLiteral("<script type=\"text/javascript\">if(parent.midiSTS) parent.openMidi(\"%1\");</script>")
                   .arg(e.midi);
      out += VideoObject(e) + QStringLiteral("</div>");
    }
    out += QStringLiteral("\r\n");
    if (forSender)
      out += QStringLiteral("<script type=\"text/javascript\">parent.message(\"me\", \"%1\");</script>").arg(e.sender);
    if (list) out += ListScript(*list);
    return out + QStringLiteral("<script>parent.scl()</script>\r\n");
  }

  QString ListChunk(const UserList& list) const override {
    // A service notice from "UOL": the client drops it as an event and reads the list.
    return QStringLiteral("<div class=\"aviso\"><!-- quem mandou a mensagem --><strong><font color=\"#000000\">UOL</font>"
                          "</strong> <!-- se for mensagem reservada --></div>\r\n") +
           ListScript(list) + QStringLiteral("<script>parent.scl()</script>\r\n");
  }

  // Both lists go through Joined. The nicks fill the "re" combo and the ignored list goes to
  // StatusList.
  QString ListScript(const UserList& list) const override {
    return QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"%2\");</script>")
        .arg(Joined(list.nicks), Joined(list.ignored));
  }
};

}  // namespace

// Hands the hosts to the Markup constructor and returns the object through its base type, so
// callers see only the Markup interface.
std::unique_ptr<Markup> MakeUolMarkup(const Hosts& hosts) { return std::make_unique<UolMarkup>(hosts); }

}  // namespace zumbio::service
