// The connector's tables and small rules.
#include <gtest/gtest.h>

#include "entry/ConnectorTables.h"

using namespace zumbio;

TEST(ConnectorTablesTest, ColourCodesAreSentExactlyAsListed) {
  // The two tables differ in size: 10 entries for one kind, 7 for the other.
  ASSERT_EQ(UolColours().size(), 10u);
  ASSERT_EQ(BolColours().size(), 7u);
  // Codes come back ready to send, with '#' already written as %23, in each table's own letter
  // case.
  EXPECT_EQ(ColourCode(UolColours(), 1), "%23fe0000");
  EXPECT_EQ(ColourCode(UolColours(), 8), "%23feba00");
  EXPECT_EQ(ColourCode(BolColours(), 2), "%2300B038");
  EXPECT_EQ(ColourCode(BolColours(), 6), "%23993399");
  EXPECT_STREQ(UolColours()[4].caption, "azul claro");
  EXPECT_EQ(UolColours()[8].display, 0xFEBA25u);
  EXPECT_STREQ(BolColours()[5].caption, "cinza");
  // The classic chat takes the UOL colours.
  EXPECT_EQ(ColourTable(ServerKind::Classic).data(), UolColours().data());
  EXPECT_EQ(ColourTable(ServerKind::Bol).data(), BolColours().data());
  // A stored index outside the table is black.
  for (int bad : {-1, 7, 10, 1000}) EXPECT_EQ(ColourCode(BolColours(), bad), "%23000000") << bad;
  EXPECT_EQ(ColourCode(UolColours(), 9), "%23fe00ba");
}

TEST(ConnectorTablesTest, ColourNamesRoundTripInTheToolkitsForm) {
  struct Case {
    quint32 rgb;
    const char* name;
  };
  // Colours with a toolkit name use it. Other colours become '$' plus eight hex digits of the
  // byte-swapped 00BBGGRR value, e.g. 0x00C6FF becomes $00FFC600.
  for (const Case& c : {Case{0x000000, "clBlack"}, Case{0xFF0000, "clRed"}, Case{0x000080, "clNavy"},
                        Case{0x808080, "clGray"}, Case{0x00C6FF, "$00FFC600"}, Case{0xFF6600, "$000066FF"},
                        Case{0xFEBA25, "$0025BAFE"}}) {
    EXPECT_EQ(ColourName(c.rgb), QString::fromLatin1(c.name));
    EXPECT_EQ(ParseColourName(QString::fromLatin1(c.name)), c.rgb) << c.name;
  }
  // A plain decimal is read in the same BBGGRR order: 16711680 is 0xFF0000, which is the blue
  // byte, so the result is 0x0000FF.
  EXPECT_EQ(ParseColourName("16711680"), 0x0000FFu);  // decimal 00BBGGRR: pure blue
  // Empty text, unknown names, a bare '$', nine hex digits and negative numbers all give no value.
  for (const char* bad : {"", "clNothing", "$", "$1FF000000", "-16777201", "vermelho"})
    EXPECT_FALSE(ParseColourName(QString::fromLatin1(bad))) << bad;
}

TEST(ConnectorTablesTest, AvatarPrefixIsReplacedOrRemoved) {
  struct Case {
    const char* nick;
    int avatar;
    const char* expected;
  };
  // A bracketed two-character prefix such as [12] or [xy] is replaced, or removed when the avatar
  // is -1. [1] and an unclosed [12 are not prefixes, so the new one goes in front. Numbers are
  // padded to two digits.
  for (const Case& c : {Case{"[12]ana", 5, "[05]ana"}, Case{"[12]ana", -1, "ana"}, Case{"ana", 0, "[00]ana"},
                        Case{"ana", 86, "[86]ana"}, Case{"[xy]ana", -1, "ana"}, Case{"[1]ana", 3, "[03][1]ana"},
                        Case{"[12", 7, "[07][12"}, Case{"", 7, "[07]"}}) {
    EXPECT_EQ(NickWithAvatar(QString::fromUtf8(c.nick), c.avatar), QString::fromUtf8(c.expected)) << c.nick;
  }
  // kNoAvatarPicture maps to -1, which means no prefix; other picture numbers pass through
  // unchanged.
  EXPECT_EQ(AvatarOfPicture(kNoAvatarPicture), -1);
  EXPECT_EQ(AvatarOfPicture(86), 86);
}

TEST(ConnectorTablesTest, HistoryKeepsNewestFirstWithinItsLimit) {
  QStringList nicks;
  for (const char* nick : {"ana", "bo", "carla", "ana", "dora"})
    PushHistory(nicks, QString::fromLatin1(nick), 3, kMinHistoryNick);
  // The expected result only works out if "bo" is refused as too short and the repeated "ana"
  // stays put. That leaves ana, then carla, then dora, each added in front.
  EXPECT_EQ(nicks, (QStringList{"dora", "carla", "ana"}));
  // It returns true when a nick goes in. With the limit reached, the oldest entry at the end drops
  // out: here "ana".
  EXPECT_TRUE(PushHistory(nicks, "edu", 3, kMinHistoryNick));
  EXPECT_EQ(nicks, (QStringList{"edu", "dora", "carla"}));
  // A phrase already in the list stays where it is.
  QStringList phrases{"oi", "tudo bem?"};
  EXPECT_FALSE(PushHistory(phrases, "tudo bem?", 10, 1));
  // Empty or already-listed entries return false and leave the list unchanged.
  EXPECT_FALSE(PushHistory(phrases, "", 10, 1));
  EXPECT_EQ(phrases, (QStringList{"oi", "tudo bem?"}));

  // Counts are clamped into the range 1 to 50.
  EXPECT_EQ(ClampHistoryCount(0), 1);
  EXPECT_EQ(ClampHistoryCount(80), 50);
  EXPECT_EQ(ClampHistoryCount(10), 10);

  const QString stored = JoinHistory({"ana", "bia maria"});
  EXPECT_EQ(stored, QStringLiteral("ana") + QChar(127) + QStringLiteral("bia maria"));
  // Splitting drops empty pieces, so leading and trailing separators and an empty store yield no
  // entries.
  EXPECT_EQ(SplitHistory(stored), (QStringList{"ana", "bia maria"}));
  EXPECT_TRUE(SplitHistory({}).isEmpty());
  EXPECT_EQ(SplitHistory(QString(QChar(127)) + "x" + QChar(127)), QStringList{"x"});
}

TEST(ConnectorTablesTest, TheSignatureNickEntersAsAnonymous) {
  // The nick is trimmed. Any nick containing ReservedNickText anywhere is swapped for "Anônimo";
  // other nicks pass unchanged.
  EXPECT_EQ(EntryNickOf("  ana  "), "ana");
  EXPECT_EQ(EntryNickOf("x" + ReservedNickText() + "y"), "Anônimo");
  EXPECT_EQ(EntryNickOf("Zumbio"), "Zumbio");
}
