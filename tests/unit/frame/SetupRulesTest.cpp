#include <gtest/gtest.h>

#include "base/SettingsKeys.h"
#include "common/QStringPrinter.h"
#include "frame/SetupRules.h"
#include "media/TransparentPng.h"

namespace zumbio {
namespace {

TEST(SetupRules, AColourTextIsSixHexadecimalDigitsAfterAnOptionalHash) {
  const std::pair<const char*, std::optional<Rgb>> cases[] = {
      {"#FFFFFF", Rgb{255, 255, 255}}, {"#d9d6c5", Rgb{0xD9, 0xD6, 0xC5}}, {"E0e0E0", Rgb{0xE0, 0xE0, 0xE0}},
      {"#000000", Rgb{}}, {"#FFF", std::nullopt}, {"#1234567", std::nullopt}, {"#GG0000", std::nullopt},
      {"azul", std::nullopt}, {"", std::nullopt}, {"#", std::nullopt}, {" #FFFFFF", std::nullopt},
      {"##FFFFF", std::nullopt},
  };
  for (const auto& [text, rgb] : cases) EXPECT_EQ(ParseColourText(QString::fromLatin1(text)), rgb) << text;
}

TEST(SetupRules, AChosenColourIsWrittenAsHashAndLowerCaseHexPairs) {
  EXPECT_EQ(ColourText(0xD9D6C5), "#d9d6c5");
  EXPECT_EQ(ColourText(0x00000A), "#00000a");
  EXPECT_EQ(ColourText(0xFF123456), "#123456");  // the alpha of a colour value is no part of it
  const std::pair<unsigned, Rgb> back[] = {{0u, Rgb{}}, {0xFFFFFFu, Rgb{255, 255, 255}}, {0x0F0E0Du, Rgb{15, 14, 13}}};
  for (const auto& [rgb, read] : back) EXPECT_EQ(ParseColourText(ColourText(rgb)), read);
}

TEST(SetupRules, TheFontsOfferedAreTheInstalledOnesAndTheDefaultEachOnce) {
  EXPECT_EQ(FontChoices({"Sans", "arial", "DejaVu Serif"}, "Verdana"),
            (QStringList{"arial", "DejaVu Serif", "Sans", "Verdana"}));
  // An installed font of the default's name shows with the default's spelling.
  EXPECT_EQ(FontChoices({"VERDANA", "Sans"}, "Verdana"), (QStringList{"Sans", "Verdana"}));
  EXPECT_EQ(FontChoices({}, "Verdana"), QStringList{"Verdana"});
}

TEST(SetupRules, AStoredFontNotInstalledShowsAsTheDefault) {
  const QStringList choices{"DejaVu Sans", "Verdana"};
  EXPECT_EQ(ChosenFont(choices, "dejavu sans", "Verdana"), "DejaVu Sans");
  EXPECT_EQ(ChosenFont(choices, "Comic Sans MS", "Verdana"), "Verdana");
  EXPECT_EQ(ChosenFont(choices, "", "Verdana"), "Verdana");
}

TEST(SetupRules, AnIntegerOutOfItsKeysRangeMeansTheNearestEnd) {
  const std::tuple<const IntKey*, int, int> cases[] = {
      {&Keys::Popup::PopDelay, 5000, 5000}, {&Keys::Popup::PopDelay, 5001, 5000}, {&Keys::Popup::PopDelay, 0, 3},
      {&Keys::Conexao::Thread, -1, 0},      {&Keys::Banner::MsgAway, 40, 17},     {&Keys::Banner::IdleInterval, 1, 3},
      {&Keys::Historico::NicksCount, 80, 50}, {&Keys::Geral::Topo, -30000, -30000},  // no range
  };
  for (const auto& [key, stored, nearest] : cases) EXPECT_EQ(key->Nearest(stored), nearest) << key->key.toStdString();
}

}  // namespace
}  // namespace zumbio
