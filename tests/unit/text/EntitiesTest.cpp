/*
 * Tests the entity helpers that turn text into HTML references and back. They cover encoding
 * characters beyond U+0100, decoding a few named and numeric references, stripping tags to plain
 * text, and rejecting text that carries tag characters or their escaped forms.
 */
#include <gtest/gtest.h>

#include "text/Entities.h"
#include "unit/text/TextCase.h"

using namespace zumbio;
using test::ExpectCases;

// The ascii flag also escapes the HTML specials, and the numeric flag writes decimal references
// instead of names. Characters up to U+0100 stay as they are, a surrogate pair becomes one
// reference, and a lone half becomes a reference to its own code.
TEST(EncodeWideCharEntities, FlagsDecideNamesAndSpecials) {
  const QString specials = QString::fromUtf8(R"(<a href="x">'&)");
  const struct {
    QString text;
    bool ascii, numeric;
    const char* expected;
  } cases[] = {
      {QString::fromUtf8("♫"), false, false, "&#9835;"},
      {QString::fromUtf8("€"), false, false, "&euro;"},
      {QString::fromUtf8("€"), false, true, "&#8364;"},
      {QString::fromUtf8("Ω—™Œ♦"), false, false, "&Omega;&mdash;&trade;&OElig;&diams;"},
      {QString::fromUtf8("ação ÿ"), false, false, "ação ÿ"},   // Latin-1 stays
      {QString(QChar(0x100)) + QChar(0x101), false, false, "Ā&#257;"},  // up to U+0100 inclusive
      {specials, false, false, R"(<a href="x">'&)"},
      {specials, true, false, "&lt;a href=&quot;x&quot;&gt;&#39;&amp;"},
      {specials, true, true, "&#60;a href=&#34;x&#34;&#62;&#39;&#38;"},
      // A character beyond U+FFFF is one reference; its lone halves would each
      // show as a replacement mark.
      {QString::fromUtf8("a😀"), false, false, "a&#128512;"},
      {QString(QChar(0xD83D)) + u'a', false, false, "&#55357;a"},
      {"", true, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EncodeWideCharEntities(c.text, c.ascii, c.numeric), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(Entities, Decoders) {
  ExpectCases(DecodeAmpQuot, {
      {"&AMP;&quot;&lt;", "&\"&lt;"},
      {"&amp;quot;", "\""},
      {"a & b", "a & b"},
  });
  ExpectCases(DecodeBasicEntities, {
      {"&amp;lt;", "<"},
      {"&LT;b&Gt; &quot;x&quot;", "<b> \"x\""},
  });
  // After "&#" exactly two digits are read and the character after them is skipped, so "&#650;"
  // gives "A;" with the '0' dropped. Fewer than two digits, or letters, leave the text alone.
  ExpectCases(DecodeTwoDigitEntities, {
      {"&#65;b", "Ab"},
      {"a&#39;s", "a's"},
      {"&#650;", "A;"},  // two digits, then one character dropped whatever it is
      {"&#65", "A"},
      {"&#6", "&#6"},
      {"&#ab;", "&#ab;"},
      {"&&#65;", "&A"},
      {"", ""},
  });
}

// Tags vanish, and script blocks go with their content whatever the case of the tag. A '<' with no
// closing '>' drops the rest of the text.
TEST(Entities, HtmlToPlainText) {
  ExpectCases(HtmlToPlainText, {
      {"<b>oi</b> 2 > 1", "oi 2 > 1"},
      {"a<script>x()</script>b", "ab"},
      {"a<SCRIPT type='x'>if (a<b) x()</Script>b", "ab"},
      {"<a href='x'>link</a>", "link"},
      {"<i><script>x</script>y</i>", "y"},
      {"a<b", "a"},
      {"", ""},
  });
}

// Any text holding '<', '>' or their escaped forms in any case comes back empty. A bare ampersand
// is allowed.
TEST(Entities, RejectTaggedText) {
  ExpectCases(RejectTaggedText, {
      {"musica", "musica"},
      {"rock & roll.mid", "rock & roll.mid"},
      {"a&lt;b", ""},
      {"a&GT;b", ""},
      {"a>b", ""},
      {"<b>", ""},
  });
}
