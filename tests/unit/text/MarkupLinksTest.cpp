/*
 * Tests the link markup added to room messages: escaping text for a script string, carrying quotes
 * and ampersands through control characters, icons before video links, the quote button, and
 * turning the profile widget script into a plain profile link. The fixture sets the program folder
 * and three host roles before each test and clears them afterwards. The produced markup reads them
 * for image paths and host names.
 */
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "text/MarkupLinks.h"
#include "unit/text/TextCase.h"

using namespace zumbio;
using test::ExpectCases;

namespace {

class MarkupLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::SetProgramFolder("/opt/zumbio");
    SetHost(HostRole::VideoSite, "youtube.com");
    SetHost(HostRole::UolProfile, "perfil.example");
    SetHost(HostRole::AvatarDomain, ".avatar.example");
  }
  void TearDown() override {
    Folders::SetProgramFolder(QString());
    for (HostRole role : {HostRole::VideoSite, HostRole::UolProfile, HostRole::AvatarDomain}) SetHost(role, QString());
  }
};

// The service's profile widget as its pages carry it.
QString Widget(const QString& code, const QString& lineEnd = "\n") {
  // The placeholder takes the profile code, and lineEnd swaps every newline, so the tests can feed
  // CR LF text and expect LF in the result.
  QString w = QStringLiteral(
      "<script type=\"text/javascript\">\nvar tsPerfilBP = new Date().getTime();\n"
      "document.write(\"<span id='fotoPerfil\"+tsPerfilBP+\"' style='display:inline-block; "
      "margin-right:5px;'></span>\");\nvar perfilWidget;\nperfilWidget = new UOL.PERFILWIDGET({\n"
      "locator:'fotoPerfil'+tsPerfilBP,\ncodProfile:'%1',\ntarget:'_blank',\nskin:'batepapo',\n"
      "callback:function(){}\n});\n</script>")
                  .arg(code);
  return w.replace("\n", lineEnd);
}

// The link expected for code abc12345, built from the profile and avatar hosts set in SetUp.
const QString kProfileLink = QStringLiteral(
    R"(<a href="http://perfil.example/content.html?action=contentsFromAuthor&codProfile=abc12345" target="_blank">)"
    R"(<img src="http://abc12345.avatar.example/avatar.jpg" border="0" height="39" alt="Ver este perfil" )"
    R"(title="Ver este perfil"></a>&nbsp;)");

}  // namespace

// Backslash, CR, LF and the single quote are escaped. Every "script" in any case is split into a
// string concatenation, always written in lower case.
TEST(JsStringEscape, EscapesAndBreaksTheScriptWord) {
  ExpectCases(JsStringEscape, {
      {R"(a\b)", R"(a\\b)"},
      {"l1\r\nl2", R"(l1\r\nl2)"},
      {"it's", R"(it\'s)"},
      {"<script>", "<s' + 'cript>"},
      {"SCRIPT Script", "s' + 'cript s' + 'cript"},  // any case becomes the lower-case break
      {"scriptscript", "s' + 'cripts' + 'cript"},
  });
}

// The double quote becomes character 5 and the ampersand character 6, while the single quote is
// escaped. Decoding turns 5 and 6 back.
TEST(ExternalArgument, CarriesQuotesAndAmpersandsAsControlCharacters) {
  const QString encoded = EncodeExternalArgument(R"(a"b&c'd)");
  EXPECT_EQ(encoded, QString("a") + QChar(5) + "b" + QChar(6) + R"(c\'d)");
  EXPECT_EQ(DecodeExternalArgument(QString("a") + QChar(5) + "b" + QChar(6) + "c"), R"(a"b&c)");
}

// Only an http link on the configured video host gets icons, inserted once before the first such
// link. The video id stops before "&feature=x", and the watch link becomes a /v/ link for
// TubeClick.
TEST_F(MarkupLinks, VideoLinkGetsItsIconsBeforeTheFirstVideoLinkOnly) {
  EXPECT_EQ(DecorateVideoLink("sem link"), "sem link");
  EXPECT_EQ(DecorateVideoLink("veja http://example.com/x"), "veja http://example.com/x");
  EXPECT_EQ(DecorateVideoLink("youtube.com/watch?v=abc"), "youtube.com/watch?v=abc");  // not a link

  const QString icons = QStringLiteral(
      R"(<a href="http://www.youtube.com/watch?v=abc_12" target="_blank"><img src="/opt/zumbio/imagem/youtube.png" )"
      R"(alt="Assistir no YouTube" width="16" height="16" border="0" /></a>)"
      R"X(<a style="cursor: Hand" onclick="window.external.TubeClick('http://www.youtube.com/v/abc_12')"> )X"
      R"(<img src="/opt/zumbio/imagem/zmbtube.png" width="16" height="15" border="0" alt="Assistir no Zumbio" /></a> )");
  EXPECT_EQ(DecorateVideoLink("veja http://www.youtube.com/watch?v=abc_12&feature=x fim"),
            "veja " + icons + "http://www.youtube.com/watch?v=abc_12&feature=x fim");

  const QString two = DecorateVideoLink("http://youtube.com/v/XYZ e http://www.youtube.com/v/QQ");
  EXPECT_EQ(two.count("TubeClick"), 1);
  EXPECT_TRUE(two.contains("TubeClick('http://youtube.com/v/XYZ')"));
  EXPECT_TRUE(two.endsWith("</a> http://youtube.com/v/XYZ e http://www.youtube.com/v/QQ"));
  // The domain's last letter is optional in the pattern.
  EXPECT_TRUE(DecorateVideoLink("http://youtube.co/v/QQ").contains("TubeClick('http://youtube.co/v/QQ')"));
}

// Time, nick, verb and target are joined, with ": " and the message added only when the message is
// not blank. The result passes through script escaping and the quote and ampersand encoding.
TEST_F(MarkupLinks, QuoteLinkQuotesTheWholeLine) {
  const auto link = [](const QString& quoted) {
    return R"(<a style="cursor: Hand" onclick="window.external.QuoteClick(')" + quoted +
           R"X(')"><img src="/opt/zumbio/imagem/quote.png" width="16" height="16" border="0" alt="Comentar" /></a> )X";
  };
  EXPECT_EQ(QuoteLink("12:00", "Ana", "fala para", "Todos", ""), link("12:00 Ana fala para Todos"));
  EXPECT_EQ(QuoteLink("12:00", "Ana", "fala para", "Todos", " \t "), link("12:00 Ana fala para Todos"));
  EXPECT_EQ(QuoteLink("12:00", "Ana", "fala para", "Bia", "oi"), link("12:00 Ana fala para Bia: oi"));
  // Tabs and line breaks go, then each pair of spaces: three leave one.
  EXPECT_EQ(QuoteLink(" 12:00", "Ana", "fala para", "Bia", "a\tb\r\nc   d "), link("12:00 Ana fala para Bia: abc d"));
  EXPECT_EQ(QuoteLink("1", "Ana", "(reservadamente) fala para", "Bia", "it's \"x\" & y"),
            link("1 Ana (reservadamente) fala para Bia: it\\'s " + QString(QChar(5)) + "x" + QChar(5) + " " +
                 QChar(6) + " y"));
}

// Without the link flag the widget is returned as found, with LF endings. With the flag the
// profile link is built instead. Text without a widget, or a code under five characters, gives an
// empty result.
TEST_F(MarkupLinks, ProfileWidgetInTheRoom) {
  const QString chunk = "<td>Ana</td>" + Widget("abc12345", "\r\n") + "<td>oi</td>";
  EXPECT_EQ(ProfileWidgetToLink(chunk, false, false), Widget("abc12345"));
  EXPECT_EQ(ProfileWidgetToLink(chunk, true, false), kProfileLink);
  EXPECT_EQ(ProfileWidgetToLink("<td>Ana</td>", false, false), "");
  EXPECT_EQ(ProfileWidgetToLink("<td>Ana</td>", true, false), "");
  EXPECT_EQ(ProfileWidgetToLink(Widget("abc"), true, false), "");  // a code of under five characters
}

// On spy pages the conversion is made in place. Tabs are removed, CR LF becomes LF, and the link
// sits between line breaks inside the surrounding text.
TEST_F(MarkupLinks, ProfileWidgetInPlaceOnSpyPages) {
  // The spy page has the script tags removed before.
  QString inner = Widget("abc12345", "\r\n");
  inner.remove("<script type=\"text/javascript\">").remove("</script>");
  EXPECT_EQ(ProfileWidgetToLink("antes\t" + inner + " depois", true, true), "antes\n" + kProfileLink + "\n depois");
  EXPECT_EQ(ProfileWidgetToLink("a\tb\r\nc", true, true), "ab\nc");
  // A block that names no profile goes away rather than leaving its script text.
  QString bad = Widget("ab");
  bad.remove("<script type=\"text/javascript\">").remove("</script>");
  EXPECT_EQ(ProfileWidgetToLink("x" + bad + "y", true, true), "x\n\ny");
}
