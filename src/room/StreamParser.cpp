/*
 * Holds the helpers that the UOL, BOL and classic parsers share, and the dispatch from a server
 * kind to its parser. ParseStreamEvent takes serviceNick by reference so the BOL and classic
 * parsers can set it. The UOL parser only reads it.
 */
#include "room/StreamParser.h"

#include <QRegularExpression>

#include "room/StreamParserParts.h"
#include "text/TextSearch.h"

namespace zumbio {

namespace stream_parser {

QString Cleaned(QString text) {
  text.remove(u'\t');
  text.remove(QChar(u'\0'));
  return text;
}

QString VideoObjectIn(const QString& text) {
  // A case-insensitive substring test that skips the regular expression on chunks with no
  // "<object" in them.
  if (IndexOfNoCase(text, u"<object") < 0) return {};
  static const QRegularExpression video(
      QStringLiteral(R"(<object width="425" height="350"><param name="movie" value="\b.{20,300}" )"
                     R"(type="application/x-shockwave-flash" wmode="transparent" width="425" height="350"></embed></object>)"),
      QRegularExpression::CaseInsensitiveOption);
  // captured() of a failed match is empty, so a chunk with no video gives an empty string.
  return video.match(text).captured();
}

bool IsEntryOrExitAction(const QString& action) {
  return action.contains(QStringLiteral("entra na sala...")) || action.contains(QStringLiteral("sai da sala..."));
}

RoomEvent::Kind KindOf(const RoomEvent& event, bool dropped) {
  // Checks run in order: dropped first, then invitation, then entry or exit, then message. A
  // dropped chunk stays dropped even when it carries an invitation.
  if (dropped) return RoomEvent::Kind::Dropped;
  if (!event.Invitation.isEmpty()) return RoomEvent::Kind::Invitation;
  if (IsEntryOrExitAction(event.Action)) return RoomEvent::Kind::EntryOrExit;
  return RoomEvent::Kind::Message;
}

// An empty target is nobody: it never stands for a user whose nick is not
// known yet.
bool IsNotPersonal(const RoomEvent& event, const QString& serviceNick) {
  return !(event.FromMe || (!event.Target.isEmpty() && event.Target == serviceNick));
}

}  // namespace stream_parser

RoomEvent ParseStreamEvent(ServerKind kind, const QString& chunk, QString& serviceNick) {
  switch (kind) {
    case ServerKind::Bol: return ParseBolChunk(chunk, serviceNick);
    case ServerKind::Classic: return ParseClassicChunk(chunk, serviceNick);
    case ServerKind::Uol: break;
  }
  // UOL, and any value the switch does not list, goes to the UOL parser.
  return ParseUolChunk(chunk, serviceNick);
}

}  // namespace zumbio
