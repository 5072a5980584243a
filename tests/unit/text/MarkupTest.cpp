/*
 * Tests the message markup: the bracket style codes typed in the composer and their HTML
 * rendering, palette colour codes, emoticon and avatar pictures, emphasis in the MIDI queue
 * announcement, and underscore interleaving. Encoding and rendering are separate steps, with
 * numeric references such as &#1; and &#10; carrying the styles between them. Tests that build
 * picture paths use the ProgramFolder fixture, so those paths are fixed.
 */
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "text/Avatars.h"
#include "text/Markup.h"
#include "unit/text/TextCase.h"

using namespace zumbio;
using test::ExpectCases;
using test::TextCase;

namespace {

// Pictures are named by absolute paths below a known program folder.
class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override { Folders::SetProgramFolder("/opt/zumbio"); }
  void TearDown() override { Folders::SetProgramFolder(QString()); }
};

}  // namespace

// A style is handled only when its lower-case opener occurs. Then the first opener found without
// case is converted, and so is the first closer found without case if a lower-case closer exists;
// otherwise a closing reference is appended. The closer is looked up from the start, so it may
// land before the opener.
TEST(FormatCodes, ComposerConvertsTheFirstCodeOfEachStyleAndClosesIt) {
  ExpectCases(EncodeFormatCodes, {
      {"[b]oi", "&#1;oi&#10;"},
      {"[b]a [b]b[/b]", "&#1;a [b]b&#10;"},
      {"[B]oi", "[B]oi"},                   // no lower-case opener: nothing to do
      {"[B]x [b]y", "&#1;x [b]y&#10;"},     // ... but the first opener is taken whatever its case
      {"[b]a[/B]", "&#1;a[/B]&#10;"},       // likewise the closer: absent in lower case, one is appended
      {"[b]a[/B] [/b]", "&#1;a&#10; [/b]"},
      {"[i]a[/i] [u]b", "&#2;a&#20; &#3;b&#30;"},
      {"[/b]x[b]", "&#10;x&#1;"},
      {"", ""},
  });
}

// These variants convert one side only, append no closer, need no lower-case code, and also encode
// wide characters as entities.
TEST(FormatCodes, PrefixAndSuffixTextsGetEntitiesButNoCloser) {
  ExpectCases(EncodeOpeningCodes, {
      {"[B]♫", "&#1;&#9835;"},
      {"[b][b]", "&#1;[b]"},
      {"[u]x[/u]", "&#3;x[/u]"},
  });
  ExpectCases(EncodeClosingCodes, {
      {"[/I]€", "&#20;&euro;"},
      {"[b]x[/b]", "[b]x&#10;"},
  });
}

// A pair is rendered only when the opener comes before an exact closer reference, and only the
// first pair of each style becomes tags.
TEST(FormatCodes, RendererTurnsPairedEntitiesIntoHtml) {
  ExpectCases(FormatCodesToHtml, {
      {"&#1;oi&#10;", "<strong>oi</strong>"},
      {"&#2;a&#20; &#3;b&#30;", "<em>a</em> <u>b</u>"},
      {"&#10;x&#1;", "&#10;x&#1;"},
      {"&#1;x", "&#1;x"},
      {"&#1;a&#10;&#1;b&#10;", "<strong>a</strong>&#1;b&#10;"},
      // A reference that only starts like the closer is no closer: turning the
      // opener alone into HTML would make every later line of the body bold.
      {"&#1;x&#100;", "&#1;x&#100;"},
      {"&#3;x&#300;", "&#3;x&#300;"},
      {"&#1;a&#100;b&#10;", "<strong>a&#100;b</strong>"},
  });
}

// The selection is clamped to the text, the codes go around it, and the caret lands after the
// closing code, or between the codes when nothing is selected. Traced: start 7 and length 9 on
// "abc" clamp to 3 and 0, so the caret is 3 + 3 = 6.
TEST(FormatCodes, WrappingTheSelection) {
  const struct {
    qsizetype start, length;
    const char* text;
    qsizetype caret;
  } cases[] = {
      {1, 1, "a[b]b[/b]c", 9},   // caret after the closing code
      {3, 0, "abc[b][/b]", 6},   // nothing selected: caret between the codes
      {0, 3, "[b]abc[/b]", 10},
      {7, 9, "abc[b][/b]", 6},   // a selection past the end is clamped
  };
  for (const auto& c : cases) {
    const WrappedText out = WrapSelectionWithCodes("abc", c.start, c.length, "[b]", "[/b]");
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.caret, c.caret) << c.text;
  }
}

// Codes 0 to 15 index the palette, leading zeros allowed. Anything else, including negatives,
// letters, empty text and numbers too large to parse, gives black.
TEST(Colours, PaletteCodes) {
  ExpectCases(PaletteColour, {
      {"0", "#FFFFFF"}, {"1", "#000000"}, {"7", "#FF6600"}, {"05", "#800000"}, {"12", "#0000FF"},
      {"15", "#C0C0C0"}, {"16", "#000000"}, {"99", "#000000"}, {"", "#000000"}, {"x", "#000000"},
      {"-1", "#000000"}, {"99999999999999999999999", "#000000"},
  });
}

// The prefix is looked for only in a fixed window, so at position 2 it is ignored. A colour alone
// keeps the following space. With a valid background the space after it is removed too, while a
// bad background leaves ",x" as text.
TEST(Colours, PrefixBecomesFontAndBackgroundMarkup) {
  ExpectCases(ColourCodeToHtml, {
      {"xxxx&#4;5 hi", R"(<font color="#800000">xxxx hi</font>)"},
      {"xxxx&#4;12,8 hi", R"(<SPAN style="background-color:#FFFF00"><font color="#0000FF">xxxxhi</font></SPAN>)"},
      {"xxxx&#4;1,12 hi", R"(<SPAN style="background-color:#0000FF"><font color="#000000">xxxxhi</font></SPAN>)"},
      {"xxxx&#4;5,x hi", R"(<font color="#800000">xxxx,x hi</font>)"},  // a bad background is no background
      {"xxxx&#4;20 hi", R"(<font color="#000000">xxxx hi</font>)"},     // beyond the palette
      {"xxxx&#4;x hi", "xxxx&#4;x hi"},
      {"xxxx&#4;", "xxxx&#4;"},
      {"xx&#4;5 hi", "xx&#4;5 hi"},  // the prefix must lie inside the window
      {"", ""},
  });
}

// There are 108 codes, 00 to 107, padded to two digits. Only a listed code inside brackets becomes
// a picture, so [7], [099], [1070] and an unclosed bracket stay text.
TEST_F(ProgramFolder, EmoticonCodesBecomePictures) {
  ASSERT_EQ(EmoticonCodes().size(), 108);
  EXPECT_EQ(EmoticonCodes()[7], "07");
  EXPECT_EQ(EmoticonCodes()[107], "107");
  ExpectCases(EmoticonsToHtml, {
      {"[07]", R"(<img src="/opt/zumbio/imagem/emoticons/e07.png">)"},
      {"oi [107]!", R"(oi <img src="/opt/zumbio/imagem/emoticons/e107.png">!)"},
      {"[[00]][99]", R"([<img src="/opt/zumbio/imagem/emoticons/e00.png">]<img src="/opt/zumbio/imagem/emoticons/e99.png">)"},
      {"[7] [108] [099] [1070] [ab] [07", "[7] [108] [099] [1070] [ab] [07"},
  });
}

// The labels are emphasised when the tail starts after 2, 3 or 8 characters, and left alone after
// 0, 4 or 9.
TEST(MidiAnnouncement, LabelsBecomeBoldOnlyWhereTheQueueWritesThem) {
  const QString tail = QString::fromUtf8("[ Zumbio - Midis ] || Próximo: a || Acabou de colar: b");
  const QString bold = QString::fromUtf8(
      "[ Zumbio - Midis ] || <strong>Próximo</strong>: a || <strong>Acabou de colar</strong>: b");
  for (int lead : {2, 3, 8}) EXPECT_EQ(EmphasiseMidiAnnouncement(QString(lead, u'x') + tail), QString(lead, u'x') + bold);
  for (int lead : {0, 4, 9}) EXPECT_EQ(EmphasiseMidiAnnouncement(QString(lead, u'x') + tail), QString(lead, u'x') + tail);
}

// Underscores go between characters rather than UTF-16 units, so an emoji stays whole.
TEST(InterleaveUnderscores, JoinsCharacters) {
  ExpectCases(InterleaveUnderscores, {
      {"", ""}, {"a", "a"}, {"abc", "a_b_c"}, {"a😀b", "a_😀_b"},
  });
}

// Avatar numbers are ASCII digits from 0 to 87. In a nick the code must be a bracketed two-digit
// number at the very start, and stripping removes it only when it is valid.
TEST(Avatars, NumbersAndPrefixes) {
  const struct {
    const char* text;
    bool valid;
  } numbers[] = {{"05", true}, {"87", true}, {"00", true}, {"5", true}, {"88", false},
                 {"5x", false}, {"", false}, {"-1", false}, {"٣٣", false}};
  for (const auto& c : numbers) EXPECT_EQ(IsAvatarNumber(QString::fromUtf8(c.text)), c.valid) << c.text;

  const struct {
    const char* nick;
    int number;
    const char* stripped;
  } nicks[] = {{"[05]Ana", 5, "Ana"},   {"[87]Ana", 87, "Ana"},    {"[88]Ana", -1, "[88]Ana"},
               {"[5]Ana", -1, "[5]Ana"}, {"x[05]", -1, "x[05]"},   {"[05]", 5, ""},
               {"[05", -1, "[05"},       {"[0]]Ana", -1, "[0]]Ana"}, {"", -1, ""}};
  for (const auto& c : nicks) {
    EXPECT_EQ(AvatarNumberOf(c.nick), c.number) << c.nick;
    EXPECT_EQ(StripAvatarCode(c.nick), c.stripped) << c.nick;
  }
}

// The picture is named with the two digits as written in the nick, and the tag is followed by a
// space.
TEST_F(ProgramFolder, AvatarTagNamesThePictureAsWritten) {
  EXPECT_EQ(AvatarTag("[05]Ana"),
            R"(<img src="/opt/zumbio/imagem/avatares/b05.gif" width="30" height="30" align="absbottom" /> )");
  EXPECT_EQ(AvatarTag("[88]Ana"), "");
  EXPECT_EQ(AvatarTag("Ana"), "");
}

// The label code is recognised only as a valid [NN] after exactly 25 leading characters. Text that
// shifts it, or a number out of range, leaves the label unchanged.
TEST(Avatars, LabelCodeAtCharacters26To29) {
  const QString before(25, u'x');
  EXPECT_EQ(StripLabelAvatarCode(before + "[12]Ana</font>"), before + "Ana</font>");
  EXPECT_EQ(StripLabelAvatarCode(before + "[99]Ana"), before + "[99]Ana");
  EXPECT_EQ(StripLabelAvatarCode("x[" + before + "[12]Ana"), "x[" + before + "[12]Ana");
  EXPECT_EQ(StripLabelAvatarCode("short"), "short");
}
