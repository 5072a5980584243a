#pragma once
// The scraping primitives: cutting a value out of a page and replacing text
// without regard to letter case. "Letter case ignored" means simple Unicode
// case folding; "first occurrence" means the leftmost match.
#include <QString>
#include <QStringView>

namespace zumbio {

// The first occurrence of `what` in text at or after `from` (0 or more), or
// -1: the answer of QString::indexOf, found by skipping through the text
// (Boyer-Moore-Horspool) rather than trying every position, for the hot
// paths that search a whole event for many markers.
qsizetype IndexOf(QStringView text, QStringView what, qsizetype from = 0);

// The same with letter case ignored: the answer of QString::indexOf with
// Qt::CaseInsensitive (simple case folding, so the long s and the Kelvin
// sign match "s" and "k"); fast for a needle of ASCII characters.
qsizetype IndexOfNoCase(QStringView text, QStringView what, qsizetype from = 0);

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
// The same cut as a view into the text.
QStringView Between(QStringView text, QStringView start, QStringView end);

}  // namespace zumbio
