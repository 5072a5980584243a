/*
 * Turns a theme's listing page into room rows (name, people, node id) with one reader per service
 * kind, and also gives where the listing is fetched, its header and its log lines. Each reader
 * first cuts a block out of the page between two markers, then walks it line by line, collecting
 * values until a row has all three. The Uol reader takes every marker and expression from
 * EngineDefinitions, so an invalid definition gives no rows; the Bol and Classic readers use fixed
 * text.
 */
#include "entry/RoomList.h"

#include <QRegularExpression>

#include "base/LogLine.h"
#include "base/TextFile.h"
#include "datafiles/EngineDefinitions.h"
#include "datafiles/RoomMenuFile.h"
#include "text/Entities.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

QRegularExpression Expression(const QString& pattern) {
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// One of the three values of a room, found by an expression and cut out of
// the expression's match between two markers.
struct Slot {
  QRegularExpression expression;
  QString start, end;
  QString value;

  // A slot fills once: after it holds a value, later lines are ignored until Take clears it, and
  // an invalid expression leaves it empty for good, so no row can complete.
  void Fill(const QString& line) {
    if (!value.isEmpty() || !expression.isValid()) return;
    const QRegularExpressionMatch match = expression.match(line);
    if (match.hasMatch()) value = TextBetween(match.captured(0), start, end);
  }
};

// The three slots fill from one line or several; a room is complete when all
// three hold a value, and the slots start empty again.
struct RowSlots {
  Slot name, people, node;
  // Values may come from different lines: a name on one line and people and node on the next give
  // one row when the second line is read.
  bool Complete() const { return !name.value.isEmpty() && !people.value.isEmpty() && !node.value.isEmpty(); }
  RoomRow Take() {
    RoomRow row{name.value, people.value, node.value};
    name.value.clear();
    people.value.clear();
    node.value.clear();
    return row;
  }
};

}  // namespace

std::optional<ServerKind> ThemeModeOfKind(const QString& kind) {
  if (kind == QStringView(kRoomMenuKindUol)) return ServerKind::Uol;
  if (kind == QStringView(kRoomMenuKindBol)) return ServerKind::Bol;
  if (kind == QStringView(kRoomMenuKindOld)) return ServerKind::Classic;
  return std::nullopt;
}

RoomListRequest ListingRequest(ServerKind mode, const QString& themeNodeId) {
  const QString path = mode == ServerKind::Bol ? QStringLiteral("/batepapo/bytheme.html?nodeid=")
                                               : QStringLiteral("/bytheme.html?nodeid=");
  return {EntryHostRole(mode), path + themeNodeId};
}

RoomListing ParseUolRoomList(const QString& page, const EngineDefinitions& e) {
  RoomListing listing;
  listing.mode = ServerKind::Uol;
  // The empty check matters because every text contains an empty string, which would mark every
  // page as the subscribers' theme.
  listing.subscribersTheme = !e.UOLASS.isEmpty() && page.contains(e.UOLASS);
  RowSlots pending;
  if (listing.subscribersTheme) {
    pending.name = {Expression(e.UOLASSIN), e.UOLASSINSTART, e.UOLASSINEND, {}};
    pending.people = {Expression(e.UOLASSINPESSOAS), e.UOLASSINPESSOASSTART, e.UOLASSINPESSOASEND, {}};
    pending.node = {Expression(e.UOLASSINNODE), e.UOLASSINNODESTART, e.UOLASSINNODEEND, {}};
  } else {
    pending.name = {Expression(e.UOLSALA), e.UOLSALASTART, e.UOLSALAEND, {}};
    pending.people = {Expression(e.UOLPESSOAS), e.UOLPESSOASSTART, e.UOLPESSOASEND, {}};
    pending.node = {Expression(e.UOLNODE), e.UOLNODESTART, e.UOLNODEEND, {}};
  }
  const QString block = TextBetween(page, e.UOLSTART, e.UOLEND);
  for (const QString& line : SplitLines(block)) {
    pending.name.Fill(line);
    pending.people.Fill(line);
    pending.node.Fill(line);
    if (pending.Complete()) listing.rows.push_back(pending.Take());
  }
  // emptyTheme needs both no rows and the service's own sentence, so a page that only failed to
  // parse is not reported as an empty theme.
  listing.emptyTheme = listing.rows.empty() && block.contains(QStringLiteral("<p>Nenhuma sala criada neste tema."));
  return listing;
}

RoomListing ParseBolRoomList(const QString& page) {
  // Compiled once per process and matched line by line after the tabs are removed from the block.
  static const QRegularExpression kName(
      QStringLiteral(R"(<th><a href="goroom\.html\?nodeid=\b.{4,10}">\b.{10,150}</a></th>)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kPeople(QStringLiteral(R"(<td>\b.{1,2}</td>)"),
                                          QRegularExpression::CaseInsensitiveOption);
  RoomListing listing;
  listing.mode = ServerKind::Bol;
  QString block = TextBetween(page, QStringLiteral("<tbody>"), QStringLiteral("</table>"));
  block.remove(u'\t');
  QString name, people, node;
  for (const QString& line : SplitLines(block)) {
    if (name.isEmpty()) {
      const QRegularExpressionMatch match = kName.match(line);
      if (match.hasMatch()) {
        const QString text = match.captured(0);
        // The node id comes only from the name's link and is kept when already set; the name is
        // the link text made plain and entity-decoded.
        if (node.isEmpty()) node = TextBetween(text, QStringLiteral("\"goroom.html?nodeid="), QStringLiteral("\">"));
        name = DecodeBasicEntities(HtmlToPlainText(TextBetween(text, QStringLiteral("\">"), QStringLiteral("</a></th>"))));
      }
    }
    if (people.isEmpty()) {
      const QRegularExpressionMatch match = kPeople.match(line);
      // Example: "<td>12</td>" gives people "12"; the expression allows one or two characters
      // between the tags.
      if (match.hasMatch()) people = TextBetween(match.captured(0), QStringLiteral("<td>"), QStringLiteral("</td>"));
    }
    if (!name.isEmpty() && !people.isEmpty() && !node.isEmpty()) {
      listing.rows.push_back({name, people, node});
      name.clear();
      people.clear();
      node.clear();
    }
  }
  return listing;
}

RoomListing ParseClassicRoomList(const QString& page) {
  RoomListing listing;
  listing.mode = ServerKind::Classic;
  const QString block = TextBetween(page, QStringLiteral("<th><span>OCUPANTES"), QStringLiteral("blocoFacebook"));
  for (const QString& raw : SplitLines(block)) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    const QString name = TextBetween(line, QStringLiteral("rel=\"nofollow\">"), QStringLiteral("</a></th>"));
    if (name.trimmed().isEmpty()) continue;
    // abreSala(NODEID,PEOPLE) inside the room's link.
    const QString link =
        TextBetween(line, QStringLiteral("<th><a href=\"goroom.html?nodeid="), QStringLiteral(";\" rel=\"nofollow\">"));
    // Example: a link holding abreSala(12345,30) gives call "12345,30", node id "12345" and people
    // "30".
    const QString call = TextBetween(link, QStringLiteral("abreSala("), QStringLiteral(")"));
    // A line whose link has no such call still yields a row, with people and node id empty.
    listing.rows.push_back({name, call.section(u',', 1), call.section(u',', 0, 0)});
  }
  return listing;
}

RoomListing ParseRoomList(ServerKind mode, const QString& page, const EngineDefinitions& engine) {
  switch (mode) {
    case ServerKind::Bol: return ParseBolRoomList(page);
    case ServerKind::Classic: return ParseClassicRoomList(page);
    // Uol breaks out of the switch, so it and any value not listed are read with the engine
    // definitions.
    case ServerKind::Uol: break;
  }
  return ParseUolRoomList(page, engine);
}

QString ListingHeader(ServerKind mode, const QString& themeCaption) {
  const QString prefix = mode == ServerKind::Bol ? QStringLiteral("BOL - ") : QStringLiteral("UOL - ");
  // A copy is edited, so the caller's caption keeps its marks; Classic gets the "UOL - " prefix
  // too. Example: "&Cidades" with Bol gives "BOL - Cidades".
  return prefix + QString(themeCaption).remove(u'&');
}

QString LoadingLogText(ServerKind mode) {
  switch (mode) {
    case ServerKind::Bol: return QStringLiteral("carregando salas BOL...");
    case ServerKind::Classic: return QStringLiteral("carregando salas UOL Clássicas...");
    case ServerKind::Uol: break;
  }
  return QStringLiteral("carregando salas UOL...");
}

void LogListing(const RoomListing& listing) {
  LogLine(QStringLiteral("Salas"), QStringLiteral("Listagem completa."));
  if (listing.emptyTheme)
    LogLine(QStringLiteral("assinantes"), QStringLiteral("Nenhuma sala criada neste tema."));
}

}  // namespace zumbio
