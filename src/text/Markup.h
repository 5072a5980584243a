#pragma once
// The in-band markup users of the program exchange inside message text:
// format codes, the colour prefix and emoticon codes, with their encoding on
// the sending side and their HTML on the receiving side.
//
//   style      typed codes    control entities   HTML
//   bold       [b] [/b]       &#1;  &#10;        <strong> </strong>
//   italic     [i] [/i]       &#2;  &#20;        <em> </em>
//   underline  [u] [/u]       &#3;  &#30;        <u> </u>
//
// Colour prefix: "&#4;F " or "&#4;F,B " at the start of a message, F and B
// indexes into the 16-colour message palette.
#include <QString>
#include <QStringList>

namespace zumbio {

// Composer: for bold, italic and underline, the first typed opening code
// (present in lower case; replaced whatever its case) becomes its entity, and
// the first closing code too, or the closing entity is appended. Later codes
// of the same kind stay as typed.
QString EncodeFormatCodes(const QString& text);

// Message prefix and suffix texts: wide characters as references, then the
// first opening (respectively closing) code of each style as its entity; no
// closer is appended.
QString EncodeOpeningCodes(const QString& text);
QString EncodeClosingCodes(const QString& text);

// Renderer: for each style, the first opening entity and the first closing
// entity after it become the HTML pair. An unpaired entity, a closer before
// the opener, or a longer reference that merely starts like the closer
// ("&#100;") leaves the style unchanged.
QString FormatCodesToHtml(const QString& text);

// The composer's shortcuts: the selection (start, length) enclosed in the two
// codes; with nothing selected both codes go in at the caret.
struct WrappedText {
  QString text;
  qsizetype caret = 0;  // after the closing code; between the codes when nothing was selected
};
WrappedText WrapSelectionWithCodes(const QString& text, qsizetype selStart, qsizetype selLength,
                                   const QString& opening, const QString& closing);

// "#RRGGBB" of a palette code ("0" to "15"); "#000000" for any other code.
QString PaletteColour(const QString& code);

// Colour prefix to HTML. The caller passes the message with filler in front,
// so that its "&#4;" starts at the fifth character or later, within the 12
// characters from there; the filler stays. Without a valid foreground code the
// text comes back unchanged.
QString ColourCodeToHtml(const QString& text);

// The 108 emoticon codes "00" to "107"; "[" + code + "]" in a message is the
// picture imagem/emoticons/e<code>.png of the program folder.
const QStringList& EmoticonCodes();
QString EmoticonsToHtml(const QString& text);

// A MIDI queue announcement line (its "[ Zumbio - Midis ]" label at the 3rd,
// 4th or 9th character) with its "Próximo" and "Acabou de colar" labels bold.
QString EmphasiseMidiAnnouncement(const QString& text);

// The characters joined by "_" ("abc" gives "a_b_c").
QString InterleaveUnderscores(const QString& text);

}  // namespace zumbio
