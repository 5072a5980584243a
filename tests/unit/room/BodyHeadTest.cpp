#include <QTemporaryDir>

#include "base/TXMLConfig.h"
#include "body/BodyAddresses.h"
#include "common/TestHome.h"
#include "room/BodyHead.h"
#include "room/RoomSettings.h"
#include "unit/room/BodyScan.h"
#include "unit/room/RoomTestSupport.h"

using namespace zumbio;

namespace {

using BodyHead = test::BodyTest;

// The head's own scripts, and nothing else.
const QList<QRegularExpression> kHeadScripts = {
    QRegularExpression("^function scl\\(\\) \\{"), QRegularExpression("^function deleteline\\(buttonObj\\) \\{"),
    QRegularExpression("^parent\\.setInactive = function \\(b\\) \\{"),
    QRegularExpression("^function generateBPMURLs\\(e, d, g\\) \\{")};

// What is wrong with the head, besides the title and meta elements it has.
QStringList HeadProblems(const QString& head) {
  // Appending "</body>" closes the body element the head opens, so the balance check does not
  // report it. <meta> and <title> are forbidden in body HTML but belong in a head, so every report
  // of them is removed.
  QStringList problems = test::BodyViolations(head + "</body>", kHeadScripts);
  problems.removeAll("element <meta>");
  problems.removeAll("element <title>");
  return problems;
}

// True when any script element has a src attribute, that is, when a script is loaded from an
// address.
bool LoadsAScript(const QString& head) {
  for (const test::ScannedTag& tag : test::ScanBody(head).tags)
    for (const auto& [name, value] : tag.attributes)
      if (tag.name == u"script" && name == u"src") return true;
  return false;
}

// Returns the whole carriage-return piece that starts with the selector followed by " { ". The " {
// " keeps "div.aviso" from matching "div.aviso font". Gives an empty string when no such rule
// exists.
QString RuleOf(const QString& head, const QString& selector) {
  for (const QString& piece : head.split(u'\r'))
    if (piece.startsWith(selector + " { ")) return piece;
  return {};
}

}  // namespace

TEST_F(BodyHead, IsItsPiecesJoinedByCarriageReturns) {
  const QStringList pieces = BuildBodyHead(BodyHeadSettings()).split(u'\r');
  ASSERT_GT(pieces.size(), 10);
  EXPECT_EQ(pieces.mid(0, 5), QStringList({"<!doctype html>", "<head>",
                                           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />",
                                           "<title>Carregando...</title>", "<style type=\"text/css\">"}));
  // The last three pieces are joined with '|' so they can be compared as one string.
  EXPECT_EQ(pieces.mid(pieces.size() - 3, 3).join(u'|').toStdString(),
            "<div class=\"programa\"><div class=\"imagem\"><img src=\"file:///opt/zumbio/imagem/zmblogo.png\" "
            "width=\"128\" height=\"48\" /></div><div class=\"texto\"><br />Sugestões, dúvidas ou reportar problemas: "
            "<a href=\"https://forum.zumbio.example/\" target=\"_blank\">Fórum Zumbio</a><br />Obtenha mais "
            "informações no site: <a href=\"https://site.zumbio.example/\" target=\"_blank\">"
            "https://site.zumbio.example/</a></div></div>|<!-- Fim div header -->|<div id=\"clear\"></div>");
  EXPECT_TRUE(pieces.contains("</head>"));
  EXPECT_TRUE(pieces.contains("<body bgcolor=\"#FFFFFF\">"));
  EXPECT_EQ(RuleOf(pieces.join(u'\r'), "em.reservado a"),
            "em.reservado a { color: #11378a; background: url(\"file:///opt/zumbio/imagem/webcam.gif\") no-repeat; "
            "padding-left: 18px }");
}

// With greyEntryLines, div.aviso gains the grey colour and italics, and a separate rule greys its
// font elements. Without it only the spacing and the background image remain, and RuleOf finds no
// font rule.
TEST_F(BodyHead, EntryLinesAreGreyItalicsOnlyWithActionUol) {
  BodyHeadSettings s;
  s.noticeImageUrl = "file:///home/u/fundo.png";
  const QString grey = BuildBodyHead(s);
  EXPECT_EQ(RuleOf(grey, "div.aviso"),
            "div.aviso { margin-top: 8px; padding: 5px; color: #959595 !important; font-style: italic; "
            "background-image: url(\"file:///home/u/fundo.png\") }");
  EXPECT_EQ(RuleOf(grey, "div.aviso font"), "div.aviso font { color: #959595 !important }");
  s.greyEntryLines = false;
  const QString plain = BuildBodyHead(s);
  EXPECT_EQ(RuleOf(plain, "div.aviso"),
            "div.aviso { margin-top: 8px; padding: 5px; background-image: url(\"file:///home/u/fundo.png\") }");
  EXPECT_EQ(RuleOf(plain, "div.aviso font"), "");
}

// The old profile is the default, and then no script is loaded and the head passes the check.
// Turning it off adds the widget's script tag as a piece of its own.
TEST_F(BodyHead, LoadsTheProfileWidgetOnlyWithoutOldProfiles) {
  BodyHeadSettings s;
  ASSERT_TRUE(s.oldProfile);  // the default
  const QString old = BuildBodyHead(s);
  EXPECT_FALSE(LoadsAScript(old));
  EXPECT_EQ(HeadProblems(old).join("; ").toStdString(), "");
  s.oldProfile = false;
  EXPECT_TRUE(LoadsAScript(BuildBodyHead(s)));
  EXPECT_TRUE(BuildBodyHead(s).contains(
      "\r<script type=\"text/javascript\" src=\"http://perfil.uol.example/js/perfil-widget.js\"></script>\r"));
}

// Each value falls back in its own way. The font name keeps only its letters, as
// "Verdanastylescriptaler" shows, and size 999 gives 12px. The colours give #000000, #E0E0E0 and
// #FFFFFF. With these values the head still passes the check.
TEST_F(BodyHead, SettingsThatAreNoStyleValuesGiveTheDefaults) {
  BodyHeadSettings s;
  s.fontName = "Verdana;}</style><script>alert(1)</script>";
  s.fontSize = 999;
  s.fontColor = "red;} body{display:none";
  s.ownColor = "#E0E0E0\"><script>";
  s.bodyColor = "\"><script>alert(1)</script>";
  s.caption = "</title><script>alert(1)</script>";
  const QString head = BuildBodyHead(s);
  EXPECT_EQ(RuleOf(head, "body").left(40), "body { font: 12px Verdanastylescriptaler");
  EXPECT_TRUE(RuleOf(head, "body").contains("color: #000000;"));
  EXPECT_TRUE(RuleOf(head, ".pessoal").contains("background-color: #E0E0E0 }"));
  EXPECT_TRUE(head.contains("<body bgcolor=\"#FFFFFF\">"));
  EXPECT_EQ(HeadProblems(head).join("; ").toStdString(), "");
}

TEST_F(BodyHead, TakesItsValuesFromTheRoomsSettings) {
  test::ScopedHome home;
  {
    TXMLConfig cfg;
    cfg.WriteBool("HTML", "Fundo", true);
    cfg.WriteString("HTML", "Fundo_Text", "/home/u/meu \"fundo\").png");
    cfg.WriteBool("HTML", "Action_UOL", false);
    cfg.WriteInteger("HTML", "Font_Size", 20);
  }
  const BodyHeadSettings s = BodyHeadSettingsOf(ReadRoomSettings(), "Sala 1");
  EXPECT_FALSE(s.greyEntryLines);
  EXPECT_TRUE(s.oldProfile);
  EXPECT_EQ(s.fontSize, 20);
  EXPECT_EQ(s.ownColor, "#E0E0E0");
  const QString head = BuildBodyHead(s);
  EXPECT_TRUE(head.contains("<title>Sala 1</title>"));
  // The picture's address cannot end its url("...") early.
  EXPECT_TRUE(RuleOf(head, "body").contains("background-image: url(\"file:///home/u/meu %22fundo%22).png\");"))
      << RuleOf(head, "body").toStdString();
}

// ProgramFolderUrl percent-encodes the folder: the space becomes %20 and '#' becomes %23.
TEST_F(BodyHead, ProgramFolderIsTheDocumentsBase) {
  EXPECT_EQ(ProgramFolderUrl(), "file:///opt/zumbio/");
  Folders::SetProgramFolder("/opt/zum bio#1/");
  EXPECT_EQ(ProgramFolderUrl(), "file:///opt/zum%20bio%231/");
}
