// The menu and phrase files that ship beside the program read cleanly.
#include <QSet>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "datafiles/RoomMenuFile.h"
#include "datafiles/WordList.h"

using namespace zumbio;

namespace {
// Walks the menu tree depth first. Only leaves (items without children) record their kind and tag,
// and they record both together, so kinds[i] and tags[i] always belong to the same theme. Branch
// items add nothing of their own, but their children are still visited.
void CollectThemes(const std::vector<RoomMenuItem>& items, QStringList& kinds, QStringList& tags) {
  for (const RoomMenuItem& i : items) {
    if (i.children.empty()) {
      kinds << i.kind;
      tags << i.tag;
    }
    CollectThemes(i.children, kinds, tags);
  }
}
}  // namespace

TEST(ShippedDataTest, RoomMenusHoldOnlyThemesWithNumbers) {
  // Pairs each shipped menu file with the only kinds its leaf themes may carry.
  const struct { const char* file; QSet<QString> kinds; } menus[] = {
      {"uol.zmb", {"uol", "old"}}, {"bol.zmb", {"bol"}}};
  for (const auto& m : menus) {
    test::LogCapture log;
    const RoomMenu menu = LoadRoomMenu(Folders::Program() + m.file);
    // Loading must log nothing; any logged lines are joined into the failure message.
    EXPECT_TRUE(log.lines.isEmpty()) << m.file << ": " << log.lines.join(" / ").toStdString();
    QStringList kinds, tags;
    CollectThemes(menu.items, kinds, tags);
    EXPECT_GT(tags.size(), 10) << m.file;
    for (qsizetype i = 0; i < tags.size(); ++i) {
      EXPECT_FALSE(tags[i].isEmpty()) << m.file << " theme " << i;
      EXPECT_TRUE(m.kinds.contains(kinds[i])) << m.file << " theme " << i;
    }
    // The set drops repeated tags, so a set smaller than the list means two themes share a number.
    EXPECT_EQ(QSet<QString>(tags.begin(), tags.end()).size(), tags.size()) << m.file << ": numbers repeat";
  }
}

TEST(ShippedDataTest, PhraseListsLoad) {
  for (const char* file : {"cantadas.txt", "machista.txt", "tags.txt", "onario.txt"}) {
    QStringList list;
    ASSERT_TRUE(LoadWordList(Folders::Program() + file, list)) << file;
    EXPECT_GT(list.size(), 10) << file;
    // The loader keeps a first line even when it starts with ';'. This check therefore also
    // requires each shipped file not to open with such a line.
    for (const QString& line : list) EXPECT_FALSE(line.trimmed().isEmpty() || line.startsWith(';')) << file;
  }
}
