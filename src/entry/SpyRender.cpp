/*
 * Turns one spy piece into what the view shows: a message block in safe form and the people of the
 * room. The renderers skip pieces without "small", with an advertisement or with a notice of the
 * service, remove the user-list script and the first script of a line, and cut the message between
 * markers of the layout. CleanBlock strips the script tags and turns the profile widget into a
 * link before SafeHtml runs. The people readers reduce each format to table cells or to names
 * ended by ">", and Names decodes entities and drops blank names. The view's first document and
 * its status text are built here too.
 */
#include "entry/SpyRender.h"

#include "body/BodyAddresses.h"
#include "body/SafeHtml.h"
#include "text/Entities.h"
#include "text/MarkupLinks.h"
#include "text/ServiceMarkers.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

const QString kSmall = QStringLiteral("small");
const QString kAdvert = QStringLiteral("Patrocinados<");
const QString kBolNotice = QStringLiteral(">BOL<");
const QString kUolNotice = QStringLiteral(">UOL<");
const QString kTableStart = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\"");

// Before a block is looked for: the user-list script and the first script of the piece go.
QString WithoutFirstScripts(const QString& piece) {
  const QString p = RemoveFirstInLine(piece, markers::kUserListNicks, QStringLiteral("\");"));
  return RemoveFirstInLine(p, QStringLiteral("<script"), QStringLiteral("</script>"));
}

// The block's script tags go (their text stays) and the profile widget
// becomes a static profile link.
QString CleanBlock(const QString& block) {
  QString b = ReplaceAllNoCase(block, QStringLiteral("<script type=\"text/javascript\">"), QString());
  b = ReplaceAllNoCase(b, QStringLiteral("</script>"), QString());
  return ProfileWidgetToLink(b, true, true);
}

// A message of the table layouts, in safe form, as a block of its own.
QString TableMessage(const QString& html) { return QStringLiteral("<div>") + SafeHtml(html) + QStringLiteral("</div>"); }

// Entities are decoded before the blank test, so a name that decodes to spaces only is dropped;
// kept names are not trimmed.
QStringList Names(const QStringList& raw) {
  QStringList names;
  for (const QString& name : raw) {
    const QString decoded = DecodeBasicEntities(name);
    if (!decoded.trimmed().isEmpty()) names << decoded;
  }
  return names;
}

}  // namespace

// Example: "x<script>a</script>b</script>" with open "<script" and close "</script>" removes
// everything from the opening to the last closing text of the line, leaving "x".
QString RemoveFirstInLine(const QString& text, const QString& open, const QString& close) {
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype at = text.indexOf(open, from, Qt::CaseInsensitive);
    if (at < 0) break;
    qsizetype lineEnd = text.indexOf(u'\n', at);
    // On the last line, the match may reach the end of the text.
    if (lineEnd < 0) lineEnd = text.size();
    // The greedy ".*" ends at the last closing text of the line; when the
    // line has none after this opening, no later opening on it matches either.
    const qsizetype rest = at + open.size();
    const qsizetype last = QStringView(text).mid(rest, lineEnd - rest).lastIndexOf(close, Qt::CaseInsensitive);
    if (last >= 0) {
      QString out = text;
      out.remove(at, rest + last + close.size() - at);
      return out;
    }
    // The search goes on from the newline, so only an opening on a later line can match.
    from = lineEnd;
  }
  return text;
}

QString SpyRenderUol(const QString& piece, ServerKind kind) {
  // A first filter on the whole piece; the second, after scripts are removed, rejects the ">UOL<"
  // notice as well.
  if (!piece.contains(kSmall) || piece.contains(kAdvert) || piece.contains(kBolNotice)) return {};
  const QString p = WithoutFirstScripts(piece);
  if (!p.contains(kSmall) || p.contains(kAdvert) || p.contains(kUolNotice)) return {};
  if (kind == ServerKind::Classic) {
    const QString end = QStringLiteral("</td></tr></table><br>");
    const QString block = TextBetween(p, kTableStart, end);
    // TextBetween leaves out its markers, so the table's start and end are put back around the
    // cleaned block before it becomes a block of its own.
    return block.isEmpty() ? QString() : TableMessage(kTableStart + CleanBlock(block) + end);
  }
  const QString block =
      TextBetween(p, QStringLiteral("<!-- se quem enviou a mensagem foi o próprio usuário -->"), QStringLiteral("</div>"));
  // The UOL layout keeps the text after the comment up to the first "</div>", followed by a line
  // break, made safe as a whole.
  return block.isEmpty() ? QString() : SafeHtml(CleanBlock(block) + QStringLiteral("<br>"));
}

QString SpyRenderBol(const QString& piece) {
  if (!piece.contains(kSmall) || piece.contains(kAdvert) || piece.contains(kBolNotice)) return {};
  const QString end = QStringLiteral("</td></tr></table>");
  QString block = TextBetween(WithoutFirstScripts(piece), kTableStart, end);
  // Every "<br>" of the BOL block goes, and the profile picture gets a width beside its height.
  block = ReplaceAllNoCase(CleanBlock(block), QStringLiteral("<br>"), QString());
  block.replace(QStringLiteral("height=\"39\" alt=\"Ver este perfil\""),
                QStringLiteral("width=\"39\" height=\"39\" alt=\"Ver este perfil\""));
  return block.isEmpty() ? QString() : TableMessage(kTableStart + block + end);
}

QStringList SpyPeopleFromLoadCombo(const QString& text) {
  // The two stretches are joined with a ">", so the last name of the first stretch is ended too.
  const QString names = TextBetween(text, markers::kUserListNicks, markers::kUserListNicksEnd) + u'>' +
                        TextBetween(text, markers::kUserListIgnored, markers::kUserListEnd);
  QStringList parts = names.split(u'>');
  parts.removeLast();  // only what a ">" ends is a name
  return Names(parts);
}

QStringList SpyPeopleFromPeopleList(const QString& text) {
  // Example: "--inicio--'a','b'--fim--" becomes "<td>a</td><td>b</td>" and then the names a and b;
  // "--inicio----fim--" holds no cell and gives no names.
  QString t = ReplaceAllNoCase(text, QStringLiteral("--inicio--'"), QStringLiteral("<td>"));
  t = ReplaceAllNoCase(t, QStringLiteral("'--fim--"), QStringLiteral("</td>"));
  t = ReplaceAllNoCase(t, QStringLiteral("','"), QStringLiteral("</td><td>"));
  return SpyPeopleFromCells(t);
}

QStringList SpyPeopleFromCells(const QString& text) {
  const QString open = QStringLiteral("<td>"), close = QStringLiteral("</td>");
  QStringList cells;
  qsizetype from = 0;
  // Cells are read one after another without overlap; an opening without its closing text ends the
  // search.
  while (true) {
    const qsizetype start = text.indexOf(open, from);
    if (start < 0) break;
    const qsizetype end = text.indexOf(close, start + open.size());
    if (end < 0) break;
    cells << text.mid(start + open.size(), end - start - open.size());
    from = end + close.size();
  }
  return Names(cells);
}

// %1 becomes the maker's logo address; scl() scrolls the view far down 100 ms after it is called.
QString SpyDocument() {
  return QStringLiteral(
             "<html><head><style type=\"text/css\">"
             "body{font:12px Verdana, Arial, Helvetica, Sans-Serif;}"
             "a{color: #3777AD;text-decoration:none;}"
             "td{ font-size:12px; }"
             "td a{color: #3777AD;text-decoration:none;}"
             ".programa{border: 1px solid #333;background-color:#FFF;height: 33px;padding-left:5px;font-size: 10px;"
             "min-width: 600px;}"
             ".imagem{width:130px;height:33px;float:left;}"
             ".texto{float:left;margin-top:5px;height: 33px;font: 10px Verdana, Arial, Sans-Serif;}"
             "</style>\r\n<script type=\"text/javascript\">function scl(){setTimeout(\"window.scrollBy(0,100000);\", 100);}"
             "</script></head>\r\n<body>\r\n<div class=\"programa\"><div class=\"imagem\"><img src=\"%1\" width=\"128\" "
             "height=\"48\"></div><div class=\"texto\"><br> Espiando...</div></div>\r\n")
      .arg(MakerLogoAddress());
}

// 0 gives "Sala vazia", 3 gives "3 pessoa(s) na sala".
QString SpyStatusText(int people) {
  return people == 0 ? QStringLiteral("Sala vazia") : QStringLiteral("%1 pessoa(s) na sala").arg(people);
}

}  // namespace zumbio
