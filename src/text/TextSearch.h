#pragma once
// The scraping primitives: cutting a value out of a page and replacing text
// without regard to letter case. "Letter case ignored" means simple Unicode
// case folding; "first occurrence" means the leftmost match.
#include <QString>

namespace zumbio {

// Every occurrence of pattern replaced, letter case ignored. An empty pattern
// leaves the text unchanged.
QString ReplaceAllNoCase(const QString& text, const QString& pattern, const QString& replacement);

// The first occurrence of pattern replaced (when there is one).
QString ReplaceFirst(const QString& text, const QString& pattern, const QString& replacement,
                     Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The text after the first start marker up to the first end marker. Both are
// looked up from the beginning of the text, independently of each other (the
// end marker is not searched after the start marker); empty when either is
// missing or nothing lies between them. Markers match case-sensitively.
QString TextBetween(const QString& text, const QString& start, const QString& end);

}  // namespace zumbio
