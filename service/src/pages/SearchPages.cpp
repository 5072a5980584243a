/*
 * Answers the people and room searches by scanning the live rooms at request time and rendering
 * the matches in one of four result tables. The port and the route that was posted decide which
 * table is used. The search text arrives in the ANSI code page and is decoded and trimmed; the
 * finished page is encoded back to ANSI. Only rooms whose kind equals the port's kind, Uol or Bol,
 * are scanned, so classic rooms never appear in results.
 */
#include "pages/SearchPages.h"

#include "base/CodePage.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

constexpr int kMaxResults = 100;

// One result row; in a room search the nick stays empty.
struct Found {
  QString nick;  // as written in pages (escaped)
  const LiveRoom* room;
  int people;
};

// HtmlEscape works on bytes, so the text is converted to ANSI, escaped and converted back to a
// QString.
QString Escaped(const QString& text) { return FromAnsi(HtmlEscape(ToAnsi(text))); }

// The rooms of the port's kind, with the people in each.
QList<Found> Search(ServiceContext& context, Kind kind, const QString& text, bool people) {
  QList<Found> found;
  for (const LiveRoom* room : context.chat->Rooms()) {
    if (room->kind != kind) continue;
    // The nick list is fetched for room searches too, because both kinds of row show the head
    // count.
    const QStringList nicks = context.chat->ListFor(*room, nullptr).nicks;
    if (!people) {
      // An empty text matches every room, because QString::contains with an empty needle is true.
      if (room->definition->name.contains(text, Qt::CaseInsensitive)) found.append({{}, room, int(nicks.size())});
    } else {
      for (const QString& nick : nicks)
        if (nick.contains(text, Qt::CaseInsensitive)) found.append({nick, room, int(nicks.size())});
    }
    // The limit is checked once per room, so a people search can overshoot within one room. For
    // example, 98 found plus a room with 5 matches gives 103, which mid trims to 100.
    if (found.size() >= kMaxResults) break;
  }
  return found.mid(0, kMaxResults);
}

// Here domain is the whole UOL host setting, scheme included, unlike the bare host BolPeople
// receives.
QString UolPeople(const QList<Found>& found, const QString& domain) {
  QString rows;
  for (const Found& f : found)
    rows += QStringLiteral("<tr>\r\n<th style=\"width:80px;\">%1</th>\r\n"
                           "<td><script>document.write(trataSala(\"%2/%3\"));</script></td>\r\n"
                           "<td><a href=\"goroom.html?nodeid=%4\" rel=\"nofollow\">Entrar</a></td>\r\n<td>%5</td>\r\n</tr>\r\n")
                .arg(f.nick, domain, Escaped(f.room->definition->name))
                .arg(f.room->nodeId)
                .arg(f.people);
  return QStringLiteral("<h2>Resultado da busca por apelido</h2>\r\n<table class=\"resultado\">\r\n<thead>\r\n<tr>\r\n"
                        "<th style=\"width:80px;\"><span>Apelido</span></th>\r\n<th><span>Sala</span></th>\r\n"
                        "<th><span>Entrar</span></th>\r\n<th><span>Pessoas</span></th>\r\n</tr>\r\n</thead>\r\n<tbody>\r\n") +
         rows + QStringLiteral("</tbody>\r\n</table>\r\n");
}

QString UolRooms(const QList<Found>& found) {
  QString rows;
  for (const Found& f : found)
    rows += QStringLiteral("<tr>\r\n<th><a href=\"goroom.html?nodeid=%1\" rel=\"nofollow\">%2</a></th>\r\n<td>%3</td>\r\n</tr>\r\n")
                .arg(f.room->nodeId)
                .arg(Escaped(f.room->definition->name))
                .arg(f.people);
  return QStringLiteral("<h2>Resultado da busca por sala</h2>\r\n<table class=\"resultado\">\r\n<thead>\r\n<tr>"
                        "<th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>\r\n"
                        "</thead>\r\n<tbody>\r\n") +
         rows + QStringLiteral("</tbody>\r\n</table>\r\n");
}

// host carries no scheme, because the script text already supplies "://" in front of it.
QString BolPeople(const QList<Found>& found, const QString& host) {
  QString rows;
  for (const Found& f : found)
    rows += QStringLiteral("<tr>\r\n\t<th>\r\n\r\n%1\r\n</th>\r\n\t<td><script>trata('://%2/%3')</script></td>\r\n"
                           "\t<td><a href=\"goroom.html?nodeid=%4\">Entrar</a></td>\r\n\t<td>%5</td>\r\n</tr>\r\n")
                .arg(f.nick, host, Escaped(f.room->definition->name))
                .arg(f.room->nodeId)
                .arg(f.people);
  return QStringLiteral("<h2 class=\"titulo\">Resultado da busca</h2>\r\n<table>\r\n<tbody>\r\n") + rows +
         QStringLiteral("</tbody>\r\n</table>\r\n<h2 class=\"titulo\">Realizar nova busca</h2>\r\n");
}

QString BolRooms(const QList<Found>& found) {
  QString rows;
  for (const Found& f : found)
    rows += QStringLiteral("<tr>\r\n\t<th><a href=\"goroom.html?nodeid=%1\">%2</a></th>\r\n\t<td>%3</td>\r\n</tr>\r\n")
                .arg(f.room->nodeId)
                .arg(Escaped(f.room->definition->name))
                .arg(f.people);
  return QStringLiteral("<h2 class=\"titulo\">Resultado da busca</h2>\r\n<table>\r\n<thead><tr><th>Sala</th><th>Pessoas</th></tr>"
                        "</thead>\r\n<tbody>\r\n") +
         rows + QStringLiteral("</tbody>\r\n</table>\r\n<h2 class=\"titulo\">Realizar nova busca</h2>\r\n");
}

void Answer(const HttpRequest& request, const ExchangePtr& exchange, ServiceContext& context, bool people) {
  const bool bol = request.role == PortRole::Bol;
  const auto form = ParseForm(request.body);
  // The field is ni for people and name for rooms. A missing field reads as empty and so matches
  // everything.
  const QString text = FromAnsi(FormValue(form, people ? "ni" : "name")).trimmed();
  const QList<Found> found = Search(context, bol ? Kind::Bol : Kind::Uol, text, people);
  // The names the pages put in front of a room: the port's own address.
  const QString host = (bol ? context.hosts().bol : context.hosts().uol).mid(int(qstrlen("http://")));
  QString body;
  if (bol) body = people ? BolPeople(found, host) : BolRooms(found);
  else body = people ? UolPeople(found, context.hosts().uol) : UolRooms(found);
  const QString title = bol ? QStringLiteral("Bate-papo BOL - Busca") : QStringLiteral("Bate-papo UOL - Busca");
  // The whole page, including nicks and room names, is converted to ANSI before it is sent.
  exchange->Respond(HttpResponse::Html(
      ToAnsi(QStringLiteral("<html><head><title>%1</title></head>\r\n<body>\r\n%2</body>\r\n</html>\r\n").arg(title, body))));
}

}  // namespace

void RegisterSearchPages(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  // Both routes exist on both ports; the port a request arrives on picks the kind searched and the
  // markup.
  const auto both = {PortRole::Uol, PortRole::Bol};
  router.Add(both, "POST", "/bynick.html", [c](const HttpRequest& r, const ExchangePtr& e) { Answer(r, e, *c, true); });
  router.Add(both, "POST", "/byroom.html", [c](const HttpRequest& r, const ExchangePtr& e) { Answer(r, e, *c, false); });
}

}  // namespace zumbio::service
