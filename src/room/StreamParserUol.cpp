// The UOL parser: one div per event, each part of it between the service's
// own comments.
#include <QRegularExpression>

#include "base/HostRoles.h"
#include "room/StreamParser.h"
#include "room/StreamParserParts.h"
#include "text/ServiceMarkers.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

using stream_parser::Cleaned;

// The user's own message carries the service's "me" script.
bool HasOwnMessageScript(const QString& chunk) {
  // A cheap case-insensitive test so that the regular expression runs only on chunks that can hold
  // the script.
  if (IndexOfNoCase(chunk, u"parent.message(") < 0) return false;
  // The script's argument is either an empty quoted string or a quoted text of up to 50
  // characters.
  static const QRegularExpression me(
      QStringLiteral(R"(<script type="text/javascript">parent\.message\("me", (".{0,50}"|"")\);</script>)"),
      QRegularExpression::CaseInsensitiveOption);
  return me.match(chunk).hasMatch();
}

// "#" and the colour digits: the sender element before its first `">`, from
// the "#" of its first `="#` on.
QString ColourOfSenderBlock(const QString& block) {
  // Example: for `font color="#FF0000">nick`, head is `font color="#FF0000`. The `="#` is found at
  // the "=", and mid(hash + 2) skips the "=" and the quote, which gives "#FF0000".
  const qsizetype close = block.indexOf(QStringLiteral("\">"));
  if (close < 0) return {};
  const QString head = block.left(close);
  const qsizetype hash = head.indexOf(QStringLiteral("=\"#"));
  return hash < 0 ? QString() : head.mid(hash + 2);
}

// The extra block's picture: a picture of the service's own picture host
// (a message icon) or any other picture.
void TakePicture(RoomEvent& e) {
  const QString imgStart = QStringLiteral("<img src=\"");
  const QString serviceHost = QStringLiteral("http://") + Host(HostRole::UolPicture);
  // The service host is checked first. If its picture is not bounded by the ".gif" and align
  // markup, no picture is taken, even when another img element is present.
  if (e.ExtraBlock.contains(serviceHost)) {
    const QString path = TextBetween(e.ExtraBlock, QStringLiteral("<img src=\"http://"), QStringLiteral(".gif\" align=\"absMiddle\">"));
    if (!path.isEmpty()) {
      // Puts back the scheme and extension that the two search bounds cut off.
      e.Picture = QStringLiteral("http://") + path + QStringLiteral(".gif");
      e.ServicePicture = true;
    }
  } else if (e.ExtraBlock.contains(imgStart)) {
    // Any other picture is taken from the first `<img src="` up to `" />`.
    e.Picture = TextBetween(e.ExtraBlock, imgStart, QStringLiteral("\" />"));
  }
}

void TakeMidiAndSound(RoomEvent& e) {
  // The name is read only from the exact openMidi script prefix. The ".mid" that bounded it is
  // added back, so a script with an empty name sets no Midi.
  if (e.ExtraBlock.contains(QStringLiteral("parent.openMidi(\""))) {
    const QString name = TextBetween(e.ExtraBlock,
                                     QStringLiteral("<script type=\"text/javascript\">if(parent.midiSTS) parent.openMidi(\""),
                                     QStringLiteral(".mid\");"));
    if (!name.isEmpty()) e.Midi = name + QStringLiteral(".mid");
  }
  // Both the playSound call and ".wav" must appear somewhere in the block. The value runs up to
  // `",false`.
  if (e.ExtraBlock.contains(QStringLiteral("parent.playSound(\"")) && e.ExtraBlock.contains(QStringLiteral(".wav")))
    e.Sound = TextBetween(e.ExtraBlock, QStringLiteral("parent.playSound(\""), QStringLiteral("\",false"));
}

// Service notices and advertising.
bool IsServiceSender(const QString& senderBlock) {
  // The leading ">" makes each name match only right after a tag's end. The first name has no
  // closing tag, so any text that starts with it matches.
  for (const char* name : {">Bate-papo UOL", ">Links Patrocinados</font>", ">UOL</font>", ">Todos</font>"})
    if (senderBlock.contains(QLatin1String(name))) return true;
  return false;
}

}  // namespace

RoomEvent ParseUolChunk(const QString& chunk, const QString& serviceNick) {
  const QString c = Cleaned(chunk);
  RoomEvent e;
  e.server = ServerKind::Uol;
  e.Chunk = c;
  // The first small element of the chunk. Unlike the table parsers, an empty time does not drop
  // the event.
  e.Time = TextBetween(c, QStringLiteral("<small>"), QStringLiteral("</small>"));
  // Narrowed twice: first to the text between the service's sender and reserved-message comments,
  // then to the strong element inside it.
  e.SenderBlock = TextBetween(
      TextBetween(c, QStringLiteral("<!-- quem mandou a mensagem -->"), QStringLiteral("<!-- se for mensagem reservada -->")),
      QStringLiteral("<strong>"), QStringLiteral("</strong>"));
  e.SenderColor = ColourOfSenderBlock(e.SenderBlock);
  // The nick runs from the first `">` to `</font`, trimmed.
  e.Sender = TextBetween(e.SenderBlock, QStringLiteral("\">"), QStringLiteral("</font")).trimmed();
  // Own messages are recognised by the service's "me" script, not by comparing the sender with
  // serviceNick.
  e.FromMe = HasOwnMessageScript(c);
  e.ReservedMark = TextBetween(c, QStringLiteral("<em><strong>("), QStringLiteral(")</strong></em>"));
  e.Action = TextBetween(c, QStringLiteral("entre outras falas -->"), QStringLiteral("<!-- que recebe a mensagem -->"));
  // An invitation is read only from a chunk with no sender.
  if (const QString invitation = QStringLiteral("parent.") + markers::kInvitationCall;
      e.Sender.isEmpty() && c.contains(invitation))
    e.Invitation = TextBetween(c, invitation + u'\'', QStringLiteral("');"));
  // The recipient comes from between its comment and ":</strong>", with any strong opening tags
  // removed.
  e.Target = TextBetween(c, QStringLiteral("<!-- que recebe a mensagem -->"), QStringLiteral(":</strong>"))
                 .remove(QStringLiteral("<strong>"))
                 .trimmed();
  e.Video = stream_parser::VideoObjectIn(c);
  // The smile marker splits the message: the text before it, and the extra block after it up to
  // the div's end. Picture, MIDI and sound are read from the extra block only.
  e.Text = TextBetween(c, QStringLiteral("<!-- mensagem em si -->"), markers::kUolSmile);
  e.ExtraBlock = TextBetween(c, markers::kUolSmile, QStringLiteral("</div>"));
  TakePicture(e);
  TakeMidiAndSound(e);
  // A UOL chunk is dropped only for a service sender.
  e.kind = stream_parser::KindOf(e, IsServiceSender(e.SenderBlock));
  e.NotPersonal = stream_parser::IsNotPersonal(e, serviceNick);
  return e;
}

}  // namespace zumbio
