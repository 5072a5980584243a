/*
 * Reads a search answer into result rows. ParseSearchAnswer narrows the answer with
 * NarrowSearchAnswer, splits it into lines and hands them to the parser for the service and mode.
 * Because one result spreads over several lines, each parser keeps the pieces of the current
 * result in local strings across lines. It writes cells through RowWriter, which stores each
 * cell's kind, value and HTML and counts results. Service text goes into cells through SafeHtml,
 * while the link cells come from SearchPage.
 */
#include "entry/SearchParsers.h"

#include <QRegularExpression>
#include <algorithm>

#include "body/SafeHtml.h"
#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

const QString kCr = QStringLiteral("\r");

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

QRegularExpression NoCase(const QString& pattern) {
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// captured() with no index gives the whole match, or an empty string when nothing matches.
QString Matched(const QRegularExpression& re, const QString& line) { return re.match(line).captured(); }

// Writes the cells of the result table, counting the results.
class RowWriter {
 public:
  SearchRows rows;

  // A new result: its row starts (odd counters give the class cor).
  void Start() { Add(SearchCell::Type::RowStart, {}, SearchRowStart(rows.count++)); }
  // The profile cell: the service's link in safe form, or a blank cell.
  void Profile(const QString& link, bool centred) {
    const QString open = centred ? QStringLiteral("<td align=\"center\">") : QStringLiteral("<td>");
    // An empty link still writes a cell, so the result keeps its column count.
    Add(SearchCell::Type::Profile, link,
        link.isEmpty() ? QStringLiteral("<td>&nbsp;</td>") : open + SafeHtml(link) + QStringLiteral("</td>"));
  }
  void Nick(const QString& nick) {
    Add(SearchCell::Type::Nick, nick, QStringLiteral("<td> ") + SafeHtml(nick) + QStringLiteral("</td>"));
  }
  // withBreak: the rooms tables end the cell with a carriage return.
  void Room(const QString& name, bool withBreak) {
    Add(SearchCell::Type::Room, name,
        QStringLiteral("<td>") + SafeHtml(name) + QStringLiteral("</td>") + (withBreak ? kCr : QString()));
  }
  void Enter(const QString& node) { Add(SearchCell::Type::Enter, node, SearchEnterCell(node)); }
  // Spy, favourite, people and NodeID: the rest of a result.
  void End(const QString& node, const QString& room, const QString& people, bool withBreak) {
    Add(SearchCell::Type::Spy, node, SearchSpyCell(node));
    Add(SearchCell::Type::Favourite, node, SearchFavouriteCell(node, room));
    Add(SearchCell::Type::People, people, SearchCountCell(people));
    Add(SearchCell::Type::Id, node, SearchIdCell(node, withBreak));
  }
  // A whole result of a rooms table.
  void RoomResult(const QString& name, const QString& node, const QString& people) {
    // A rooms result is written in one go, in the table's column order. The room's name also
    // serves as the favourite's name.
    Start();
    Room(name, true);
    Enter(node);
    End(node, name, people, true);
  }

 private:
  void Add(SearchCell::Type type, const QString& value, const QString& html) { rows.cells.append({type, value, html}); }
};

}  // namespace

QString SearchRows::Html() const {
  QString html;
  for (const SearchCell& cell : cells) html += cell.html;
  return html;
}

QStringList SearchLines(const QString& text) {
  // CR LF is tried before a lone CR, so it counts as one break: "a\r\nb\n" gives "a" and "b", and
  // the single trailing empty piece is dropped.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(breaks);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString SearchUolDomain() { return Host(HostRole::UolErrorDomain); }
QString SearchBolDomain() { return Host(HostRole::BolSearch); }

QString NarrowSearchAnswer(ServerKind service, SearchMode mode, const QString& answer) {
  if (service == ServerKind::Bol) {
    // BOL keeps the text between fixed markers of its pages: the rooms header's last cell, or the
    // result heading.
    return mode == SearchMode::Rooms
               ? TextBetween(answer, QStringLiteral(">Pessoas</th>"), QStringLiteral("</tbody>"))
               : TextBetween(answer, QStringLiteral("\">Resultado da busca</h2>"), QStringLiteral("\">Realizar nova busca</h2"));
  }
  if (mode == SearchMode::Rooms) {
    // From the rooms' head on, as many characters as the position (counted
    // from 1) of the table's end in the whole answer.
    const qsizetype head = answer.indexOf(QStringLiteral("OCUPANTES</span></th>"));
    const qsizetype end = answer.indexOf(QStringLiteral("</tbody>"));
    // Example: head at 100 and end at 500 give 501 characters starting at position 100. With no
    // head, the text starts at 0; with no "</tbody>", end + 1 is 0 and the result is empty.
    return answer.mid(std::max<qsizetype>(head, 0), end + 1);
  }
  // Header cells end in "</span></th>": hidden from the nick cells.
  static const QString kHidden = QStringLiteral("\uE000\uE001");
  // Header cells then no longer end in "</th>", so the nick search in ParseUolPeople cannot pick
  // them up.
  QString r = ReplaceAllNoCase(answer, QStringLiteral("</span></th>"), kHidden);
  // The room script's opening and closing become [sala] and [/sala], which ParseUolPeople searches
  // for; both replacements ignore case.
  r = ReplaceAllNoCase(r, QStringLiteral("trataSala(\"") + SearchUolDomain() + u'/', QStringLiteral("[sala]"));
  return ReplaceAllNoCase(r, QStringLiteral("\"));</script></td>"), QStringLiteral("[/sala]"));
}

SearchRows ParseUolPeople(const QStringList& lines) {
  RowWriter out;
  // A result's cells arrive on separate lines, so the NodeID and room seen last are kept for the
  // line that closes the result.
  QString node, room;  // remembered across lines
  for (const QString& line : lines) {
    const QString cell = TextBetween(line, QStringLiteral("<th style=\"width:80px;\">"), QStringLiteral("</th>"));
    if (!Blank(cell)) {
      out.Start();
      // With a profile link, the nick is up to 50 characters after "></a><br>", and empty when
      // that mark is missing. Without a link, the whole cell is the nick.
      if (cell.contains(QStringLiteral("<a href"))) {
        const QString link = TextBetween(cell, QStringLiteral("<a href"), QStringLiteral("></a>"));
        const QString mark = QStringLiteral("></a><br>");
        const qsizetype at = cell.indexOf(mark);
        out.Profile(QStringLiteral("<a href") + link + QStringLiteral("></a>"), false);
        out.Nick(at < 0 ? QString() : cell.mid(at + mark.size(), 50));
      } else {
        out.Profile({}, false);
        out.Nick(cell);
      }
    }
    const QString name = TextBetween(line, QStringLiteral("[sala]"), QStringLiteral("[/sala]"));
    if (!Blank(name)) {
      out.Room(name, false);
      room = name;
    }
    if (line.contains(QStringLiteral("goroom.html"))) {
      node = TextBetween(line, QStringLiteral("\"goroom.html?nodeid="), QStringLiteral("\" rel=\"nofollow\">"));
      out.Enter(node);
    }
    // A head count is a plain "<td>" cell whose content is all digits; lines with "</a></td>" hold
    // link cells and are skipped.
    if (!line.contains(QStringLiteral("</a></td>")) && line.contains(QStringLiteral("<td>"))) {
      const QString people = TextBetween(line, QStringLiteral("<td>"), QStringLiteral("</td>"));
      if (IsAllDigits(people)) out.End(node, room, people, false);
    }
  }
  return out.rows;
}

SearchRows ParseUolRooms(const QStringList& lines) {
  RowWriter out;
  QString name, people, node;
  for (const QString& line : lines) {
    // Name, head count and NodeID are each taken from the first line that yields them and kept
    // until all three are there. Then the result is written and all three start over.
    if (Blank(name)) name = TextBetween(line, QStringLiteral("rel=\"nofollow\">"), QStringLiteral("</a></th>"));
    if (Blank(people) && !line.contains(QStringLiteral("</a></td>")) && line.contains(QStringLiteral("<td>"))) {
      const QString count = TextBetween(line, QStringLiteral("<td>"), QStringLiteral("</td>"));
      if (IsAllDigits(count)) people = count;
    }
    if (Blank(node)) node = TextBetween(line, QStringLiteral("nodeid="), QStringLiteral("\" rel=\"nofollow\">"));
    if (!Blank(name) && !Blank(people) && !Blank(node)) {
      out.RoomResult(name, node, people);
      name.clear();
      people.clear();
      node.clear();
    }
  }
  return out.rows;
}

SearchRows ParseBolResults(const QStringList& lines, SearchMode mode) {
  // The BOL pages spread a nick over three lines; it is joined first.
  QString text = lines.join(QStringLiteral("\r\n"));
  text.remove(u'\t');
  // Tabs go first so the markers match exactly. These rewrites turn the line breaks around a nick
  // into <nick> and </nick> marks on a single line.
  text = ReplaceAllNoCase(text, QStringLiteral("</a><br />\r\n"), QStringLiteral("</a><nick>"));
  text = ReplaceAllNoCase(text, QStringLiteral("<th>\r\n\r\n"), QStringLiteral("<nick>"));
  text = ReplaceAllNoCase(text, QStringLiteral("\r\n</th>"), QStringLiteral("</nick>"));

  // Every count is bounded: one or two digits for a head count, 4 to 12 digits for a NodeID, and 3
  // to 200 characters for a room's name.
  static const QRegularExpression people2 = NoCase(QStringLiteral(R"(<td>[\d]{1,2}</td>)"));
  static const QRegularExpression nodeLink = NoCase(QStringLiteral(R"(goroom\.html\?nodeid=[\d]{4,12}">)"));
  static const QRegularExpression nodeAny = NoCase(QStringLiteral(R"(nodeid=[\d]{4,12}">)"));
  static const QRegularExpression roomLink =
      NoCase(QStringLiteral(R"(<a href="goroom\.html\?nodeid=[\d]{4,12}">.{3,200}</a></th>)"));
  auto peopleOf = [](const QString& line) {
    return TextBetween(Matched(people2, line), QStringLiteral("<td>"), QStringLiteral("</td>"));
  };

  RowWriter out;
  if (mode == SearchMode::Rooms) {
    QString name, node, people;
    for (const QString& line : SearchLines(text)) {
      // As with UOL rooms, the first line that yields name, NodeID or head count fills it, and a
      // result is written once all three are there.
      if (Blank(name)) name = TextBetween(Matched(roomLink, line), QStringLiteral("\">"), QStringLiteral("</a></th>"));
      if (Blank(node)) node = TextBetween(Matched(nodeAny, line), QStringLiteral("nodeid="), QStringLiteral("\">"));
      if (Blank(people) && !line.contains(QStringLiteral("</a></td>")) && line.contains(QStringLiteral("<td>"))) {
        const QString count = peopleOf(line);
        if (IsAllDigits(count)) people = count;
      }
      if (!Blank(name) && !Blank(node) && !Blank(people)) {
        out.RoomResult(name, node, people);
        name.clear();
        node.clear();
        people.clear();
      }
    }
    return out.rows;
  }

  // The domain is escaped so that its dots match only dots inside the pattern.
  const QString domain = QRegularExpression::escape(SearchBolDomain());
  const QRegularExpression roomCall = NoCase(QStringLiteral(R"(trata\('.{3})") + domain + QStringLiteral(R"(/.{3,200}'\)</)"));
  const QString profileHost = QRegularExpression::escape(Host(HostRole::UolProfile));
  // \1 requires the avatar's src to start with the same profile address as the link around it.
  const QRegularExpression profile = NoCase(
      QStringLiteral("<a href='(http://") + profileHost +
      QStringLiteral(R"(/[\w.-]{1,60})' target='_blank'><img src='\1/images/thumb_avatar\.jpg' alt='[^'<>]{3,30}' )"
                     R"(title='[^'<>]{3,30}' border='0' vspace='5'></a>)"));
  QString nick, room, node, people;
  for (const QString& line : SearchLines(text)) {
    // A new result starts only after the previous one has ended and cleared nick.
    if (nick.isEmpty()) {
      nick = TextBetween(line, QStringLiteral("<nick>"), QStringLiteral("</nick>"));
      if (!Blank(nick)) {
        out.Start();
        out.Profile(line.contains(QStringLiteral("<a href")) ? Matched(profile, line) : QString(), true);
        out.Nick(nick);
      }
    }
    if (room.isEmpty()) {
      const QString call = Matched(roomCall, line);
      if (!call.isEmpty()) {
        const QString afterDomain = SearchBolDomain() + u'/';
        // Example: a match "trata('abcDOMAIN/Sala X')</" leaves "Sala X')</" after the domain.
        // Cutting at ")<" gives "Sala X'", and removing quotes gives "Sala X".
        QString name = call.mid(call.indexOf(afterDomain, 0, Qt::CaseInsensitive) + afterDomain.size());
        if (const qsizetype end = name.indexOf(QStringLiteral(")<")); end >= 0) name.truncate(end);
        name.remove(u'\'');
        if (!Blank(name)) {
          out.Room(name, false);
          room = name;
        }
      }
    }
    // Only a goroom link that matches the bounded pattern yields the NodeID and the enter cell.
    if (node.isEmpty() && line.contains(QStringLiteral("goroom.html"))) {
      node = TextBetween(Matched(nodeLink, line), QStringLiteral("nodeid="), QStringLiteral("\">"));
      if (!node.isEmpty()) out.Enter(node);
    }
    if (people.isEmpty()) people = peopleOf(line);
    // The result ends on the first line where head count and NodeID are digits and a nick and room
    // were found. All four then clear for the next result.
    if (IsAllDigits(people) && IsAllDigits(node) && !nick.isEmpty() && !room.isEmpty()) {
      out.End(node, room, people, false);
      nick.clear();
      room.clear();
      node.clear();
      people.clear();
    }
  }
  return out.rows;
}

SearchRows ParseSearchAnswer(ServerKind service, SearchMode mode, const QString& answer) {
  const QStringList lines = SearchLines(NarrowSearchAnswer(service, mode, answer));
  // BOL's two modes share one parser, while UOL has one parser per mode.
  if (service == ServerKind::Bol) return ParseBolResults(lines, mode);
  return mode == SearchMode::People ? ParseUolPeople(lines) : ParseUolRooms(lines);
}

}  // namespace zumbio
