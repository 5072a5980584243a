/*
 * Checks ScramblePassword, which XORs each UTF-16 code unit with the key character at the same
 * position, repeating the key along the text, with a mask that depends on the code unit's range.
 * Applying it twice therefore restores the text. Also checks PasswordScramblerKey, which takes the
 * key from the settings only when it is all digits.
 */
#include <gtest/gtest.h>

#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"
#include "common/TestHome.h"

using namespace zumbio;

TEST(PasswordScramblerTest, MasksByCodeUnitRange) {
  // Key "5" (53): 53 & 31 = 21, 53 & 63 = 53, 53 & 127 = 53.
  const struct { char16_t in, out; } cases[] = {
      {u'\t', u'\t'},                 // below the blank: unchanged
      {u' ', char16_t(32 ^ 21)},      // 32..63
      {u'?', char16_t(63 ^ 21)},
      {u'@', char16_t(64 ^ 53)},      // 64..8363
      {u'a', char16_t(97 ^ 53)},
      {u'ç', char16_t(0xE7 ^ 53)},
      {0x20AB, char16_t(0x20AB ^ 53)},
      {0x20AC, char16_t(0x20AC ^ 53)},  // from the euro sign up
      {0xFFFF, char16_t(0xFFFF ^ 53)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScramblePassword(QString(QChar(c.in)), "5"), QString(QChar(c.out))) << int(c.in);
}

TEST(PasswordScramblerTest, KeyRepeatsAlongTheText) {
  // 'A' = 65 with '1' = 49 and '2' = 50 in turn: 65 ^ 49 = 'p', 65 ^ 50 = 's'.
  EXPECT_EQ(ScramblePassword("AAA", "12"), QString("psp"));
  // Empty text gives empty output, and an empty key leaves the text unchanged.
  EXPECT_EQ(ScramblePassword("", "12"), "");
  EXPECT_EQ(ScramblePassword("abc", ""), "abc");
}

TEST(PasswordScramblerTest, EveryCodeUnitComesBackWithEveryDigit) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    const QString key(QChar::fromLatin1(digit));
    // Tries all 65,536 code units with each of the ten digit keys, 655,360 round trips in all.
    // ASSERT stops at the first failure rather than flooding the output.
    for (int c = 0; c <= 0xFFFF; ++c) {
      const QString text{QChar(char16_t(c))};
      ASSERT_EQ(ScramblePassword(ScramblePassword(text, key), key), text) << c << " key " << digit;
    }
  }
}

TEST(PasswordScramblerTest, KeyComesFromTheSettingsWhenItIsDigits) {
  test::ScopedHome home;
  // With nothing stored, the key is the typed key's default.
  EXPECT_EQ(PasswordScramblerKey(), Keys::Login::ChaveSenha.def);
  const struct { const char* stored; QString expected; } cases[] = {
      {"1234", "1234"}, {"12a4", Keys::Login::ChaveSenha.def}, {"", Keys::Login::ChaveSenha.def}};
  for (const auto& c : cases) {
    // Writes the raw text under the section and key that the typed key reads.
    TXMLConfig().WriteString("Login", "Chave_Senha", c.stored);
    EXPECT_EQ(PasswordScramblerKey(), c.expected) << c.stored;
  }
}
