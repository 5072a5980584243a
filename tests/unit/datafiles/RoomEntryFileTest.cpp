/*
 * Tests the favourites and history files, whose lines read server code^caption^node.
 * ParseRoomEntries turns lines into SavedRoom values, and HistoryLine builds a line from a server
 * index. InsertHistoryLine and RecordHistory keep the history newest first, and ToManagerLine and
 * FromManagerLine convert to and from a colon form. LoadRoomEntries reads a file in the code page.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/RoomEntryFile.h"

using namespace zumbio;

TEST(RoomEntryFileTest, ParsesEntriesLikeTheMenus) {
  // Blank and # lines are skipped and lines are trimmed. The code maps to 0 for UOL, 1 for BOL and
  // 2 for CLA, with -1 for any other or lowercase code. The node is kept only when it is all
  // digits.
  const std::vector<SavedRoom> entries = ParseRoomEntries({
      "# meus favoritos",
      "UOL^Cidades - Campinas (1)^1001",
      "   ",
      "  BOL^Amizade^2002^reservado  ",
      "CLA^Sala #3 da noite^3003",
      "uol^Minúsculas^4004",
      "XYZ^Outro servidor^5005",
      "UOL^Sem nó^12a",
      "BOL",
  });
  const struct { QString code; int server; QString caption; QString node; } expected[] = {
      {"UOL", 0, "Cidades - Campinas (1)", "1001"},
      {"BOL", 1, "Amizade", "2002"},
      {"CLA", 2, "Sala", ""},  // "#" cuts the caption and the rest of the line
      {"uol", -1, QString::fromUtf8("Minúsculas"), "4004"},
      {"XYZ", -1, "Outro servidor", "5005"},
      {"UOL", 0, QString::fromUtf8("Sem nó"), ""},
      {"BOL", 1, "", ""},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].serverCode, expected[i].code) << i;
    EXPECT_EQ(entries[i].server, expected[i].server) << i;
    EXPECT_EQ(entries[i].caption, expected[i].caption) << i;
    EXPECT_EQ(entries[i].node, expected[i].node) << i;
  }
}

TEST(RoomEntryFileTest, HistoryKeepsOneEntryPerRoomNewestFirstUpToTheLimit) {
  const struct {
    const char* name;
    QStringList before;
    QString line;
    int limit;
    bool changed;
    QStringList after;
  } cases[] = {
      {"new room goes on top", {"UOL^A^1"}, "BOL^B^2", 10, true, {"BOL^B^2", "UOL^A^1"}},
      {"same room keeps its old place", {"UOL^A^1", "UOL^B^2"}, "UOL^B^2", 10, false, {"UOL^A^1", "UOL^B^2"}},
      {"letter case is ignored", {"UOL^Sala^1"}, "uol^SALA^1", 10, false, {"UOL^Sala^1"}},
      {"limit 3 drops the oldest", {"U^C^3", "U^B^2", "U^A^1"}, "U^D^4", 3, true, {"U^D^4", "U^C^3", "U^B^2"}},
      {"limit 0 keeps nothing", {"U^A^1"}, "U^B^2", 0, true, {}},
  };
  for (const auto& c : cases) {
    QStringList lines = c.before;
    // A line already in the list, compared without case, leaves both the content and the order as
    // they were. A new line goes first, and the list is then cut to the limit.
    EXPECT_EQ(InsertHistoryLine(lines, c.line, c.limit), c.changed) << c.name;
    EXPECT_EQ(lines, c.after) << c.name;
  }
}

TEST(RoomEntryFileTest, HistoryLineKeepsItsFields) {
  EXPECT_EQ(HistoryLine(2, "Sala: Amigos", "77"), "CLA^Sala: Amigos^77");
  // Each ^, CR and LF in the caption becomes one _, so the line keeps exactly three fields.
  EXPECT_EQ(HistoryLine(0, "a^b\r\nc", "1"), "UOL^a_b__c^1");
  // A "#" would start a comment: the entry would lose its node.
  EXPECT_EQ(HistoryLine(1, "Sala #2", "354740"), "BOL^Sala _2^354740");
  EXPECT_EQ(ParseRoomEntries({HistoryLine(1, "Sala #2", "354740")}).at(0).node, "354740");
}

TEST(RoomEntryFileTest, RecordHistoryUpdatesTheFile) {
  test::ScopedHome home;
  QDir().mkpath(home.Path() + "conf");
  ASSERT_TRUE(RecordHistory(0, "Cidades", "10", 3)) << "a missing file is an empty history";
  ASSERT_TRUE(RecordHistory(1, "Idades", "20", 3));
  ASSERT_TRUE(RecordHistory(0, "cidades", "10", 3));
  // Revisiting Cidades in lowercase changes nothing, so BOL, which was added later, stays on top
  // and the first spelling is kept.
  EXPECT_EQ(test::ReadBytes(HistoryFile()), "BOL^Idades^20\r\nUOL^Cidades^10\r\n");
}

TEST(RoomEntryFileTest, UnreadableHistoryIsLoggedAndLeftAlone) {
  test::ScopedHome home;
  QDir().mkpath(HistoryFile());  // a folder where the file should be
  test::LogCapture log;
  // A folder at the history path makes the read fail. RecordHistory returns false, logs one line
  // and leaves the folder in place.
  EXPECT_FALSE(RecordHistory(0, "Cidades", "10", 3));
  EXPECT_TRUE(QFileInfo(HistoryFile()).isDir());
  EXPECT_EQ(log.lines,
            QStringList({QString::fromUtf8("erro|não foi possível fazer as alterações no arquivo histórico.zmb")}));
}

TEST(RoomEntryFileTest, ManagerShowsColonsAndGivesTheFileLinesBack) {
  // U+2236 looks like a colon. It replaces the real colons of the file text, so that ':' can act
  // as the field separator in the manager.
  const QString lookalike(QChar(0x2236));
  const struct { QString file, shown; } cases[] = {
      {"UOL^Sala^1", "UOL:Sala:1"},
      {"CLA^Sala: Amigos 10:30^77", "CLA:Sala" + lookalike + " Amigos 10" + lookalike + "30:77"},
      {"# nota: antiga", "# nota" + lookalike + " antiga"},
      {"BOL^^^", "BOL:::"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToManagerLine(c.file), c.shown) << c.file.toStdString();
    // Converting to the manager form and back must return the file line unchanged, even for a
    // comment or for empty fields.
    EXPECT_EQ(FromManagerLine(ToManagerLine(c.file)), c.file) << c.file.toStdString();
  }
  EXPECT_EQ(FromManagerLine("UOL:Nova sala:9"), "UOL^Nova sala^9") << "a typed colon is a separator";
}

TEST(RoomEntryFileTest, LoadRoomEntriesReadsTheCodePage) {
  test::ScopedHome home;
  QDir().mkpath(home.Path() + "conf");
  // The non-ASCII bytes are single code-page bytes and must decode to Coração.
  ASSERT_TRUE(test::WriteBytes(FavouritesFile(), "UOL^Cora\xe7\xe3o^5\r\n"));
  const auto entries = LoadRoomEntries(FavouritesFile());
  ASSERT_TRUE(entries && entries->size() == 1);
  EXPECT_EQ(entries->front().caption, QString::fromUtf8("Coração"));
  // A missing file yields no value at all, rather than an empty list.
  EXPECT_FALSE(LoadRoomEntries(HistoryFile()));
}
