#include "text/TextSearch.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>  // SSE2: the program is built for x86-64

namespace zumbio {
namespace {

// The simple case folding of a character as far as it can equal an ASCII
// character: ASCII letters lower-cased, and the two characters beyond ASCII
// whose folding is an ASCII letter.
char16_t FoldToAscii(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c == 0x017F) return u's';  // long s
  if (c == 0x212A) return u'k';  // Kelvin sign
  return c;
}

constexpr qsizetype kLongestNeedle = 0xFFFF;

// Candidates are found eight characters at a time by two of the needle's
// characters, at `first` and `last` in it (SSE2, which every x86-64
// processor has); only they are compared whole. `Equal(h, n)` tells whether
// a text character matches a needle character; `Lanes(v, n)` is the same for
// eight at once.
template <typename Equal, typename Lanes>
qsizetype Find(const char16_t* t, qsizetype n, const char16_t* w, qsizetype m, qsizetype from, qsizetype first,
               qsizetype last, Equal equal, Lanes lanes) {
  const qsizetype lastStart = n - m;
  qsizetype i = from;
  const auto whole = [&](qsizetype at) {
    for (qsizetype j = 0; j < m; ++j)
      if (!equal(t[at + j], w[j])) return false;
    return true;
  };
  for (; i + 7 <= lastStart; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + first));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + last));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(lanes(a, w[first]), lanes(b, w[last]))));
    while (mask) {
      const int bit = __builtin_ctz(mask);
      if (whole(i + bit / 2)) return i + bit / 2;
      mask &= ~(3u << bit);
    }
  }
  for (; i <= lastStart; ++i)
    if (whole(i)) return i;
  return -1;
}

bool IsAsciiLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }

}  // namespace

qsizetype IndexOf(QStringView text, QStringView what, qsizetype from) {
  const qsizetype n = text.size(), m = what.size();
  from = std::max<qsizetype>(from, 0);
  if (m == 0) return from <= n ? from : -1;
  if (from > n - m) return -1;
  if (m == 1) return text.indexOf(what.front(), from);
  return Find(
      text.utf16(), n, what.utf16(), m, from, 0, m - 1, [](char16_t h, char16_t c) { return h == c; },
      [](__m128i v, char16_t c) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))); });
}

qsizetype IndexOfNoCase(QStringView text, QStringView what, qsizetype from) {
  const qsizetype n = text.size(), m = what.size();
  from = std::max<qsizetype>(from, 0);
  if (m == 0) return from <= n ? from : -1;
  if (from > n - m) return -1;
  const bool ascii = std::all_of(what.begin(), what.end(), [](QChar c) { return c.unicode() < 128; });
  if (m > kLongestNeedle || !ascii) return text.indexOf(what, from, Qt::CaseInsensitive);
  char16_t w[64];
  QString longer;
  char16_t* folded = w;
  if (m > qsizetype(std::size(w))) {
    longer.resize(m);
    folded = reinterpret_cast<char16_t*>(longer.data());
  }
  for (qsizetype j = 0; j < m; ++j) folded[j] = FoldToAscii(what[j].unicode());
  const auto equal = [](char16_t h, char16_t c) { return FoldToAscii(h) == c; };
  // The long s and the Kelvin sign fold to "s" and "k": the candidates are
  // found by two other characters of the needle (or one at a time when it
  // has none).
  const auto special = [](char16_t c) { return c == u's' || c == u'k'; };
  qsizetype first = 0, last = m - 1;
  while (first < m && special(folded[first])) ++first;
  while (last > first && special(folded[last])) --last;
  if (first == m) {
    for (qsizetype i = from; i <= n - m; ++i) {
      qsizetype j = 0;
      while (j < m && equal(text[i + j].unicode(), folded[j])) ++j;
      if (j == m) return i;
    }
    return -1;
  }
  return Find(text.utf16(), n, folded, m, from, first, last, equal, [](__m128i v, char16_t c) {
    // A letter matches in either case: the case bit set on every lane.
    if (IsAsciiLetter(c)) v = _mm_or_si128(v, _mm_set1_epi16(0x20));
    return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c)));
  });
}

QString ReplaceAllNoCase(const QString& text, const QString& pattern, const QString& replacement) {
  if (pattern.isEmpty()) return text;
  QString out = text;
  return out.replace(pattern, replacement, Qt::CaseInsensitive);
}

QString ReplaceFirst(const QString& text, const QString& pattern, const QString& replacement,
                     Qt::CaseSensitivity cs) {
  const qsizetype at = pattern.isEmpty() ? -1 : text.indexOf(pattern, 0, cs);
  if (at < 0) return text;
  QString out = text;
  return out.replace(at, pattern.size(), replacement);
}

QString TextBetween(const QString& text, const QString& start, const QString& end) {
  return Between(text, start, end).toString();
}

QStringView Between(QStringView text, QStringView start, QStringView end) {
  const qsizetype startAt = IndexOf(text, start);
  if (startAt < 0) return {};
  const qsizetype endAt = IndexOf(text, end);
  if (endAt < 0) return {};
  const qsizetype from = startAt + start.size();
  return endAt > from ? text.mid(from, endAt - from) : QStringView();
}

}  // namespace zumbio
