/*
 * Checks the conversion between QString and a single-byte code page. Every byte from 0 to 255
 * survives FromAnsi followed by ToAnsi, sample high bytes map to the expected characters, and
 * characters the page lacks become '?'.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"

using namespace zumbio;

TEST(CodePage, RoundTripsEveryDefinedByte) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(CodePage, MapsTheHighControlsAndAccents) {
  EXPECT_EQ(FromAnsi(QByteArray("\x80\xe3\x93", 3)), QString::fromUtf8("€ã“"));
  EXPECT_EQ(ToAnsi(QString::fromUtf8("ação€")), QByteArray("a\xe7\xe3o\x80"));
}

TEST(CodePage, TextWithoutAnAnsiFormBecomesQuestionMarks) {
  EXPECT_EQ(ToAnsi(QString::fromUtf8("a♫b")), QByteArray("a?b"));
}
