#pragma once
// HTML character references: encoding what the composer sends and decoding
// and cleaning what the service's pages carry.
#include <QString>

namespace zumbio {

// Characters above U+0100 as character references: "&name;" when HTML 4.01
// names the character and numericOnly is false, else "&#N;". Characters up
// to U+0100 stay, except that with asciiSpecials the double quote, ampersand,
// less-than and greater-than signs become "&quot;" "&amp;" "&lt;" "&gt;"
// (numericOnly: "&#34;" "&#38;" "&#60;" "&#62;") and the apostrophe "&#39;".
// A character outside the Basic Multilingual Plane becomes one reference
// with its code point.
QString EncodeWideCharEntities(const QString& text, bool asciiSpecials, bool numericOnly);

// The HTML 4.01 name of a character, or empty.
QString HtmlEntityName(char32_t codePoint);

// "&amp;" then "&quot;" decoded, letter case ignored.
QString DecodeAmpQuot(const QString& text);

// "&amp;", "&lt;", "&gt;", "&quot;" decoded in that order, letter case
// ignored ("&amp;lt;" therefore ends as "<").
QString DecodeBasicEntities(const QString& text);

// Scanning from the left, "&#" and two decimal digits become the character of
// that code, and the character after the digits (normally ";") is dropped.
// "&#" not followed by two digits stays as it is.
QString DecodeTwoDigitEntities(const QString& text);

// The text of an HTML fragment: script elements vanish with their content,
// tags vanish, the text between them stays; a lone ">" outside a tag stays.
QString HtmlToPlainText(const QString& html);

// The text, or empty when it holds "<", ">", "&lt;" or "&gt;" (letter case
// ignored). Used on song names taken from the service's pages.
QString RejectTaggedText(const QString& text);

}  // namespace zumbio
