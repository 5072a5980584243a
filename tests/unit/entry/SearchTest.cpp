// The search: its four requests, the narrowing and the three parsers of the
// service's answers, the result table's cells, the status texts and the
// calls the result page makes.
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "entry/SearchBridge.h"
#include "entry/SearchPage.h"
#include "entry/SearchParsers.h"
#include "text/MarkupLinks.h"
#include "text/ProgramFile.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// The fixture points the search, error-domain and profile host roles at short names that the pages
// below use. TearDown reloads the host roles so later tests see the normal ones.
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(HostRole::UolSearch, QStringLiteral("busca.uol"));
    SetHost(HostRole::BolSearch, QStringLiteral("busca.bol"));
    SetHost(HostRole::UolErrorDomain, QStringLiteral("http://bp.uol"));
    SetHost(HostRole::UolProfile, QStringLiteral("perfil.uol"));
  }
  void TearDown() override { LoadHostRoles(); }

  // The results as "nick|room|node|people" lines.
  static QStringList Results(const SearchRows& rows) {
    QStringList out;
    QString nick, room, node, people;
    for (const SearchCell& cell : rows.cells) {
      switch (cell.type) {
        case SearchCell::Type::Nick: nick = cell.value; break;
        case SearchCell::Type::Room: room = cell.value; break;
        case SearchCell::Type::Id: node = cell.value; break;
        case SearchCell::Type::People: people = cell.value; break;
        default: break;
      }
      if (cell.type == SearchCell::Type::Id) {
        out << QStringList{nick.trimmed(), room, node, people}.join(u'|');
        nick.clear();
      }
    }
    return out;
  }
};

// A Uol people answer. The first nick follows an avatar link and a br, the room name sits inside a
// trataSala call on a URL under the error domain, and the nodeid link and the head count follow.
const QString kUolPeople = QStringLiteral(
    "<html><body><table>\r\n<thead><tr>\r\n"
    "<th style=\"width:80px;\"><span>Apelido</span></th>\r\n<th><span>Sala</span></th>\r\n</tr></thead>\r\n<tbody>\r\n"
    "<tr>\r\n<th style=\"width:80px;\"><a href=\"http://perfil.uol/ana\" target=\"_blank\"><img src=\"http://ana.avatar/a.jpg\" "
    "border=\"0\"></a><br>Ana</th>\r\n"
    "<td><script>document.write(trataSala(\"http://bp.uol/Rock\"));</script></td>\r\n"
    "<td><a href=\"goroom.html?nodeid=554740\" rel=\"nofollow\">Entrar</a></td>\r\n<td>12</td>\r\n</tr>\r\n"
    "<tr>\r\n<th style=\"width:80px;\">Bia</th>\r\n"
    "<td><script>document.write(trataSala(\"http://bp.uol/Amizade\"));</script></td>\r\n"
    "<td><a href=\"goroom.html?nodeid=554730\" rel=\"nofollow\">Entrar</a></td>\r\n<td>7</td>\r\n</tr>\r\n"
    "</tbody></table></body></html>");

const QString kUolRooms = QStringLiteral(
    "<html><body><table><thead><tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr></thead>\r\n<tbody>\r\n"
    "<tr>\r\n<th><a href=\"goroom.html?nodeid=554740\" rel=\"nofollow\">Rock</a></th>\r\n<td>12</td>\r\n</tr>\r\n"
    "<tr>\r\n<th><a href=\"goroom.html?nodeid=554730\" rel=\"nofollow\">Amizade</a></th>\r\n<td>7</td>\r\n</tr>\r\n"
    "</tbody></table></body></html>");

// A Bol people answer with single-quoted attributes, nicks wrapped in CRLFs and the room in a
// trata call. The td holding 99 after the table must not be counted.
const QString kBolPeople = QStringLiteral(
    "<html><body><h2 class=\"titulo\">Resultado da busca</h2>\r\n<table><tbody>\r\n"
    "<tr>\r\n\t<th><a href='http://perfil.uol/ana' target='_blank'><img src='http://perfil.uol/ana/images/thumb_avatar.jpg' "
    "alt='Ana' title='Ana' border='0' vspace='5'></a><br />\r\nAna\r\n</th>\r\n"
    "\t<td><script>trata('://busca.bol/Rock')</script></td>\r\n\t<td><a href=\"goroom.html?nodeid=354740\">Entrar</a></td>\r\n"
    "\t<td>12</td>\r\n</tr>\r\n"
    "<tr>\r\n\t<th>\r\n\r\nBia\r\n</th>\r\n"
    "\t<td><script>trata('://busca.bol/Amizade')</script></td>\r\n\t<td><a href=\"goroom.html?nodeid=354730\">Entrar</a></td>\r\n"
    "\t<td>7</td>\r\n</tr>\r\n"
    "</tbody></table>\r\n<h2 class=\"titulo\">Realizar nova busca</h2>\r\n<td>99</td></body></html>");

// A Bol rooms answer in the same layout as a Bol theme page.
const QString kBolRooms = QStringLiteral(
    "<html><body><table><thead><tr><th>Sala</th><th>Pessoas</th></tr></thead>\r\n<tbody>\r\n"
    "<tr>\r\n\t<th><a href=\"goroom.html?nodeid=354740\">Rock</a></th>\r\n\t<td>12</td>\r\n</tr>\r\n"
    "<tr>\r\n\t<th><a href=\"goroom.html?nodeid=354730\">Amizade</a></th>\r\n\t<td>7</td>\r\n</tr>\r\n"
    "</tbody></table></body></html>");

TEST_F(Search, FourRequestsEvenWithAnEmptyBox) {
  struct Case {
    ServerKind service;
    SearchMode mode;
    const char* text;
    SearchRequest request;
  };
  // "São" is sent as S%e3o, a single escaped Latin-1 byte, and a space becomes '+'. Bol uses a
  // full URL as the referer, and its oque field carries the encoded search address. The Bol room
  // search sends the text as both ni and name, and empty text still yields a request.
  const Case cases[] = {
      {ServerKind::Uol, SearchMode::People, "São", {"busca.uol", "/bynick.html?match=like&mode=recursive:80", "busca.uol", "ni=S%e3o&oque=people"}},
      {ServerKind::Uol, SearchMode::Rooms, "", {"busca.uol", "/byroom.html?type=both&match=like&mode=recursive", "busca.uol", "name=&oque=room"}},
      {ServerKind::Bol, SearchMode::People, "",
       {"busca.bol", "/bynick.html?nodeid=&type=both&match=like&mode=recursive", "http://busca.bol",
        "ni=&oque=http%3A%2F%2Fbusca.bol%2Fbynick.html%3Fnodeid%3D%26type%3Dboth%26match%3Dlike%26mode%3Drecursive"}},
      {ServerKind::Bol, SearchMode::Rooms, "a b",
       {"busca.bol", "/byroom.html?type=both&match=like&mode=recursive", "http://busca.bol",
        "ni=a+b&name=a+b&oque=http%3A%2F%2Fbusca.bol%2Fbyroom.html%3Ftype%3Dboth%26match%3Dlike%26mode%3Drecursive"}},
  };
  for (const Case& c : cases) {
    const SearchRequest r = MakeSearchRequest(c.service, c.mode, QString::fromUtf8(c.text));
    EXPECT_EQ(r.host, c.request.host);
    EXPECT_EQ(r.path, c.request.path);
    EXPECT_EQ(r.referer, c.request.referer);
    EXPECT_EQ(r.body, c.request.body);
  }
}

TEST_F(Search, EachParserFindsItsResults) {
  EXPECT_EQ(Results(ParseSearchAnswer(ServerKind::Uol, SearchMode::People, kUolPeople)),
            QStringList({"Ana|Rock|554740|12", "Bia|Amizade|554730|7"}));
  EXPECT_EQ(Results(ParseSearchAnswer(ServerKind::Uol, SearchMode::Rooms, kUolRooms)),
            QStringList({"|Rock|554740|12", "|Amizade|554730|7"}));
  EXPECT_EQ(Results(ParseSearchAnswer(ServerKind::Bol, SearchMode::People, kBolPeople)),
            QStringList({"Ana|Rock|354740|12", "Bia|Amizade|354730|7"}));
  EXPECT_EQ(Results(ParseSearchAnswer(ServerKind::Bol, SearchMode::Rooms, kBolRooms)),
            QStringList({"|Rock|354740|12", "|Amizade|354730|7"}));
  // Nothing outside the result table, nothing from the wrong service's reader.
  EXPECT_EQ(ParseSearchAnswer(ServerKind::Bol, SearchMode::People, kUolPeople).count, 0);
  // A lone cell without the result table's header yields no results.
  EXPECT_EQ(ParseSearchAnswer(ServerKind::Uol, SearchMode::Rooms, QStringLiteral("<td>5</td>")).count, 0);
}

TEST_F(Search, ProfileLinksComeInSafeFormAndOnlyFromTheProfileSite) {
  const SearchRows uol = ParseSearchAnswer(ServerKind::Uol, SearchMode::People, kUolPeople);
  const SearchRows bol = ParseSearchAnswer(ServerKind::Bol, SearchMode::People, kBolPeople);
  for (const SearchRows* rows : {&uol, &bol}) {
    // On both services Ana's profile link is kept, and Bia, who has no link, gets a blank cell
    // before her name.
    EXPECT_TRUE(rows->Html().contains("href=\"http://perfil.uol/ana\"")) << rows->Html().toStdString();
    EXPECT_TRUE(rows->Html().contains("<td>&nbsp;</td><td> Bia</td>")) << rows->Html().toStdString();
  }
  QString elsewhere = kBolPeople;
  elsewhere.replace(QStringLiteral("http://perfil.uol/ana"), QStringLiteral("http://outro.site/ana"));
  // A link to a site other than the profile host is dropped from the output.
  EXPECT_FALSE(ParseSearchAnswer(ServerKind::Bol, SearchMode::People, elsewhere).Html().contains("outro.site"));
}

TEST_F(Search, RowsFollowTheResultTablesMarkup) {
  const SearchRows rows = ParseSearchAnswer(ServerKind::Uol, SearchMode::Rooms, kUolRooms);
  // Icon paths point into the program's imagem folder.
  const QString icon = ProgramFile(QStringLiteral("imagem/"));
  // The expected first row: the name; enter, peek and favourite buttons calling window.external
  // with the nodeid (favourite adds a 0x7F character and the name); then people and nodeid. Each
  // cell and row ends in a bare CR.
  const QString first =
      QStringLiteral("<tr><td>Rock</td>\r"
                     "<td align=\"center\"><a style=\"cursor: Hand\" onclick=\"window.external.entrar('554740')\"><img src=\"%1entrar.gif\" "
                     "alt=\"Ícone para entrar\" title=\"Entrar na sala\" border=\"0\"></a></td>\r"
                     "<td align=\"center\"><a style=\"cursor: Hand\" onclick=\"window.external.espiar('554740')\"><img src=\"%1espiar.gif\" "
                     "alt=\"Ícone para espiar\" title=\"Espiar sala\" border=\"0\"></a></td>\r"
                     "<td align=\"center\"><a style=\"cursor: Hand\" onclick=\"window.external.favoritar('554740\x7FRock')\"><img "
                     "src=\"%1favorites.png\" alt=\"Ícone para favoritar\" title=\"Adicionar aos Favoritos\" border=\"0\"></a></td>\r"
                     "<td align=\"center\">12</td>\r"
                     "<td align=\"center\">554740</td></tr>\r")
          .arg(icon);
  EXPECT_EQ(rows.Html().left(first.size()), first);
  // The second row of a table carries the class cor.
  EXPECT_TRUE(rows.Html().mid(first.size()).startsWith("<tr class=cor><td>Amizade</td>"));
}

TEST_F(Search, StatusTexts) {
  // Zero, one and more than one each get their own wording.
  EXPECT_EQ(SearchStatusText(0), "Não foi encontrada nenhuma corrêspondência à sua busca");
  EXPECT_EQ(SearchStatusText(1), "Foi encontrada 1 correspondência");
  EXPECT_EQ(SearchStatusText(2), "Foram encontradas 2 correspondências");
  const SearchRows rows = ParseSearchAnswer(
      ServerKind::Bol, SearchMode::Rooms,
      QStringLiteral(">Pessoas</th>\r\n<th><a href=\"goroom.html?nodeid=354740\">Rock</a></th><td>3</td>\r\n</tbody>"));
  // A page holding only the header's tail, one row and the tbody end still counts one match.
  EXPECT_EQ(rows.count, 1);
  EXPECT_EQ(SearchStatusText(rows.count), "Foi encontrada 1 correspondência");
}

TEST_F(Search, HostileResultsStayTextAndArguments) {
  QString page = kUolRooms;
  // A room name with quotes, an entity and an img tag with an onerror handler, and a nodeid
  // crafted to close the string and add a call.
  page.replace(QStringLiteral(">Rock<"), QStringLiteral(">Rock \"&amp;\" <img src=x onerror=alert(1)>'<"));
  page.replace(QStringLiteral("nodeid=554730\""), QStringLiteral("nodeid=1')+alert('x\""));
  const SearchRows rows = ParseSearchAnswer(ServerKind::Uol, SearchMode::Rooms, page);
  ASSERT_EQ(rows.count, 2);
  // In the onclick arguments, single quotes are escaped with a backslash, so '1')+alert('x' stays
  // one string argument.
  const QString html = rows.Html();
  for (const SearchCell& cell : rows.cells)
    if (cell.type == SearchCell::Type::Room) {
      // The room cell must show the name as text, so the handler never appears as markup.
      EXPECT_FALSE(cell.html.contains("onerror")) << cell.html.toStdString();
    }
  // The argument cannot leave its string or its attribute.
  EXPECT_TRUE(html.contains("entrar('1\\')+alert(\\'x')")) << html.toStdString();
  // The favourite argument must be exactly what EncodeExternalArgument makes of the nodeid, 0x7F
  // and the name, and it must keep no double quote or ampersand that could end the attribute.
  const QString argument = EncodeExternalArgument(QStringLiteral("554740\x7FRock \"&amp;\" <img src=x onerror=alert(1)>'"));
  EXPECT_TRUE(html.contains("favoritar('" + argument + "')")) << html.toStdString();
  EXPECT_FALSE(argument.contains(u'"'));
  EXPECT_FALSE(argument.contains(u'&'));
}

TEST_F(Search, ResultPageCallsAreCheckedBeforeTheyAct) {
  struct Case {
    const char* name;
    QVariantList args;
    bool taken;
    SearchCall call;
    const char* node;
    QString room;
  };
  // A room name with both kinds of quote and an ampersand.
  const QString room = QStringLiteral("Sala \"A&B\" 'c'");
  // What reaches the bridge: the page's argument once the script has read it.
  QString favourite = QStringLiteral("554740\x7F") + room;
  // The page hands quotes and ampersands to the bridge as characters 5 and 6, and the resolved
  // roomName must equal the original name.
  favourite.replace(u'"', QChar(5)).replace(u'&', QChar(6));
  // Call names match regardless of case, and the nodeid is trimmed. Refused cases are a blank
  // argument, a non-numeric nodeid, two arguments, a non-string, an over-long string, an unknown
  // call name and a favourite whose id is not numeric.
  const Case cases[] = {
      {"entrar", {QStringLiteral(" 554740 ")}, true, SearchCall::Entrar, "554740", {}},
      {"ESPIAR", {QStringLiteral("354740")}, true, SearchCall::Espiar, "354740", {}},
      {"favoritar", {favourite}, true, SearchCall::Favoritar, "554740", room},
      {"entrar", {QStringLiteral("   ")}, false, SearchCall::Entrar, "", {}},          // nothing to do
      {"entrar", {QStringLiteral("1')+alert('x")}, false, SearchCall::Entrar, "", {}},  // not a NodeID
      {"espiar", {QStringLiteral("1"), QStringLiteral("2")}, false, SearchCall::Espiar, "", {}},
      {"espiar", {42}, false, SearchCall::Espiar, "", {}},
      {"espiar", {QString(5000, u'1')}, false, SearchCall::Espiar, "", {}},
      {"NickClick", {QStringLiteral("Ana")}, false, SearchCall::Entrar, "", {}},     // a room body's call
      {"favoritar", {QStringLiteral("abc\x7FRock")}, false, SearchCall::Favoritar, "", {}},
  };
  test::LogRecorder log;
  for (const Case& c : cases) {
    const auto request = ResolveSearchCall(QString::fromLatin1(c.name), c.args);
    ASSERT_EQ(request.has_value(), c.taken) << c.name;
    if (!request) continue;
    EXPECT_EQ(request->call, c.call);
    EXPECT_EQ(request->nodeId, c.node);
    EXPECT_EQ(request->roomName, c.room);
  }
  // Ten cases, three accepted and seven refused. The blank argument is refused without a log line,
  // which leaves six.
  EXPECT_EQ(log.lines.size(), 6) << log.lines.join(u'\n').toStdString();  // each refusal, but not the empty argument
}

}  // namespace
}  // namespace zumbio
