/*
 * Checks the character converters of the composer, each through a table of input and expected
 * output. It covers the decorative alphabets, accent folding, upside-down text, reversal and
 * capitalising the first letter.
 */
#include <gtest/gtest.h>

#include "base/LogLine.h"
#include "text/Converters.h"
#include "unit/text/TextCase.h"

using namespace zumbio;
using test::ExpectCases;

// Case matters per table: NetoText passes "Jk" unchanged while turning other letters, and
// HackerText maps upper and lower o alike to 0. An empty input stays empty.
TEST(Converters, CharacterTablesThenReplacements) {
  ExpectCases(HackerText, {
      {"Oi", "01"}, {"ah ha", "4|-| |-|4"}, {"hello", "|-|3ll0"}, {"SEQ", "539"}, {"", ""},
  });
  ExpectCases(NetoText, {
      {"mama", "|\\/|ä|\\/|ä"}, {"Fava", "|=ä\\/ä"}, {"Jk", "Jk"}, {"Hoje", "|-|öjë"},
  });
  ExpectCases(MatrixroseText, {
      {"hoje", "}{øjë"}, {"Mega", "Mëgä"}, {"tudo", "†µÐø"},
  });
  ExpectCases(ZorimbaText, {
      {"Casa", "Cä§ä"}, {"Yuri", "¥µ®ï"},
  });
}

// Only accents over a plain ASCII base letter fold: Å, Æ, Ø, Ý, ß, å, æ, ø, ý and ÿ pass through
// untouched.
TEST(Converters, FoldAccents) {
  ExpectCases(FoldAccents, {
      {"Ação", "Acao"},
      {"Åse", "Åse"},
      {"ÀÉÎÕÜÇÑàéîõüçñ", "AEIOUCNaeioucn"},
      {"ÆØÝßåæøýÿ", "ÆØÝßåæøýÿ"},
  });
}

// UpsideDownText reverses the order and writes turned characters as numeric references, treating A
// to Z like a to z. ReverseText keeps a character beyond U+FFFF whole rather than splitting its
// surrogate pair.
TEST(Converters, UpsideDownAndReverse) {
  ExpectCases(UpsideDownText, {
      {"oi!", "&#0161;&#0618;o"},
      {"abc", "&#0596;q&#0592;"},
      {"ABC", "&#0596;q&#0592;"},
      {"xyz", "z&#0654;x"},
      {"\"?.", "&#0729;&#0191;&#0132;"},
  });
  // The composer folds accents and lowers A to Z first, so those turn too.
  EXPECT_EQ(UpsideDownText(LowerAsciiLetters(FoldAccents(QString::fromUtf8("Não")))), "o&#0592;u");
  ExpectCases(ReverseText, {
      {"abc", "cba"}, {"", ""}, {"a😀b", "b😀a"},
  });
}

TEST(Converters, CapitaliseFirst) {
  ExpectCases(CapitaliseFirst, {
      {"oi", "Oi"}, {"Oi", "Oi"}, {"ótimo", "ótimo"}, {"1a", "1a"}, {"", ""},
  });
}
