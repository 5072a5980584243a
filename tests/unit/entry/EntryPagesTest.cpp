// The entry's pages: key search, entry form, entry answer, room page and the
// avatar address of the login answer.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "entry/EntryPages.h"

using namespace zumbio;

namespace {

// The code host: a picture served from anywhere else is not accepted as the entry's code picture.
const QString kCode = QStringLiteral("img.batepapo.uol.com.br");
// 56 characters, long enough for the 50-character minimum that a Uol hidden key needs.
const QString kKey56 = QString(56, u'K');

// The key is the part of the picture path between "host/" and "=.jpg".
QString PicturePage(const QString& host, const QString& key) {
  return QStringLiteral("<body><form><div class=\"testTuring\"><img src=\"http://%1/%2=.jpg\" width=\"180\"></div>"
                        "</form></body>").arg(host, key);
}

QString HiddenKeyPage(const QString& key) {
  // The hidden key's value ends in '='. The CR LF around the input mimic a served page.
  return QStringLiteral("<body><form>\r\n<input name=\"key\" type=\"hidden\" value=\"%1=\">\r\n</form></body>").arg(key);
}

}  // namespace

TEST(EntryPagesTest, KeySearchByServiceAndLogin) {
  struct Case {
    const char* what;
    ServerKind kind;
    bool visitor;
    QString page;
    EntryKeySearch::Next next;
    QString key;
    bool hasCodeImage;
  };
  // The key runs up to "=.jpg", so an inner space and '=' come back unchanged.
  const QString ab = QStringLiteral("a b=c");
  const Case cases[] = {
      {"BOL picture", ServerKind::Bol, false, PicturePage(kCode, ab), EntryKeySearch::Next::CodePage, ab, true},
      {"visitor picture", ServerKind::Uol, true, PicturePage(kCode, "k1"), EntryKeySearch::Next::CodePage, "k1", true},
      {"visitor picture on the classic chat", ServerKind::Classic, true, PicturePage(kCode, "k2"),
       EntryKeySearch::Next::CodePage, "k2", true},
      {"visitor and a hidden key only", ServerKind::Uol, true, HiddenKeyPage(kKey56), EntryKeySearch::Next::End, "",
       true},
      {"subscriber picture", ServerKind::Uol, false, PicturePage(kCode, "k3"), EntryKeySearch::Next::CodePage, "k3",
       true},
      {"subscriber hidden key", ServerKind::Uol, false, HiddenKeyPage(kKey56), EntryKeySearch::Next::Post, kKey56,
       false},
      {"classic subscriber hidden key", ServerKind::Classic, false, HiddenKeyPage("shortkey"),
       EntryKeySearch::Next::Post, "shortkey", false},
      // The hidden key of a UOL page needs 50 characters or more with its closing "=".
      {"subscriber key too short", ServerKind::Uol, false, HiddenKeyPage("shortkey"), EntryKeySearch::Next::End, "",
       false},
      {"picture on another host", ServerKind::Uol, false, PicturePage("evil.example", "k4"),
       EntryKeySearch::Next::End, "", false},
      {"no markers", ServerKind::Bol, false, "<body>nada</body>", EntryKeySearch::Next::End, "", true},
  };
  for (const Case& c : cases) {
    const EntryKeySearch found = SearchEntryKey(c.page, c.kind, c.visitor, kCode);
    EXPECT_EQ(found.next, c.next) << c.what;
    EXPECT_EQ(found.key, c.key) << c.what;
    // hasCodeImage is compared only when the search goes on; for End it is not checked.
    if (c.next != EntryKeySearch::Next::End) {
      EXPECT_EQ(found.hasCodeImage, c.hasCodeImage) << c.what;
    }
  }
}

// When the search ends on a picture from another host, foreignPictureHost names that host, port
// included. It stays empty when there was no picture, or only a key that was too short.
TEST(EntryPagesTest, AKeySearchThatEndsNamesAPictureOnAnotherHost) {
  const struct {
    QString page;
    bool visitor;
    QString host;
  } cases[] = {
      {PicturePage("evil.example:81", "k4"), false, "evil.example:81"},
      {PicturePage("outro.example", "k6"), true, "outro.example"},
      {"<body>nada</body>", true, ""},
      {HiddenKeyPage("shortkey"), false, ""},
  };
  for (const auto& c : cases) {
    const EntryKeySearch found = SearchEntryKey(c.page, ServerKind::Uol, c.visitor, kCode);
    EXPECT_EQ(found.next, EntryKeySearch::Next::End);
    EXPECT_EQ(found.foreignPictureHost, c.host) << c.page.toStdString();
  }
  // A picture on the code host leads to the code page, with no other host named.
  EXPECT_TRUE(SearchEntryKey(PicturePage(kCode, "k7"), ServerKind::Bol, false, kCode).foreignPictureHost.isEmpty());
}

TEST(EntryPagesTest, EntryFormBodies) {
  struct Case {
    const char* what;
    EntryForm form;
    const char* body;
  };
  // Fills every field the same way, so cases differ only in kind, login and the two flags.
  auto form = [](ServerKind kind, bool visitor, bool picture, bool plus) {
    EntryForm f;
    f.kind = kind;
    f.visitorLogin = visitor;
    f.hasCodeImage = picture;
    f.uolPlus = plus;
    f.code = "ab 12";
    f.entryKey = "K%3d=";
    f.nick = "ana maria=";
    f.uolColour = 1;
    f.bolColour = 2;
    return f;
  };
  const Case cases[] = {
      {"UOL visitor", form(ServerKind::Uol, true, true, false),
       "text=ab+12&key=K%3d=%3d&ni=ana+maria%3d&co=%23fe0000&ioc=n&ic="},
      {"UOL visitor with UOL+", form(ServerKind::Uol, true, true, true),
       "text=ab+12&key=K%3d=%3d&ni=ana+maria%3d&co=%23fe0000&ioc=y&ic="},
      {"classic visitor never says UOL+", form(ServerKind::Classic, true, true, true),
       "text=ab+12&key=K%3d=%3d&ni=ana+maria%3d&co=%23fe0000&ioc=n&ic="},
      {"BOL takes its own colour, whatever the login", form(ServerKind::Bol, false, false, true),
       "text=ab+12&key=K%3d=%3d&ni=ana+maria%3d&co=%2300B038&ioc=y&ic="},
      {"subscriber with a picture", form(ServerKind::Uol, false, true, false),
       "co=%23fe0000&key=K%3d%3D%3D&text=ab 12&ni=ana+maria%3d&corA=%23fe0000&ic=&ioc=n&x=0&y=0"},
      {"subscriber with a hidden key and UOL+", form(ServerKind::Classic, false, false, true),
       "co=%23fe0000&key=K%3d%3D%3D&ni=ana+maria%3d&corA=%23fe0000&ic=&ioc=y&x=0&y=0"},
  };
  for (const Case& c : cases) EXPECT_EQ(EntryRequestBody(c.form), QString::fromLatin1(c.body)) << c.what;
  // Each '=' becomes an uppercase %3D; other characters are untouched.
  EXPECT_EQ(KeyWithEncodedEquals("a=b="), "a%3Db%3D");
}

TEST(EntryPagesTest, EntryAnswers) {
  struct Case {
    const char* what;
    const char* page;
    bool visitor;
    EntryOutcome outcome;
    const char* token;
  };
  const Case cases[] = {
      {"token", "<script>x = 'ro=ABC123'.substr(3); go('x.sub')</script>", true, EntryOutcome::Token, "ABC123"},
      {"token split by CR LF", "ro=AB\r\nC\r\nD.sub", true, EntryOutcome::Token, "ABCD"},
      {"token split by a quote", "ro=AB'+'CD.sub", true, EntryOutcome::Token, "AB+CD"},
      {"a lone line feed stays", "ro=AB\nCD.sub", true, EntryOutcome::Token, "AB\nCD"},
      {"ro= without .sub", "ro=ABCDEF", true, EntryOutcome::Empty, ""},
      {"nothing before .sub", "ro='.sub", true, EntryOutcome::Empty, ""},
      {"no ro=", "<p>C&oacute;digo incorreto</p>", true, EntryOutcome::NoToken, ""},
      {"RO= is not ro=", "RO=ABC.sub", true, EntryOutcome::NoToken, ""},
      {"empty answer", "", true, EntryOutcome::NoToken, ""},
      {"room full", "<p>n&ATILDE;o h&aacute; acentos dispon&iacute;veis na sala</p> ro=X.sub", true,
       EntryOutcome::RoomFull, ""},
      {"nick in use", "Nick j&aacute; est&aacute; sendo usado nesta sala", true, EntryOutcome::NickInvalid, ""},
      {"nick invalid", "NICK INV&AACUTE;LIDO PARA ESTA SALA", false, EntryOutcome::NickInvalid, ""},
      {"picture again for a subscriber", "<div class=\"testTuring\"><img src=\"http://x/k=.jpg\"> ro=X.sub", false,
       EntryOutcome::SubscriberRetry, ""},
      {"picture again for a visitor is no token", "<div class=\"testTuring\"><img src=\"http://x/k=.jpg\">", true,
       EntryOutcome::NoToken, ""},
  };
  for (const Case& c : cases) {
    const EntryAnswer answer = ParseEntryAnswer(QString::fromLatin1(c.page), c.visitor);
    // Outcomes are compared by name so a failure prints something readable.
    EXPECT_EQ(OutcomeName(answer.outcome), OutcomeName(c.outcome)) << c.what;
    EXPECT_EQ(answer.token, QString::fromLatin1(c.token)) << c.what;
  }
}

TEST(EntryPagesTest, RoomPages) {
  const QString uol = QStringLiteral("batepapo4.uol.com.br"), bol = QStringLiteral("batepapo2.bol.uol.com.br");
  // Builds a room page with a title, the nick script and a stream frame. closed=false leaves off
  // the closing </html>.
  auto page = [](const QString& title, const QString& stream, bool closed = true) {
    return QStringLiteral("<html><head><title>%1</title><script>\r\nvar name = 'ana';\r\n</script></head>"
                          "<frame src=\"http://%2/listen.html?ro=T\">%3")
        .arg(title, stream, closed ? QStringLiteral("</html>") : QString());
  };
  struct Case {
    const char* what;
    QString page;
    ServerKind kind;
    const char* title;
    const char* port;
  };
  const Case cases[] = {
      {"UOL", page("Bate-papo UOL - Rock", uol + ":9123"), ServerKind::Uol, "Rock", "9123"},
      {"UOL prefix in any case, every time", page("bate-papo uol - Bate-papo UOL - Rock", uol + ":1"),
       ServerKind::Uol, "Rock", "1"},
      {"BOL on the BOL stream host", page("Bate-papo BOL - Amizade", bol + ":7000"), ServerKind::Bol, "Amizade",
       "7000"},
      {"either stream host serves either kind", page("Bate-papo BOL - X", uol + ":81"), ServerKind::Bol, "X", "81"},
      {"classic", page("Bate-papo UOL - Clássico - Clássico", uol + ":82"), ServerKind::Classic, "Clássico", "82"},
      {"classic keeps other titles", page("Bate-papo UOL - Clássico - Rock", uol + ":83"), ServerKind::Classic,
       "Bate-papo UOL - Clássico - Rock", "83"},
      {"no </html>", page("Bate-papo UOL - Rock", uol + ":9123", false), ServerKind::Uol, "Rock", ""},
      {"unknown stream host", page("Bate-papo UOL - Rock", "evil.example:9123"), ServerKind::Uol, "Rock", ""},
  };
  for (const Case& c : cases) {
    const RoomPage room = ParseRoomPage(c.page, c.kind, uol, bol);
    EXPECT_TRUE(room.nickFound) << c.what;
    EXPECT_EQ(room.serviceNick, "ana") << c.what;
    EXPECT_EQ(room.roomTitle, QString::fromUtf8(c.title)) << c.what;
    EXPECT_EQ(room.streamPort, QString::fromLatin1(c.port)) << c.what;
  }
  // Without the nick nothing else is read.
  const RoomPage none = ParseRoomPage("<title>Bate-papo UOL - Rock</title>var name = 'ab';</html>", ServerKind::Uol,
                                      uol, bol);
  EXPECT_FALSE(none.nickFound);
  EXPECT_TRUE(none.roomTitle.isEmpty());
  // The nick loses its quotes; the match runs to the last "';" within 50 characters.
  EXPECT_EQ(ParseRoomPage("VAR NAME = 'd''artagnan';", ServerKind::Uol, uol, bol).serviceNick, "dartagnan");
}

TEST(EntryPagesTest, AvatarAddressInTheLoginAnswer) {
  const QString domain = QStringLiteral(".avatar.uol.com.br");
  // The domain is matched without regard to case ("Avatar"), but the address comes back exactly as
  // found. The label in front of the domain becomes profileId.
  AvatarAddress found =
      FindAvatarAddress("<img src=\"HTTP://abc123.Avatar.uol.com.br/avatar.jpg\">", domain);
  EXPECT_EQ(found.url, "HTTP://abc123.Avatar.uol.com.br/avatar.jpg");
  EXPECT_EQ(found.profileId, "abc123");
  // An empty label, a different character in place of the dot, or no address at all gives an empty
  // url.
  EXPECT_TRUE(FindAvatarAddress("http://.avatar.uol.com.br/avatar.jpg", domain).url.isEmpty());
  EXPECT_TRUE(FindAvatarAddress("http://abc.avatarXuol.com.br/avatar.jpg", domain).url.isEmpty());
  EXPECT_TRUE(FindAvatarAddress("<p>Senha incorreta</p>", domain).url.isEmpty());
  // The local service's domain carries a port.
  found = FindAvatarAddress("http://u7.avatar.localhost:8804/avatar.jpg", ".avatar.localhost:8804");
  EXPECT_EQ(found.profileId, "u7");
}

// Garbage of several megabytes: every search stays bounded (no timing
// asserted here; bench/entry measures it).
TEST(EntryPagesTest, LargeAndBinaryPagesAreReadWithoutHarm) {
  QString repeated;
  // Repeats the picture prefix with no closing "=.jpg" until the page exceeds four million
  // characters. The search must run through it and end.
  const QString prefix = QStringLiteral("<div class=\"testTuring\"><img src=\"http://") + kCode + u'/';
  while (repeated.size() < 4'000'000) repeated += prefix + QString(900, u'x');
  EXPECT_EQ(SearchEntryKey(repeated, ServerKind::Uol, false, kCode).next, EntryKeySearch::Next::End);
  QString binary(3'000'000, QChar());
  // Fills the page with code units derived from the index, nulls among them.
  for (qsizetype i = 0; i < binary.size(); ++i) binary[i] = QChar(ushort((i * 2654435761u) >> 24));
  // A room-full message after three million characters of noise is still found.
  EXPECT_EQ(ParseEntryAnswer(binary + "N&atilde;o h&aacute; acentos dispon&iacute;veis na sala", false).outcome,
            EntryOutcome::RoomFull);
  // The two-argument call leaves the stream hosts at their defaults. The noise must yield no nick.
  EXPECT_FALSE(ParseRoomPage(binary + "</html>", ServerKind::Uol).nickFound);
  EXPECT_TRUE(FindAvatarAddress(binary, ".avatar.uol.com.br").url.isEmpty());
}
