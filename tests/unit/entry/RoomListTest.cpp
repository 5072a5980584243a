// The room list's three readers, the listing addresses and the header, on
// pages written the way each kind of the service writes them.
#include <gtest/gtest.h>

#include "datafiles/EngineDefinitions.h"
#include "entry/RoomList.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {

// gtest uses this to print rows in failed comparisons as {name, people, nodeId}. It sits in
// zumbio, RoomRow's namespace, so argument-dependent lookup finds it.
void PrintTo(const RoomRow& row, std::ostream* os) {
  *os << '{' << row.name.toStdString() << ", " << row.people.toStdString() << ", " << row.nodeId.toStdString() << '}';
}

namespace {

// The built-in engine definitions, parsed from empty text.
EngineDefinitions Defaults() { return ParseEngineText({}); }

// A Uol theme page. The first row's cells span several lines, and the row inside the blocoFacebook
// div lies past the end of the block and must not be listed.
const char* const kUolTheme = R"(<html><body><h2>Sao Paulo</h2>
<table summary="Salas do tema"><thead>
<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>
</thead><tbody>
<tr>
<th><a href="goroom.html?nodeid=554710" rel="nofollow">São Paulo (1)</a></th>
<td>12</td>
</tr>
<tr><th><a href="goroom.html?nodeid=554714" rel="nofollow">São Paulo (2)</a></th><td>0</td></tr>
</tbody></table>
<div class="blocoFacebook"><th><a href="goroom.html?nodeid=1" rel="nofollow">Fora do bloco</a></th><td>9</td></div>
</body></html>)";

// A subscribers' theme: each name is plain th text and its nodeid sits in a separate link cell, so
// the reader needs other expressions. The &amp; entity is expected to stay as sent.
const char* const kUolSubscribers = R"(<table summary="Salas de Salas abertas por assinante">
<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>
<tr>
<th>Sala do Assinante</th>
<td>3</td>
<td><a href="goroom.html?nodeid=554780">Entrar</a></td>
</tr>
<tr>
<th>Clube &amp; Cia</th>
<td>14</td>
<td><a href="goroom.html?nodeid=554781">Entrar</a></td>
</tr>
</table><div class="blocoFacebook"></div>)";

// The same kind of page with no rows and the no-rooms paragraph, which must set emptyTheme.
const char* const kUolEmptySubscribers = R"(<table summary="Salas de Salas abertas por assinante">
<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>
</table>
<p>Nenhuma sala criada neste tema. Assinantes podem criar salas.</p>
<div class="blocoFacebook"></div>)";

// A Bol page with CRLF line ends and tabs; the first name cell has bold markup and an image inside
// the link.
const char* const kBolTheme = "<table><thead><tr><th>Sala</th><th>Pessoas</th></tr></thead>\r\n<tbody>\r\n"
                              "\t<tr>\r\n\t\t<th><a href=\"goroom.html?nodeid=354742\">Pagode &amp; <b>Samba</b>"
                              "<img src=\"/batepapo/img/sala.gif\" alt=\"\"></a></th>\r\n\t\t<td>7</td>\r\n\t</tr>\r\n"
                              "\t<tr><th><a href=\"goroom.html?nodeid=354710\">São Paulo (1)</a></th><td>40</td></tr>\r\n"
                              "</tbody>\r\n</table>";

// A classic page, where people come from abreSala's second argument, so abreSala(1234,17) gives
// nodeId 1234 and people 17. The row whose name is blank and has no abreSala call must be skipped.
const char* const kClassicTheme = R"(<table>
<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>
  <tr><th><a href="goroom.html?nodeid=1234" onclick="abreSala(1234,17);" rel="nofollow">Bate-papo 1</a></th></tr>

<tr><th><a href="goroom.html?nodeid=5" rel="nofollow">   </a></th></tr>
<tr><th><a href="goroom.html?nodeid=454710" onclick="abreSala(454710,3);" rel="nofollow">São Paulo (1)</a></th></tr>
</table><div class="blocoFacebook"></div>)";

TEST(RoomListTest, EachReaderCutsNamePeopleAndNodeIdOutOfItsKindsPage) {
  struct Case {
    const char* what;
    ServerKind mode;
    const char* page;
    std::vector<RoomRow> rows;
    bool subscribers;
    bool emptyTheme;
  };
  const Case cases[] = {
      {"UOL theme: values from several lines; nothing after the block", ServerKind::Uol, kUolTheme,
       {{"São Paulo (1)", "12", "554710"}, {"São Paulo (2)", "0", "554714"}}, false, false},
      {"UOL subscribers' theme: its own expressions, entities left as sent", ServerKind::Uol, kUolSubscribers,
       {{"Sala do Assinante", "3", "554780"}, {"Clube &amp; Cia", "14", "554781"}}, true, false},
      {"UOL subscribers' theme without rooms", ServerKind::Uol, kUolEmptySubscribers, {}, true, true},
      {"BOL: markup in the name cell leaves its text, entities decoded",
       ServerKind::Bol, kBolTheme, {{"Pagode & Samba", "7", "354742"}, {"São Paulo (1)", "40", "354710"}}, false,
       false},
      {"classic: abreSala(NODEID,PEOPLE); blank names skipped", ServerKind::Classic, kClassicTheme,
       {{"Bate-papo 1", "17", "1234"}, {"São Paulo (1)", "3", "454710"}}, false, false},
  };
  // Each page is read by the reader for its case's mode, and the listing must carry that mode
  // back.
  for (const Case& c : cases) {
    const RoomListing listing = ParseRoomList(c.mode, QString::fromUtf8(c.page), Defaults());
    EXPECT_EQ(listing.mode, c.mode) << c.what;
    EXPECT_EQ(listing.rows, c.rows) << c.what;
    EXPECT_EQ(listing.subscribersTheme, c.subscribers) << c.what;
    EXPECT_EQ(listing.emptyTheme, c.emptyTheme) << c.what;
  }
}

TEST(RoomListTest, PagesWithoutTheirBlockGiveNoRows) {
  const EngineDefinitions engine = Defaults();
  // Pages lacking a usable block: empty text, a page with no table, the end marker placed before
  // the start markers, and leading non-ASCII bytes followed by an end with no start.
  for (const char* page : {"", "<html><body><p>Tema inexistente.</p></body></html>",
                           "blocoFacebook <th><span>OCUPANTES <tbody>", "\xff\xfe<tbody></table>"}) {
    for (ServerKind mode : {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic})
      EXPECT_TRUE(ParseRoomList(mode, QString::fromLatin1(page), engine).rows.empty()) << page;
  }
  // Each kind's page read by another kind's reader gives nothing either.
  EXPECT_TRUE(ParseBolRoomList(QString::fromUtf8(kUolTheme)).rows.empty());
  // Each kind's page is also fed to the wrong reader, which must find no rows.
  EXPECT_TRUE(ParseUolRoomList(QString::fromUtf8(kBolTheme), engine).rows.empty());
  EXPECT_TRUE(ParseClassicRoomList(QString::fromUtf8(kBolTheme)).rows.empty());
}

TEST(RoomListTest, TheUolReaderFollowsTheEngineDefinitions) {
  const QString page = QString::fromUtf8(kUolTheme);
  // Without UOLEND the default "blocoFacebook" ends the block.
  const EngineDefinitions noEnd = ParseEngineText(QStringLiteral("[CONF]\r\nUOLSTART=<th><span>OCUPANTES\r\n"));
  EXPECT_EQ(noEnd.UOLEND, "blocoFacebook");
  EXPECT_EQ(ParseUolRoomList(page, noEnd).rows.size(), 2u);
  // Another name expression changes the names and nothing else.
  const EngineDefinitions other =
      ParseEngineText(QStringLiteral("[CONF]\r\nUOLSALA=nodeid=[0-9]+\" rel\r\nUOLSALASTART==\r\nUOLSALAEND=\"\r\n"));
  // The name expression matches 'nodeid=554710"'; the start and end markers cut between '=' and
  // '"', leaving "554710" as the name, while people and nodeId come out as with the defaults.
  EXPECT_EQ(ParseUolRoomList(page, other).rows,
            (std::vector<RoomRow>{{"554710", "12", "554710"}, {"554714", "0", "554714"}}));
  // Empty definitions (a deleted file) list nothing; so does an expression
  // that cannot be compiled.
  EXPECT_TRUE(ParseUolRoomList(page, EngineDefinitions()).rows.empty());
  // An expression that fails to compile gives no rows at all, not a partial listing.
  EXPECT_TRUE(ParseUolRoomList(page, ParseEngineText(QStringLiteral("[CONF]\r\nUOLSALA=(unclosed\r\n"))).rows.empty());
}

TEST(RoomListTest, ListingAddressesHeaderAndLoadingLine) {
  struct Case {
    ServerKind mode;
    HostRole host;
    const char* path;
    const char* header;
    const char* loading;
  };
  // Classic uses the Uol entry host and the Uol path, but its own loading line.
  for (const Case& c : {Case{ServerKind::Uol, HostRole::UolEntry, "/bytheme.html?nodeid=310101", "UOL - Papo  Livre",
                             "carregando salas UOL..."},
                        Case{ServerKind::Bol, HostRole::BolEntry, "/batepapo/bytheme.html?nodeid=310101",
                             "BOL - Papo  Livre", "carregando salas BOL..."},
                        Case{ServerKind::Classic, HostRole::UolEntry, "/bytheme.html?nodeid=310101",
                             "UOL - Papo  Livre", "carregando salas UOL Clássicas..."}}) {
    const RoomListRequest request = ListingRequest(c.mode, QStringLiteral("310101"));
    EXPECT_EQ(request.host, c.host);
    EXPECT_EQ(request.path, c.path);
    // Every '&' is dropped, so "&Papo & &Livre" becomes "Papo  Livre" with two spaces, and the
    // kind's prefix goes in front.
    EXPECT_EQ(ListingHeader(c.mode, QStringLiteral("&Papo & &Livre")), QString::fromUtf8(c.header));
    EXPECT_EQ(LoadingLogText(c.mode), QString::fromUtf8(c.loading));
  }
}

TEST(RoomListTest, EveryReadingEndsWithItsLogLines) {
  test::LogRecorder log;
  // The empty subscribers' page logs the completion line and then the no-rooms line. Every other
  // reading logs only the completion line, even a Bol reading of empty text.
  LogListing(ParseUolRoomList(QString::fromUtf8(kUolEmptySubscribers), Defaults()));
  LogListing(ParseUolRoomList(QString::fromUtf8(kUolTheme), Defaults()));
  LogListing(ParseBolRoomList({}));
  EXPECT_EQ(log.lines, (QStringList{"Salas|Listagem completa.", "assinantes|Nenhuma sala criada neste tema.",
                                    "Salas|Listagem completa.", "Salas|Listagem completa."}));
}

}  // namespace
}  // namespace zumbio
