// The target tabs: at most nine, "Todos" always first, pictures by who the
// nick is, tabs of absent nicks gone, and the selective reserved mode.
#include <gtest/gtest.h>

#include "room/TargetTabs.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {
namespace {

TargetTabs::Room RoomOf(const QStringList& present) {
  TargetTabs::Room room;
  room.serviceNick = "Eu";
  room.presentNicks = QStringList{"Todos", "Eu"} + present;
  room.isBlackListed = [](const QString& n) { return n == "Chato" || n == "Chato Amigo"; };
  room.isFriend = [](const QString& n) { return n == "Amiga" || n == "Chato Amigo" || n == "Eu"; };
  room.isIgnored = [](const QString& n) { return n == "Ignorado" || n == "Amiga"; };
  return room;
}

QStringList Nicks(const TargetTabs& tabs) {
  QStringList out;
  for (const auto& tab : tabs.Tabs()) out << tab.nick;
  return out;
}

TEST(TargetTabs, NoMoreThanNineAndTodosStays) {
  QStringList nicks;
  for (int i = 1; i <= 10; ++i) nicks << QStringLiteral("n%1").arg(i);
  const TargetTabs::Room room = RoomOf(nicks);
  TargetTabs tabs;
  for (const QString& nick : nicks) tabs.Select(nick, room);
  EXPECT_EQ(Nicks(tabs), QStringList({"Todos", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n10"}));
  EXPECT_EQ(tabs.CurrentTab().nick, "n10");
  // An existing tab becomes current; "Todos" is tab 0; an empty nick does nothing.
  tabs.Select("n5", room);
  EXPECT_EQ(tabs.Current(), 3);
  tabs.Select("", room);
  EXPECT_EQ(tabs.Current(), 3);
  tabs.Select("Todos", room);
  EXPECT_EQ(tabs.Current(), 0);
  EXPECT_EQ(tabs.Tabs().size(), 9);
}

TEST(TargetTabs, PicturesByWhoTheNickIs) {
  const TargetTabs::Room room = RoomOf({"[05]Ana", "Eu", "Chato", "Chato Amigo", "Amiga", "Ignorado", "Bia"});
  TargetTabs tabs;
  for (const char* nick : {"[05]Ana", "Eu", "Chato", "Chato Amigo", "Amiga", "Ignorado", "Bia"}) tabs.Select(nick, room);
  struct Expected {
    const char* caption;
    int image;
  } expected[] = {{"Todos", TabImage::Everybody}, {"Ana", 5},
                  {"Eu", TabImage::Self},          {"Chato", TabImage::BlackListed},
                  {"Chato Amigo", TabImage::BlackListed}, {"Amiga", TabImage::Friend},
                  {"Ignorado", TabImage::Ignored}, {"Bia", TabImage::Person}};
  ASSERT_EQ(tabs.Tabs().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(tabs.Tabs()[i].caption, expected[i].caption);
    EXPECT_EQ(tabs.Tabs()[i].image, expected[i].image) << expected[i].caption;
  }
  EXPECT_EQ(tabs.Tabs()[1].nick, "[05]Ana");
}

TEST(TargetTabs, TabsOfNicksThatLeftGo) {
  TargetTabs tabs;
  tabs.Select("Ana", RoomOf({"Ana", "Bia"}));
  tabs.Select("Bia", RoomOf({"Ana", "Bia"}));
  tabs.RefreshImages(RoomOf({"Ana"}));
  EXPECT_EQ(Nicks(tabs), QStringList({"Todos", "Ana"}));
  EXPECT_EQ(tabs.CurrentTab().nick, "Ana");  // the current one left: the last becomes current
  // A nick picked from the body after it left gets no tab to stay.
  tabs.Select("Carla", RoomOf({"Ana"}));
  EXPECT_EQ(Nicks(tabs), QStringList({"Todos", "Ana"}));
}

TEST(TargetTabs, ClosingMakesTheLastCurrentAndTodosCannotClose) {
  const TargetTabs::Room room = RoomOf({"Ana", "Bia", "Carla"});
  TargetTabs tabs;
  for (const char* nick : {"Ana", "Bia", "Carla"}) tabs.Select(nick, room);
  tabs.SetCurrent(1);
  tabs.Close(2);
  EXPECT_EQ(Nicks(tabs), QStringList({"Todos", "Ana", "Carla"}));
  EXPECT_EQ(tabs.CurrentTab().nick, "Carla");
  tabs.Close(0);
  EXPECT_EQ(tabs.Tabs().size(), 3);
}

TEST(TargetTabs, SelectiveReservedFollowsTheTab) {
  const TargetTabs::Room room = RoomOf({"Ana"});
  TargetTabs selective(true);
  selective.Select("Ana", room);
  selective.SetReserved(true);
  selective.Select("Todos", room);
  EXPECT_FALSE(selective.Reserved());  // "Todos" was not reserved
  selective.Select("Ana", room);
  EXPECT_TRUE(selective.Reserved());

  TargetTabs plain;
  plain.Select("Ana", room);
  plain.SetReserved(true);
  plain.Select("Todos", room);
  EXPECT_TRUE(plain.Reserved());  // the box keeps its state
  // Switched on later, the mode reads the marks each tab got meanwhile.
  plain.SetSelectiveReserved(true);
  plain.SetCurrent(1);
  EXPECT_TRUE(plain.Reserved());
  plain.SetCurrent(0);
  EXPECT_FALSE(plain.Reserved());
}

}  // namespace
}  // namespace zumbio::test
