// The classic UOL stream: the message in the event's table cell; the token
// list spans lines.
#include "chat/TableMarkup.h"

namespace zumbio::service {
namespace {

class ClassicMarkup : public TableMarkup {
 public:
  using TableMarkup::TableMarkup;

 protected:
  QString ArrayName() const override { return QStringLiteral("validSTR"); }
  // CRLF between entries makes the token list span lines, unlike the BOL one.
  QString ArrayLineBreak() const override { return QStringLiteral("\r\n"); }
  QString TableAndTime(const QString& time) const override {
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr><td>"
                          "<small>(%1)</small> ")
        .arg(time);
  }
  QString MessageCell(const ChatEvent& e) const override {
    // The text goes into the cell unchanged; icons come from the UOL host, with a space before
    // them.
    QString out = e.text;
    if (!e.icon.isEmpty()) out += QStringLiteral(" <img src=\"%1/icons/%2\" align=\"absmiddle\">").arg(hosts_.uol, e.icon);
    if (!e.sound.isEmpty()) out += QStringLiteral("<script>top.playSound('%1');</script>").arg(e.sound);
    // Unquoted embed attributes here, only src in quotes.
    if (!e.midi.isEmpty())
      out += QStringLiteral("<script>document.write('<embed width=50 height=28 controls=smallconsole autostart=true "
                            "src=\"%1\">')</script>")
                 .arg(e.midi);
    // The video object follows everything else and is empty when the event has none.
    return out + VideoObject(e);
  }
  // The classic room has no private-room invitations.
  QString InvitationCell(const ChatEvent&) const override { return {}; }
};

}  // namespace

std::unique_ptr<Markup> MakeClassicMarkup(const Hosts& hosts) { return std::make_unique<ClassicMarkup>(hosts); }

}  // namespace zumbio::service
