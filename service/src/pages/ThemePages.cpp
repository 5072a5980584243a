/*
 * Builds the room list of one theme for the chat service's UOL and BOL ports. ThemeList reads the
 * theme's node id and chooses the kind from the port and the theme lookups. RoomsOf gathers that
 * theme's live rooms, and one of four markup builders turns them into a page, each wrapping its
 * block in Page. The finished text goes through ToAnsi and is sent as the HTML body.
 */
#include "pages/ThemePages.h"

#include "base/CodePage.h"
#include "chat/MakerServer.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// One row of a list: the room's name, the node id its link points to and its occupant count when
// the list was built.
struct ListedRoom {
  QString name;  // escaped for the page
  int nodeId = 0;
  int people = 0;
};

// The rooms a theme lists in one kind, in the order of the rooms file.
QList<ListedRoom> RoomsOf(const Theme& theme, Kind kind, Chat& chat) {
  // A definition is kept only when it lists this theme's number and has a node id for the kind,
  // and chat.Room returns a room for it. Names are escaped here once, so the builders insert them
  // as they are.
  QList<ListedRoom> rooms;
  for (const RoomDefinition& definition : chat.Data().rooms) {
    if (!definition.themes.contains(theme.number) || !definition.nodeIds.contains(kind)) continue;
    const LiveRoom* room = chat.Room(kind, definition.nodeIds.value(kind));
    if (room) rooms.append({definition.name.toHtmlEscaped(), room->nodeId, int(room->occupants.size())});
  }
  return rooms;
}

// Every builder adds this after its closing table or list tag when RoomsOf gave no rooms; the
// empty table or list is still written.
const QString kNoRooms = QStringLiteral("<p>Nenhuma sala criada neste tema. Assinantes podem criar salas.</p>\r\n");

// The three values go through a single arg call, so they are filled in one pass and a "%1" inside
// head or body is not replaced again.
QString Page(const QString& title, const QString& head, const QString& body) {
  return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html><head>\r\n"
                        "<title>%1</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=iso-8859-1\">\r\n%2</head>\r\n<body>\r\n%3</body>\r\n</html>\r\n")
      .arg(title, head, body);
}

// The UOL block: from the OCUPANTES heading to the "blocoFacebook" box.
QString UolList(const Theme& theme, const QList<ListedRoom>& rooms) {
  // A subscribers' theme gets a fixed summary; any other gets "Salas do tema " plus its escaped
  // name.
  const QString summary = theme.subscribers ? QStringLiteral("Salas de Salas abertas por assinante")
                                            : QStringLiteral("Salas do tema ") + theme.name.toHtmlEscaped();
  QString html = QStringLiteral("<div id=\"conteudo\">\r\n<h1>Bate-papo UOL</h1>\r\n<h2>%1</h2>\r\n"
                                "<table class=\"listaSalas\" summary=\"%2\">\r\n<thead>\r\n"
                                "<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>\r\n"
                                "</thead>\r\n<tbody>\r\n")
                     .arg(theme.name.toHtmlEscaped(), summary);
  for (const ListedRoom& room : rooms) {
    // A subscribers' theme shows the name as plain text and puts an "Entrar" link in a cell of its
    // own. Other themes make the name the link, marked nofollow.
    if (theme.subscribers)
      html += QStringLiteral("<tr>\r\n<th>%1</th>\r\n<td>%2</td>\r\n<td class=\"entrar\"><a href=\"goroom.html?"
                             "nodeid=%3\">Entrar</a></td>\r\n</tr>\r\n")
                  .arg(room.name).arg(room.people).arg(room.nodeId);
    else
      html += QStringLiteral("<tr>\r\n<th><a href=\"goroom.html?nodeid=%1\" rel=\"nofollow\">%2</a></th>\r\n"
                             "<td>%3</td>\r\n</tr>\r\n")
                  .arg(room.nodeId).arg(room.name).arg(room.people);
  }
  html += QStringLiteral("</tbody>\r\n</table>\r\n");
  if (rooms.isEmpty()) html += kNoRooms;
  html += QStringLiteral("</div>\r\n<div class=\"blocoFacebook\"><p>Curta o Bate-papo UOL</p></div>\r\n");
  return Page(QStringLiteral("Bate-papo UOL - ") + theme.name.toHtmlEscaped(), {}, html);
}

// The UOL block in the changed markup that the maker's "engine=changed"
// switch puts in place (its engine file in chat/MakerServer.cpp reads it):
// one list item per room between <ul class="salas" ...> and the
// "rodape-salas" box; the default engine definitions find nothing in it.
QString ChangedUolList(const Theme& theme, const QList<ListedRoom>& rooms) {
  // data-tipo carries "assinantes" or "tema", which is the split the other UOL builder shows
  // through its summary and row layout.
  QString html = QStringLiteral("<div id=\"conteudo\">\r\n<h1>Bate-papo UOL</h1>\r\n<h2>%1</h2>\r\n"
                                "<ul class=\"salas\" data-tipo=\"%2\">\r\n")
                     .arg(theme.name.toHtmlEscaped(),
                          theme.subscribers ? QStringLiteral("assinantes") : QStringLiteral("tema"));
  for (const ListedRoom& room : rooms) {
    if (theme.subscribers)
      html += QStringLiteral("<li class=\"sala\"><strong class=\"nome-sala\">%1</strong> <span class=\"ocupantes\">%2"
                             "</span> <a href=\"goroom.html?nodeid=%3\">Entrar</a></li>\r\n")
                  .arg(room.name).arg(room.people).arg(room.nodeId);
    else
      html += QStringLiteral("<li class=\"sala\"><a href=\"goroom.html?nodeid=%1\" class=\"nome-sala\">%2</a> "
                             "<span class=\"ocupantes\">%3</span></li>\r\n")
                  .arg(room.nodeId).arg(room.name).arg(room.people);
  }
  html += QStringLiteral("</ul>\r\n");
  if (rooms.isEmpty()) html += kNoRooms;
  html += QStringLiteral("</div>\r\n<div class=\"rodape-salas\"><p>Curta o Bate-papo UOL</p></div>\r\n");
  return Page(QStringLiteral("Bate-papo UOL - ") + theme.name.toHtmlEscaped(), {}, html);
}

QString ClassicList(const Theme& theme, const QList<ListedRoom>& rooms) {
  QString html = QStringLiteral("<h1>Bate-papo UOL - Cl&aacute;ssico</h1>\r\n<h2>%1</h2>\r\n<table class=\"salas\">\r\n"
                                "<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>\r\n")
                     .arg(theme.name.toHtmlEscaped());
  // Each arg fills every copy of the lowest marker left. With node id 12 and 3 people, the row
  // links to nodeid=12, calls abreSala(12,3) and shows 3 in its cell.
  for (const ListedRoom& room : rooms)
    html += QStringLiteral("<tr><th><a href=\"goroom.html?nodeid=%1\" onclick=\"abreSala(%1,%2);\" "
                           "rel=\"nofollow\">%3</a></th><td>%2</td></tr>\r\n")
                .arg(room.nodeId)
                .arg(room.people)
                .arg(room.name);
  html += QStringLiteral("</table>\r\n");
  if (rooms.isEmpty()) html += kNoRooms;
  html += QStringLiteral("<div class=\"blocoFacebook\"></div>\r\n");
  const QString script = QStringLiteral("<script type=\"text/javascript\">function abreSala(nodeid, pessoas) "
                                        "{ location.href = 'goroom.html?nodeid=' + nodeid; }</script>\r\n");
  return Page(QStringLiteral("Bate-papo UOL - Cl&aacute;ssico - ") + theme.name.toHtmlEscaped(), script, html);
}

QString BolList(const Theme& theme, const QList<ListedRoom>& rooms, const QString& bolHost) {
  QString html = QStringLiteral("<h1>Bate-papo BOL</h1>\r\n<h2>%1</h2>\r\n<table class=\"salas\" cellspacing=\"0\">\r\n"
                                "<thead>\r\n<tr><th>Sala</th><th>Pessoas</th></tr>\r\n</thead>\r\n<tbody>\r\n")
                     .arg(theme.name.toHtmlEscaped());
  for (const ListedRoom& room : rooms)
    html += QStringLiteral("\t<tr>\r\n\t\t<th><a href=\"goroom.html?nodeid=%1\">%2<img src=\"/batepapo/img/sala.gif\" "
                           "width=\"9\" height=\"9\" alt=\"\"></a></th>\r\n\t\t<td>%3</td>\r\n\t</tr>\r\n")
                .arg(room.nodeId)
                .arg(room.name)
                .arg(room.people);
  html += QStringLiteral("</tbody>\r\n</table>\r\n");
  if (rooms.isEmpty()) html += kNoRooms;
  // The base element makes the relative goroom.html and image addresses resolve against the given
  // BOL host, with a slash appended.
  return Page(QStringLiteral("Bate-papo BOL - ") + theme.name.toHtmlEscaped(),
              QStringLiteral("<base href=\"%1/\">\r\n").arg(bolHost), html);
}

void ThemeList(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context) {
  // A missing or non-numeric nodeid gives 0, which then goes through the same lookups.
  const int nodeId = request.Query("nodeid").toInt();
  Chat& chat = *context.chat;
  QString html;
  // The BOL port searches only BOL themes. Any other port tries UOL themes first, and classic ones
  // only when no UOL theme has this node id.
  if (request.role == PortRole::Bol) {
    if (const Theme* theme = chat.Data().ThemeOf(Kind::Bol, nodeId))
      html = BolList(*theme, RoomsOf(*theme, Kind::Bol, chat), context.hosts().bol);
  } else if (const Theme* theme = chat.Data().ThemeOf(Kind::Uol, nodeId)) {
    const QList<ListedRoom> rooms = RoomsOf(*theme, Kind::Uol, chat);
    // context.maker may be null. The changed markup is used only when a maker exists and reports
    // ListingChanged.
    html = context.maker && context.maker->ListingChanged() ? ChangedUolList(*theme, rooms) : UolList(*theme, rooms);
  } else if (const Theme* classic = chat.Data().ThemeOf(Kind::Classic, nodeId)) {
    html = ClassicList(*classic, RoomsOf(*classic, Kind::Classic, chat));
  }
  // Empty means no theme was found in the kinds this port searches; the answer is still a page,
  // with no list.
  if (html.isEmpty()) html = Page(QStringLiteral("Bate-papo"), {}, QStringLiteral("<p>Tema inexistente.</p>\r\n"));
  exchange->Respond(HttpResponse::Html(ToAnsi(html)));
}

}  // namespace

void RegisterThemePages(Router& router, ServiceContext& context) {
  // The lambda keeps a pointer, so the context must outlive the router's handlers. Both paths
  // share one handler, and ThemeList tells the ports apart by request.role.
  ServiceContext* c = &context;
  const auto list = [c](const HttpRequest& r, const ExchangePtr& e) { ThemeList(r, e, *c); };
  router.Add(PortRole::Uol, "GET", "/bytheme.html", list);
  router.Add(PortRole::Bol, "GET", "/batepapo/bytheme.html", list);
}

}  // namespace zumbio::service
