// The BOL stream: the message written by a "wbr" script in the event's table.
#include "chat/TableMarkup.h"

namespace zumbio::service {
namespace {

class BolMarkup : public TableMarkup {
 public:
  using TableMarkup::TableMarkup;

 protected:
  // Lower-case array name; with an empty line break the token list stays on one line.
  QString ArrayName() const override { return QStringLiteral("validstr"); }
  QString ArrayLineBreak() const override { return {}; }
  QString TableAndTime(const QString& time) const override {
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" border=\"0\" width=\"100%\"><tr><td class=\"msg\">"
                          "<small>(%1) </small>")
        .arg(time);
  }
  QString MessageCell(const ChatEvent& e) const override {
    QString text = e.text;
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));  // inside a script string
    // The text reaches the page through wbr with 40 as its second argument, not written into the
    // cell directly; icons come from the BOL host.
    QString out = QStringLiteral("<script type=\"text/javascript\">\r\ndocument.write(wbr(\"%1\",40));\r\n</script>\r\n").arg(text);
    if (!e.icon.isEmpty()) out += QStringLiteral("<img src=\"%1/icons/%2\" align=\"absmiddle\">").arg(hosts_.bol, e.icon);
    if (!e.sound.isEmpty()) out += QStringLiteral("<script>top.playSound('%1');</script>").arg(e.sound);
    if (!e.midi.isEmpty())
      out += QStringLiteral("<script>document.write('<embed width=\"50\" height=\"28\" controls=\"smallconsole\" "
                            "autostart=\"true\" src=\"%1\">')</script>")
                 .arg(e.midi);
    // The video, when set, comes last, after icon, sound and MIDI.
    return out + VideoObject(e);
  }
  QString InvitationCell(const ChatEvent& e) const override {
    // The invitation text goes into the call as written, inside single quotes.
    return QStringLiteral("<script>generateBPMURLs('%1');</script>").arg(e.invitation);
  }
};

}  // namespace

std::unique_ptr<Markup> MakeBolMarkup(const Hosts& hosts) { return std::make_unique<BolMarkup>(hosts); }

}  // namespace zumbio::service
