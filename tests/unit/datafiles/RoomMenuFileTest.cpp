/*
 * Tests the room menu parser, which reads level^caption^tag^kind lines into a tree. Each level-n
 * line becomes a child of the latest level n-1 item, and level 0 lines go under a hidden item.
 * menu.lines keeps the parsed lines flat, in file order. Outline prints a tree as compact text, so
 * each case compares a single string. Problems are logged with the file name and line number.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/LogAndFiles.h"
#include "datafiles/RoomMenuFile.h"

using namespace zumbio;

namespace {

// The tree as an outline: "caption(tag,kind)" with children in braces; the
// hidden item's children come first, after "hidden".
QString Outline(const std::vector<RoomMenuItem>& items) {
  QStringList parts;
  for (const RoomMenuItem& i : items) {
    QString s = i.caption;
    // The tag and kind are shown only when either one is set, so a plain submenu prints as its
    // caption alone.
    if (!i.tag.isEmpty() || !i.kind.isEmpty()) s += "(" + i.tag + "," + i.kind + ")";
    if (!i.children.empty()) s += "{" + Outline(i.children) + "}";
    parts << s;
  }
  return parts.join(' ');
}

QString Outline(const RoomMenu& menu) {
  QString s = Outline(menu.items);
  // The hidden item's children print first, before the visible items.
  if (!menu.hidden.children.empty()) s = "hidden{" + Outline(menu.hidden.children) + "} " + s;
  return s;
}

// The name given here is the one that log lines report.
QString Parse(const char* text) { return Outline(ParseRoomMenu(QString::fromUtf8(text), "uol.zmb")); }

}  // namespace

TEST(RoomMenuFileTest, BuildsTheTreeByLevel) {
  const struct { const char* name; const char* text; const char* outline; } cases[] = {
      {"level 2 after level 1 is its child; the parent is a plain submenu",
       "1^Cidades\n2^Campinas^1001^uol\n2^Santos^1002^uol", "Cidades{Campinas(1001,uol) Santos(1002,uol)}"},
      {"level 0 goes under the hidden first item", "0^Oculta^5^bol\n1^Topo", "hidden{Oculta(5,bol)} Topo"},
      {"a level-n entry goes under the most recent level n-1, however old",
       "1^A\n2^B\n3^C\n1^D\n3^E", "A{B{C E}} D"},
      {"comment, trim and empty lines", "## cabeçalho\n\n   1^Idades ## até 30\n  \t\n2^20 a 30^77^old  ",
       "Idades{20 a 30(77,old)}"},
      {"\"##\" in a caption cuts it", "1^Sala ##1^9^uol", "Sala"},
      {"tag only when all digits", "1^A^12a^uol\n1^B^-3^uol\n1^C^^bol", "A(,uol) B(,uol) C(,bol)"},
      {"missing fields are empty; the fifth keeps the rest", "1^X^7^uol^res^erva^do\n1^Y", "X(7,uol) Y"},
      {"kind is exact", "1^A^1^UOL\n1^B^2^velho", "A(1,UOL) B(2,velho)"},
  };
  // A tag is kept only when it is all digits, so -3 and 12a are dropped. "##" starts a comment
  // even inside a caption. The kind is compared exactly, including its case.
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), QString::fromUtf8(c.outline)) << c.name;
}

TEST(RoomMenuFileTest, BarBecomesALineBreakInTagAndKindOnly) {
  // Bars become CRLF in the tag and kind after the split, so the tag fails the all-digit test
  // while the caption keeps its bar.
  const RoomMenu menu = ParseRoomMenu("1^a|b^1|2^u|ol^r|s", "uol.zmb");
  ASSERT_EQ(menu.lines.size(), 1u);
  EXPECT_EQ(menu.lines[0].caption, "a|b");
  EXPECT_EQ(menu.lines[0].tag, "") << "\"1\\r\\n2\" is not all digits";
  EXPECT_EQ(menu.lines[0].kind, "u\r\nol");
}

TEST(RoomMenuFileTest, NonNumericLevelEndsTheBuildingKeepingWhatWasBuilt) {
  test::LogCapture log;
  const RoomMenu menu = ParseRoomMenu("1^A\n2^B^3^uol\nx^C\n1^D", "bol.zmb");
  EXPECT_EQ(Outline(menu), "A{B(3,uol)}");
  EXPECT_EQ(menu.lines.size(), 2u);
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines[0].startsWith("salas|arquivo bol.zmb, linha 3:")) << log.lines[0].toStdString();
}

TEST(RoomMenuFileTest, LevelsOutsideTheRangeOrWithoutParentAreLoggedAndPlaced) {
  const struct { const char* name; const char* text; const char* outline; int logged; } cases[] = {
      {"above 6 is taken as 6", "1^a\n2^b\n3^c\n4^d\n5^e\n6^f\n9^g", "a{b{c{d{e{f g}}}}}", 1},
      {"negative skips its line", "1^a\n-1^b\n2^c", "a{c}", 1},
      {"no parent level yet: under the nearest level above", "1^a\n3^b\n3^c\n4^d", "a{b c{d}}", 2},
      {"nothing above at all: top level", "4^a\n1^b", "a b", 1},
      {"no parent yet is only about levels never seen", "1^a\n2^b\n1^c\n3^d", "a{b{d}} c", 0},
  };
  // Levels above 6 are taken as 6, and negative levels drop their line. A level whose parent level
  // was never seen goes under the deepest level above it. In the third case, b and c each log
  // once, and d finds c.
  for (const auto& c : cases) {
    test::LogCapture log;
    EXPECT_EQ(Parse(c.text), c.outline) << c.name;
    EXPECT_EQ(log.lines.size(), c.logged) << c.name << ": " << log.lines.join(" / ").toStdString();
  }
}

TEST(RoomMenuFileTest, LinesKeepFileOrderAndLevels) {
  // H is second in lines, but in the tree it goes under the hidden item.
  const RoomMenu menu = ParseRoomMenu("1^A\n0^H^9^bol\n2^B^3^uol", "uol.zmb");
  ASSERT_EQ(menu.lines.size(), 3u);
  EXPECT_EQ(menu.lines[1].level, 0);
  EXPECT_EQ(menu.lines[1].caption, "H");
  EXPECT_EQ(menu.lines[2].level, 2);
  EXPECT_EQ(Outline(menu), "hidden{H(9,bol)} A{B(3,uol)}");
}

TEST(RoomMenuFileTest, LoadsAFileInTheCodePageAndAMissingFileGivesAnEmptyMenu) {
  QTemporaryDir dir;
  // The non-ASCII bytes are code-page bytes, so the file loads as Regiões and São Paulo.
  ASSERT_TRUE(test::WriteBytes(dir.path() + "/uol.zmb", "1^Regi\xf5" "es\r\n2^S\xe3o Paulo^10^uol\r\n"));
  EXPECT_EQ(Outline(LoadRoomMenu(dir.path() + "/uol.zmb")), QString::fromUtf8("Regiões{São Paulo(10,uol)}"));
  // A missing file gives an empty menu, with no visible and no hidden items.
  const RoomMenu none = LoadRoomMenu(dir.path() + "/bol.zmb");
  EXPECT_TRUE(none.items.empty());
  EXPECT_TRUE(none.hidden.children.empty());
}
