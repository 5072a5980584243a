/*
 * Builds the search's HTTP request and the HTML of its result page. MakeSearchRequest chooses
 * host, path, referer and a ready form body for each service and mode. SearchPageHead opens the
 * table and writes its header row, the cell builders write each result, and SearchPage closes the
 * table. Lines end in carriage returns, and the page's own link cells call back through
 * window.external with an encoded argument.
 */
#include "entry/SearchPage.h"

#include <QStringList>

#include "body/SafeHtml.h"
#include "text/FormEncoding.h"
#include "text/MarkupLinks.h"
#include "text/ProgramFile.h"

namespace zumbio {
namespace {

const QString kCr = QStringLiteral("\r");

// The service's own address inside the BOL form, percent-encoded.
QString EncodeAddress(const QString& address) {
  QString out;
  for (QChar c : address) {
    switch (c.unicode()) {
      case ':': out += QLatin1String("%3A"); break;
      case '/': out += QLatin1String("%2F"); break;
      case '?': out += QLatin1String("%3F"); break;
      case '=': out += QLatin1String("%3D"); break;
      case '&': out += QLatin1String("%26"); break;
      default: out += c;
    }
  }
  return out;
}

// A cell with one of the page's own links, calling `call` with `argument`.
QString LinkCell(const char* call, const QString& argument, const char* picture, const char* alt, const char* title) {
  // The argument goes through EncodeExternalArgument before it lands inside the single-quoted
  // onclick call. The picture path is HTML-escaped, while alt and title are the callers' fixed
  // texts.
  return QStringLiteral("<td align=\"center\"><a style=\"cursor: Hand\" onclick=\"window.external.%1('%2')\"><img src=\"%3\" "
                        "alt=\"%4\" title=\"%5\" border=\"0\"></a></td>\r")
      .arg(QLatin1String(call), EncodeExternalArgument(argument),
           EscapeHtml(ProgramFile(QStringLiteral("imagem/") + QLatin1String(picture))), QString::fromUtf8(alt),
           QString::fromUtf8(title));
}

}  // namespace

SearchRequest MakeSearchRequest(ServerKind service, SearchMode mode, const QString& text) {
  // The text is form-encoded once, and that same value fills every field that carries it.
  const QString t = FormEncode(text);
  SearchRequest r;
  if (service == ServerKind::Bol) {
    r.host = Host(HostRole::BolSearch);
    // BOL's referer carries the http scheme, and the encoded referer plus path is also sent in the
    // oque field.
    r.referer = QStringLiteral("http://") + r.host;
    if (mode == SearchMode::People) {
      r.path = QStringLiteral("/bynick.html?nodeid=&type=both&match=like&mode=recursive");
      r.body = QStringLiteral("ni=") + t + QStringLiteral("&oque=") + EncodeAddress(r.referer + r.path);
    } else {
      r.path = QStringLiteral("/byroom.html?type=both&match=like&mode=recursive");
      // The rooms search sends the same text both as ni and as name.
      r.body = QStringLiteral("ni=") + t + QStringLiteral("&name=") + t + QStringLiteral("&oque=") +
               EncodeAddress(r.referer + r.path);
    }
    return r;
  }
  r.host = Host(HostRole::UolSearch);
  // UOL's oque field names only the kind of search, not an address.
  r.referer = r.host;  // the UOL forms name their host without a scheme
  if (mode == SearchMode::People) {
    r.path = QStringLiteral("/bynick.html?match=like&mode=recursive:80");
    r.body = QStringLiteral("ni=") + t + QStringLiteral("&oque=people");
  } else {
    r.path = QStringLiteral("/byroom.html?type=both&match=like&mode=recursive");
    r.body = QStringLiteral("name=") + t + QStringLiteral("&oque=room");
  }
  return r;
}

QString SearchPageHead(SearchMode mode, const SearchColours& c) {
  QString head = QStringLiteral("<html>\r<head>\r<meta http-equiv=\"content-type\" content=\"text/html; charset=ISO-8859-1\" />\r"
                                "</head>\r<body bgcolor=") +
                 c.window + QStringLiteral(">\r<Table cellspacing=1 cellpadding=2 width=100%>\r<tr>\r") +
                 QStringLiteral("<style type=\"text/css\">body{margin:0;padding:0}table{font-family:Tahoma,Geneva,sans-serif;"
                                "font-size:11px}th{background-color=") +
                 c.shadow + QStringLiteral(";color=") + c.highlight +
                 QStringLiteral(";font-size:12px}a{color:#036;text-decoration:none}td{border-bottom:1px solid ") + c.face +
                 QStringLiteral(";border-right:1px solid ") + c.face +
                 QStringLiteral(";min-heigth:20px}.cor td{background-color=#F5FAF4;}</style>\r");
  // People get 8 columns and rooms 6. These match the cells RowWriter writes per result: profile,
  // nick and room come before enter, spy, favourite, people and ID.
  const QStringList people{"UOL+", "Nick", "Sala", "Entrar", "Espiar", "Favoritos", "Pessoas", "ID"};
  const QStringList rooms{"Sala", "Entrar", "Espiar", "Favoritos", "Pessoas", "ID"};
  for (const QString& name : mode == SearchMode::People ? people : rooms)
    head += QStringLiteral("<th>") + name + QStringLiteral("</th>\r");
  // Only the header row is closed here; the table stays open until SearchPage appends its end.
  return head + QStringLiteral("</tr>");
}

QString SearchPage(SearchMode mode, const SearchColours& colours, const QString& rows) {
  return SearchPageHead(mode, colours) + rows + QStringLiteral("</table></body>\r</html>");
}

QString SearchRowStart(int counter) {
  // Counter 0 gives a plain row, 1 a cor row and 2 a plain one again, so shading alternates from
  // the second result on.
  return counter % 2 != 0 ? QStringLiteral("<tr class=cor>") : QStringLiteral("<tr>");
}

QString SearchEnterCell(const QString& node) {
  return LinkCell("entrar", node, "entrar.gif", "Ícone para entrar", "Entrar na sala");
}

QString SearchSpyCell(const QString& node) {
  return LinkCell("espiar", node, "espiar.gif", "Ícone para espiar", "Espiar sala");
}

QString SearchFavouriteCell(const QString& node, const QString& roomName) {
  // The DEL separator joins NodeID and room name into one argument, which ResolveSearchCall splits
  // again after decoding.
  return LinkCell("favoritar", node + kFavouriteSeparator + roomName, "favorites.png", "Ícone para favoritar",
                  "Adicionar aos Favoritos");
}

QString SearchCountCell(const QString& people) {
  // The head count comes from the service's page, so it is HTML-escaped.
  return QStringLiteral("<td align=\"center\">") + EscapeHtml(people) + QStringLiteral("</td>") + kCr;
}

QString SearchIdCell(const QString& node, bool withBreak) {
  // This cell also closes the result's row.
  return QStringLiteral("<td align=\"center\">") + EscapeHtml(node) + QStringLiteral("</td></tr>") +
         (withBreak ? kCr : QString());
}

QString SearchStatusText(int results) {
  // Zero, one and more results each get their own wording.
  if (results == 0) return QStringLiteral("Não foi encontrada nenhuma corrêspondência à sua busca");
  if (results == 1) return QStringLiteral("Foi encontrada 1 correspondência");
  return QStringLiteral("Foram encontradas %1 correspondências").arg(results);
}

}  // namespace zumbio
