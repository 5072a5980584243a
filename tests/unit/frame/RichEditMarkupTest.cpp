#include <gtest/gtest.h>

#include "frame/RichEditMarkup.h"

namespace zumbio {
namespace {

MarkupRun R(const char* text, bool b = false, bool i = false, bool u = false,
              std::optional<ToolkitColor> color = std::nullopt) {
  return MarkupRun{QString::fromUtf8(text), b, i, u, color};
}

TEST(RichEditMarkup, UnknownTagsAndLoneAngleBracketsAreText) {
  EXPECT_EQ(ParseRichEditMarkup("a<b>b</b> 1 < 2"), (QList<MarkupRun>{R("a"), R("b", true), R(" 1 < 2")}));
  EXPECT_EQ(ParseRichEditMarkup("<p>x<"), (QList<MarkupRun>{R("<p>x<")}));
  EXPECT_EQ(ParseRichEditMarkup("<color=clRed"), (QList<MarkupRun>{R("<color=clRed")}));
}

TEST(RichEditMarkup, TagsIgnoreCaseFollowEachOtherAndColourStaysUntilTheNextColourTag) {
  EXPECT_EQ(ParseRichEditMarkup("<B><I><u>x</U></i></b><COLOR=clRed>r<b>R</b></color>d<color=$FF0000>b</bgcolor>e"),
            (QList<MarkupRun>{R("x", true, true, true), R("r", false, false, false, 0x0000FF),
                              R("R", true, false, false, 0x0000FF), R("d"),
                              R("b", false, false, false, 0xFF0000), R("e")}));
}

TEST(RichEditMarkup, AnUnknownColourWritesTheFollowingTextInTheDefaultColour) {
  EXPECT_EQ(ParseRichEditMarkup("<color=clRed>a<color=azulado>b"),
            (QList<MarkupRun>{R("a", false, false, false, 0x0000FF), R("b")}));
}

TEST(RichEditMarkup, ColourTextsOfTheToolkit) {
  const std::pair<const char*, std::optional<ToolkitColor>> cases[] = {
      {"clRed", 0x0000FF},   {"CLRED", 0x0000FF},  {"clSkyBlue", 0xF0CAA6}, {"$00FF00", 0x00FF00},
      {"$ff", 0x0000FF},     {"255", 0x0000FF},    {"0x800000", 0x800000},  {"16777215", 0xFFFFFF},
      {"16777216", std::nullopt}, {"-16777201", std::nullopt},  // a system colour
      {"clBtnFace", std::nullopt}, {"", std::nullopt}, {"$", std::nullopt}, {"red", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ParseToolkitColor(text), want) << text;
}

}  // namespace
}  // namespace zumbio
