#pragma once
// The look-alike writings users give their messages and nicks, and the other
// restylings of the composer. None keeps state.
#include <QString>

namespace zumbio {

// The four character converters ("H4ck3r", "Neto", "Matrixxrose", "Zorimba"):
// each character of the converter's table becomes its partner, then its
// multi-character replacements apply ("hello" gives "|-|3ll0").
QString HackerText(const QString& text);
QString NetoText(const QString& text);
QString MatrixroseText(const QString& text);
QString ZorimbaText(const QString& text);

// Accented Latin-1 vowels, Ç and Ñ to their plain letters ("Ação" gives
// "Acao"); Å, Æ, Ø, Ý, ß, å, æ, ø, ý, ÿ and all others stay.
QString FoldAccents(const QString& text);

// The text reversed, each character then replaced by its upside-down
// look-alike (an HTML numeric reference) when it has one ("abc" gives
// "&#0596;q&#0592;"); letter case is ignored when looking up.
QString UpsideDownText(const QString& text);

// The characters in reverse order; a surrogate pair stays one character.
QString ReverseText(const QString& text);

// The first character upper-cased when it is a to z; nothing else changes.
QString CapitaliseFirst(const QString& text);

}  // namespace zumbio
