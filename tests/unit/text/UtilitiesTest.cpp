/*
 * Tests the general text utilities: case-insensitive replacing and searching, form encodings,
 * digit checks and padding, field splitting, colour conversions, the stopwatch text and file name
 * cleaning. It also covers the number helpers, the scrambling that undoes itself with the same
 * key, and the relay filter for tags. The fast searches are checked against QString::indexOf at
 * every start position, including past the end.
 */
#include <gtest/gtest.h>

#include "text/FormEncoding.h"
#include "text/TextSearch.h"
#include "text/Utilities.h"
#include "unit/text/TextCase.h"

using namespace zumbio;
using test::ExpectCases;

// Simple case folding maps each character to exactly one, so long s matches s but ß never matches
// two letters, and that text stays as it was.
TEST(TextSearch, ReplaceAllNoCaseUsesSimpleCaseFolding) {
  const struct {
    const char *text, *pattern, *expected;
  } cases[] = {
      {"Abc abc ABC", "abc", "x x x"},
      {"ſcript", "script", "x"},      // long s folds to s
      {"Straße", "STRASSE", "Straße"},  // ß does not fold to ss
      {"abc", "", "abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceAllNoCase(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), "x"),
              QString::fromUtf8(c.expected))
        << c.text;
}

// Both markers are searched from the start of the text. If the end marker first appears before the
// start marker, the result is empty.
TEST(TextSearch, TextBetweenLooksUpBothMarkersFromTheStart) {
  const struct {
    const char *text, *start, *end, *expected;
  } cases[] = {
      {"a[x]b", "[", "]", "x"},
      {"<b>1</b><b>2</b>", "<b>", "</b>", "1"},
      {"x</b><b>y</b>", "<b>", "</b>", ""},  // the end marker is not searched after the start marker
      {"[]", "[", "]", ""},
      {"a[x", "[", "]", ""},
      {"ax]", "[", "]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextBetween(c.text, c.start, c.end), c.expected) << c.text;
}

// The fast searches give QString::indexOf's answers, wherever the text and
// the needle's characters fall in the skip table.
TEST(TextSearch, FastSearchesAnswerAsQStringIndexOf) {
  // The cases include repeated partial matches, characters that share a skip slot, and letters
  // such as the Kelvin sign and long s whose case folds to ASCII.
  const struct {
    const char *text, *what;
  } cases[] = {
      {"<!-- que recebe a mensagem --> x <!-- que recebe a mensagem -->", "<!-- que recebe a mensagem -->"},
      {"abababababac", "ababac"},
      {"a\u00e1a\u00e1ab", "ab"},  // \u00e1 shares its skip with "a"
      {"xxxxxxx", "xx"},
      {"needle at the end", "end"},
      {"short", "longer than the text"},
      {"", "x"},
      {"abc", ""},
      {"Parent.Message(\"me\"", "parent.message("},
      {"<SCRIPT> \u017fcript \u212aey", "script"},
      {"\u212aelvin \u017f", "kelvin"},
      {"Load_COMBO(\"re\"", "load_combo"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text), what = QString::fromUtf8(c.what);
    // Start positions run to one past the end, where indexOf answers -1.
    for (qsizetype from = 0; from <= text.size() + 1; ++from) {
      EXPECT_EQ(IndexOf(text, what, from), text.indexOf(what, from)) << c.text << " / " << c.what << " from " << from;
      EXPECT_EQ(IndexOfNoCase(text, what, from), text.indexOf(what, from, Qt::CaseInsensitive))
          << c.text << " / " << c.what << " from " << from;
    }
  }
}

// Text goes through 1252 first, so a character without a 1252 form becomes '?' and is sent as %3f.
// Hex digits are lower case and a space becomes '+'.
TEST(FormEncoding, AnsiFormEncoding) {
  ExpectCases(FormEncode, {
      {"a b=c", "a+b%3dc"},
      {"Ok!", "Ok!"},
      {"100%", "100%25"},
      {"ã€", "%e3%80"},
      {"♫", "%3f"},  // no 1252 form
      {"a@b.c_d-e*(f)'$", "a@b.c_d-e*(f)'$"},
      {"~\n&+", "%7e%0a%26%2b"},
  });
}

// The message field uses upper-case hex and also encodes '-', '.' and '_'. A character outside
// 1252 gets its own longer form, as the last case but one shows.
TEST(FormEncoding, MessageField) {
  ExpectCases(FormEncodeMessage, {
      {"a b", "a+b"},
      {"100%", "100%25"},
      {"ã", "%E3"},
      {"&", "%26"},
      {"♫", "%266B"},
      {"\n-._", "%0A%2D%2E%5F"},
  });
}

// Only ASCII digits count, and empty text is not all digits. Padding counts the minus sign within
// the width, so -5 at width 3 gives "-05".
TEST(Utilities, Digits) {
  const struct {
    const char* text;
    bool digits;
  } cases[] = {{"", false}, {"007", true}, {"7a", false}, {"-7", false}, {"٣", false}};
  for (const auto& c : cases) EXPECT_EQ(IsAllDigits(QString::fromUtf8(c.text)), c.digits) << c.text;

  const struct {
    qint64 n;
    int width;
    const char* text;
  } pads[] = {{5, 2, "05"}, {107, 2, "107"}, {0, 3, "000"}, {7, 0, "7"}, {-5, 3, "-05"}};
  for (const auto& c : pads) EXPECT_EQ(ZeroPadNumber(c.n, c.width), c.text);
}

// The text before the first separator is returned, and the text after it is left in place. Without
// a separator the whole text is taken and nothing remains.
TEST(Utilities, TakeField) {
  const struct {
    const char *text, *field, *rest;
  } cases[] = {{"abc", "abc", ""}, {"a|b|c", "a", "b|c"}, {"|x", "", "x"}, {"a|", "a", ""}, {"", "", ""}};
  for (const auto& c : cases) {
    QString text = c.text;
    EXPECT_EQ(TakeField(text, u'|'), c.field) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

// Red sits in the low byte, so 0x0000FF is #ff0000. HtmlToColor accepts an optional '#' and reads
// the first six hex digits, giving the supplied default on anything it cannot read.
TEST(Utilities, ColourTexts) {
  const struct {
    int colour;
    const char* html;
  } cases[] = {{0x0000FF, "#ff0000"}, {0xFF0000, "#0000ff"}, {26367, "#ff6600"}, {0, "#000000"}, {0xFFFFFF, "#ffffff"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToHtml(c.colour), c.html);
    EXPECT_EQ(HtmlToColor(c.html), c.colour) << c.html;
  }
  EXPECT_EQ(ColorToHtml(0x12345678), "#785634");  // bits above the colour are ignored
  EXPECT_EQ(HtmlToColor("FF6600"), 26367);
  EXPECT_EQ(HtmlToColor("#ff660099"), 26367);
  // What the user may type in the preferences dialog never fails.
  for (const char* bad : {"", "#", "#fff", "#zz0000", "red", "# ff0000"}) {
    EXPECT_EQ(HtmlToColor(bad), 0) << bad;
    EXPECT_EQ(HtmlToColor(bad, 0xABCDEF), 0xABCDEF) << bad;
  }
}

// Zero shows N/A. Hours are not capped at two digits, so 360000 seconds give 100:00:00.
TEST(Utilities, CronometroText) {
  const struct {
    qint32 seconds;
    const char* text;
  } cases[] = {{0, "N/A"}, {59, "00:00:59"}, {60, "00:01:00"}, {3661, "01:01:01"}, {3725, "01:02:05"},
               {360000, "100:00:00"}};
  for (const auto& c : cases) {
    TCronometro cronometro;
    cronometro.Set(c.seconds);
    EXPECT_EQ(cronometro.Text(), c.text) << c.seconds;
  }
}

// Characters not allowed in file names become underscores, while '"', '|' and dots inside a name
// stay. A name of only one or two dots is replaced whole, and a NUL becomes an underscore too.
TEST(Utilities, SafeFileName) {
  ExpectCases(SafeFileName, {
      {"a:b/c?", "a_b_c_"},
      {"'*+,/:;<=>?[\\]", "______________"},
      {"a\"b|c.d", "a\"b|c.d"},
      {"..", "__"},
      {".", "_"},
      {"a..b", "a..b"},
      {"", ""},
  });
  EXPECT_EQ(SafeFileName(QString("a") + QChar(0) + "b"), "a_b");
}

// MinutesToMilliseconds gives a 64-bit value, since 100000 minutes is 6,000,000,000 ms, more than
// 32 bits hold.
TEST(Utilities, Numbers) {
  EXPECT_TRUE(IsOddNumber(3));
  EXPECT_TRUE(IsOddNumber(-3));
  EXPECT_FALSE(IsOddNumber(0));
  EXPECT_FALSE(IsOddNumber(-4));
  EXPECT_EQ(MinutesToMilliseconds(2), 120000);
  EXPECT_EQ(MinutesToMilliseconds(100000), 6000000000LL);
}

// Applying DecodeScrambled twice with the same key gives back the text for every key tried, and
// the length never changes.
TEST(Utilities, DecodeScrambled) {
  EXPECT_EQ(DecodeScrambled(QString(QChar(2)), 100), "a");         // 100 - 2 - 1 = 97
  EXPECT_EQ(DecodeScrambled(QString(QChar(65438)), 0), "a");       // wraps at 65536
  EXPECT_EQ(DecodeScrambled(QString(QChar(0xFFFF)), 0), QString(QChar(0)));
  const QString plain = QString::fromUtf8("Zumbio ♫ ação");
  for (quint16 key : {0, 1, 4321, 65535}) {
    const QString stored = DecodeScrambled(plain, key);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_EQ(DecodeScrambled(stored, key), plain) << key;
  }
}

// A tag caught by the filter is relayed as empty text. Other tags come back unchanged, in their
// original case.
TEST(Utilities, TagsThatAdvertiseAreNotRelayed) {
  for (const char* tag : {"www.radio", "baixe.net", "x.com", "y.org", "acesse já"})
    EXPECT_TRUE(TagForRelay(QString::fromUtf8(tag)).isEmpty()) << tag;
  EXPECT_EQ(TagForRelay(QStringLiteral("WWW e ACESSE")), QStringLiteral("WWW e ACESSE"));  // case as written
  EXPECT_EQ(TagForRelay(QStringLiteral("Aquarela")), QStringLiteral("Aquarela"));
}
