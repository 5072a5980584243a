// What the list editor adds: plain lines and favourite rooms.
#include <gtest/gtest.h>

#include "listeditor/ListEditing.h"

using namespace zumbio;

TEST(ListEditingTest, PlainLinesNeedThreeCharactersAndAreKeptOnce) {
  const struct {
    const char* text;
    bool added;
  } cases[] = {{"ab", false}, {"abc", true}, {"ABC", false}, {" abc ", false}, {"  a", true}, {"zumbio", true}};
  QStringList lines;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AddPlainLine(lines, c.text), c.added);
  }
  EXPECT_EQ(lines, (QStringList{"abc", "  a", "zumbio"}));
}

TEST(ListEditingTest, FavouritesAreServerNameAndNodeWithTheSeparatorsReplaced) {
  const struct {
    const char* server;
    const char* name;
    const char* node;
    FavouriteAdd result;
    const char* line;
  } cases[] = {
      {"BOL", "a:b^c", "1234", FavouriteAdd::Added, "BOL:a_b_c:1234"},
      {"BOL", "A:B^C", "1234", FavouriteAdd::Duplicate, nullptr},  // letter case ignored
      {"UOL", "a:b^c", "1234", FavouriteAdd::Added, "UOL:a_b_c:1234"},
      {"UOL", "Sala", "12", FavouriteAdd::Refused, nullptr},       // node of two characters
      {"UOL", "Sala", "12a", FavouriteAdd::Refused, nullptr},      // not all digits
      {"UOL", "Sa", "1234", FavouriteAdd::Refused, nullptr},       // name too short
      {"CLA", "Sala", "123", FavouriteAdd::Added, "CLA:Sala:123"},
  };
  QStringList lines;
  QStringList expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " " + c.name + " " + c.node);
    EXPECT_EQ(AddFavouriteLine(lines, c.server, c.name, c.node), c.result);
    if (c.line) expected << c.line;
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(FavouriteName("a:b^c::"), "a_b_c__");
  EXPECT_EQ(FavouriteName("Sala #2"), "Sala _2");  // "#" would start a comment in the file
}
