// The search answer comes from the service: narrowed and read by the parser
// of each service and mode, any answer must give a result table whose only
// handlers are the page's own three links, each carrying its NodeID (and,
// for a favourite, the room's name) back intact, with nothing of the answer
// able to run script or open a frame, and one row start per result.
//
// Input: the first byte chooses the service and the mode; bytes below 0x80
// are themselves, 0x80 and above stand for the markers of the result pages
// and hostile markup.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "entry/SearchPage.h"
#include "entry/SearchParsers.h"
#include "text/MarkupLinks.h"
#include "unit/room/BodyScan.h"

using namespace zumbio;

namespace {

QStringList Tokens() {
  return {"<th style=\"width:80px;\">", "</th>", "<a href", "></a><br>", "></a>", "[sala]", "[/sala]",
          "trataSala(\"" + SearchUolDomain() + "/", "\"));</script></td>", "</span></th>", "\"goroom.html?nodeid=",
          "goroom.html?nodeid=", "nodeid=", "\" rel=\"nofollow\">", "rel=\"nofollow\">", "</a></th>", "</a></td>",
          "<td>", "</td>", "OCUPANTES</span></th>", "</tbody>", ">Pessoas</th>", "\">Resultado da busca</h2>",
          "\">Realizar nova busca</h2", "</a><br />\r\n", "<th>\r\n\r\n", "\r\n</th>", "\t",
          "trata('abc" + SearchBolDomain() + "/", "')</", "\">", "1234", "554799", "17", "\r\n", "'", "\"", "&",
          "\\", "<script>alert(1)</script>", "<img src=x onerror=alert(1)>", "javascript:", "<iframe src=x>",
          "<a href=\"javascript:x\">", "window.external.entrar('1')", QString(QChar(0x7F)), QString(QChar(0x05)),
          QString(QChar(0x06)), "script", "<!--", "-->"};
}

void Fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "%s\n%s\n", what, detail.left(4000).toUtf8().constData());
  std::abort();
}

// The page's own handler of a cell: its one argument as the page's script
// engine reads it; empty when the cell has none or something else.
QString OwnCallArgument(const QString& html, const QString& call) {
  const test::BodyScan scan = test::ScanBody(html);
  QString argument;
  int handlers = 0;
  for (const test::ScannedTag& tag : scan.tags)
    for (const auto& [name, value] : tag.attributes) {
      if (!name.startsWith(u"on")) continue;
      ++handlers;
      const QString prefix = "window.external." + call + "('";
      if (tag.name != u"a" || name != u"onclick" || !value.startsWith(prefix) || !value.endsWith(u"')"))
        Fail("a handler that is not the page's own", html);
      const QStringList args = test::HandlerArguments(value);
      if (args.size() != 1) Fail("a call with other than one argument", html);
      argument = args.first();
    }
  if (handlers != 1) Fail("a link cell without exactly one handler", html);
  return argument;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList tokens = Tokens();
  if (size < 1) return 0;
  const ServerKind service = data[0] & 1 ? ServerKind::Bol : ServerKind::Uol;
  const SearchMode mode = data[0] & 2 ? SearchMode::Rooms : SearchMode::People;
  QString answer;
  for (size_t i = 1; i < size; ++i)
    answer += data[i] < 0x80 ? QString(QChar(data[i])) : tokens[(data[i] - 0x80) % tokens.size()];

  const SearchRows rows = ParseSearchAnswer(service, mode, answer);
  int starts = 0;
  QString room;  // the name the next favourite carries
  for (const SearchCell& cell : rows.cells) {
    using T = SearchCell::Type;
    if (cell.type == T::RowStart) ++starts;
    if (cell.type == T::Room) room = cell.value;
    if (cell.type == T::Enter || cell.type == T::Spy || cell.type == T::Favourite) {
      const QString call = cell.type == T::Enter ? "entrar" : cell.type == T::Spy ? "espiar" : "favoritar";
      const QString carried = DecodeExternalArgument(OwnCallArgument(cell.html, call));
      const QString sent = cell.type == T::Favourite ? cell.value + QChar(0x7F) + room : cell.value;
      if (carried != DecodeExternalArgument(sent)) Fail("the call does not carry its argument back", cell.html);
      continue;
    }
    // The service's text: no script, frame, handler or script address.
    const QStringList problems = test::BodyViolations("<table><tr>" + cell.html + "</tr></table>", {});
    if (!problems.isEmpty()) Fail(problems.join("; ").toUtf8().constData(), cell.html);
  }
  if (starts != rows.count) Fail("row starts and results disagree", rows.Html());
  return 0;
}
