// The BOL and classic parsers: one table per event, the sender in a bold
// font element, the action in italics, the message in the cell after the
// recipient. BOL writes the message with a "wbr" script.
#include <QRegularExpression>

#include "room/StreamParser.h"
#include "room/StreamParserParts.h"
#include "text/ServiceMarkers.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

using stream_parser::Cleaned;

struct TableMarkup {
  ServerKind kind;
  QString tableStart;
  QString timeEnd;
  QString midiStart;
  QStringList serviceSenders;  // senders of service notices and advertising
};

const TableMarkup& MarkupOf(ServerKind kind) {
  static const TableMarkup kBol{
      ServerKind::Bol, QStringLiteral("<table cellspacing="), QStringLiteral(") </small>"),
      QStringLiteral("<embed width=\"50\" height=\"28\" controls=\"smallconsole\" autostart=\"true\" src=\""),
      {QStringLiteral("BOL"), QStringLiteral("Todos"), QStringLiteral("Links Patrocinados"), QString()}};
  static const TableMarkup kClassic{
      ServerKind::Classic, QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\""),
      QStringLiteral(")</small>"),
      QStringLiteral("<embed width=50 height=28 controls=smallconsole autostart=true src=\""),
      {QStringLiteral("UOL"), QStringLiteral("Todos"), QStringLiteral("Links Patrocinados"), QString()}};
  return kind == ServerKind::Bol ? kBol : kClassic;
}

// The message table of the chunk without the user-list script in it.
QString MessageTable(const TableMarkup& m, const QString& chunk) {
  QString table = TextBetween(chunk, m.tableStart, QStringLiteral("</table>"));
  const qsizetype list = table.indexOf(markers::kTableUserList);
  if (list >= 0) {
    const QString& listEnd = markers::kTableUserListEnd;
    const qsizetype end = table.indexOf(listEnd, list);
    if (end >= 0) table.remove(list, end + listEnd.size() - list);
  }
  return Cleaned(table);
}

// The reserved mark between the sender and the action, or the text of the
// reserved action's link; BOL keeps a mark that holds "reservadamente",
// classic only the exact word.
QString ReservedMarkOf(const TableMarkup& m, const QString& table, const QString& chunk) {
  const QString word = QStringLiteral("reservadamente");
  QString mark = TextBetween(TextBetween(table, QStringLiteral("</font></b>"), QStringLiteral("<i>")),
                             QStringLiteral("<em>("), QStringLiteral(")</em>"));
  if (mark != word) mark = TextBetween(chunk, QStringLiteral("target=\"send_actions\">"), QStringLiteral("</a></em>"));
  const bool counts = m.kind == ServerKind::Bol ? mark.contains(word) : mark == word;
  return counts ? mark : QString();
}

// BOL: the message written by the "wbr" script; the script leaves the cell.
void TakeWbrMessage(RoomEvent& e) {
  static const QRegularExpression wbr(
      QStringLiteral("<script type=\"text/javascript\">\r\ndocument.\\write\\(wbr\\(\".{0,10000}\",.{1,3}\\)\\);\r\n</script>\r\n"),
      QRegularExpression::CaseInsensitiveOption);
  e.ExtraBlock = e.MessageCell;
  const QRegularExpressionMatch match = wbr.match(e.MessageCell);
  if (!match.hasMatch()) return;
  e.Text = TextBetween(match.captured(), QStringLiteral("(wbr(\""), QStringLiteral("\","));
  e.ExtraBlock.remove(match.capturedStart(), match.capturedLength());
}

bool IsDropped(const TableMarkup& m, const RoomEvent& e) {
  // A BOL invitation has no sender: it is an event all the same.
  if (!e.Invitation.isEmpty()) return false;
  if (e.Time.isEmpty() || m.serviceSenders.contains(e.Sender)) return true;
  return m.kind == ServerKind::Bol ? e.SenderBlock.contains(QStringLiteral("Bate-papo BOL"))
                                   : e.SenderBlock.contains(QStringLiteral("bate-papo uol"), Qt::CaseInsensitive);
}

RoomEvent ParseTableChunk(const TableMarkup& m, const QString& rawChunk, QString& serviceNick) {
  const QString chunk = Cleaned(rawChunk);
  const QString t = MessageTable(m, rawChunk);
  RoomEvent e;
  e.server = m.kind;
  e.Chunk = chunk;
  e.Time = TextBetween(t, QStringLiteral("<small>("), m.timeEnd);
  e.SenderBlock = TextBetween(t, QStringLiteral("<b><font color=\""), QStringLiteral("font></b>"));
  const qsizetype colourEnd = e.SenderBlock.indexOf(QStringLiteral("\">"));
  e.SenderColor = colourEnd < 0 ? QString() : e.SenderBlock.left(colourEnd);
  e.Sender = TextBetween(e.SenderBlock, e.SenderColor + QStringLiteral("\">"), QStringLiteral("</")).trimmed();
  e.Action = TextBetween(t, QStringLiteral("<i>"), QStringLiteral("</i>"));
  e.ReservedMark = ReservedMarkOf(m, t, chunk);
  if (m.kind == ServerKind::Bol && e.Sender.isEmpty() && chunk.contains(markers::kInvitationCall))
    e.Invitation = TextBetween(chunk, markers::kInvitationCall + u'\'', QStringLiteral("');"));
  QString target = TextBetween(t, QStringLiteral("</i>"), QStringLiteral(":</b>"));
  const qsizetype bold = target.indexOf(QStringLiteral("<b>"));
  if (bold >= 0) target.remove(0, bold + 3);
  e.Target = target.trimmed();
  e.Video = stream_parser::VideoObjectIn(chunk);
  e.MessageCell = TextBetween(t, QStringLiteral(":</b>"), QStringLiteral("</td>"));
  if (m.kind == ServerKind::Bol) {
    TakeWbrMessage(e);
  } else {
    e.Text = e.MessageCell;
    e.ExtraBlock = e.MessageCell;
  }
  const QString sound =
      TextBetween(e.MessageCell, QStringLiteral("<script>top.playSound("), QStringLiteral(");</script>")).remove(u'\'');
  if (sound.contains(QStringLiteral(".wav"))) e.Sound = sound;
  e.Midi = TextBetween(t, m.midiStart, QStringLiteral("\">')</script>"));
  e.kind = stream_parser::KindOf(e, IsDropped(m, e));
  // The first sender seen is taken as the user.
  if (serviceNick.isEmpty() && e.kind != RoomEvent::Kind::Dropped) serviceNick = e.Sender;
  e.FromMe = !e.Sender.isEmpty() && e.Sender == serviceNick;
  e.NotPersonal = stream_parser::IsNotPersonal(e, serviceNick);
  return e;
}

}  // namespace

RoomEvent ParseBolChunk(const QString& chunk, QString& serviceNick) {
  return ParseTableChunk(MarkupOf(ServerKind::Bol), chunk, serviceNick);
}

RoomEvent ParseClassicChunk(const QString& chunk, QString& serviceNick) {
  return ParseTableChunk(MarkupOf(ServerKind::Classic), chunk, serviceNick);
}

}  // namespace zumbio
