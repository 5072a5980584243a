/*
 * Restyles text without keeping state. The four table converters map each code unit through two
 * parallel strings, then apply multi-character replacements that ignore case. FoldAccents maps
 * Latin-1 letters through a 64-entry table. UpsideDownText reverses the text with ReverseText
 * before swapping characters for look-alikes.
 */
#include "text/Converters.h"

#include <array>
#include <optional>
#include <utility>

#include "text/TextSearch.h"

namespace zumbio {
namespace {

// A converter: its single-character table as pairs (the first listing of a
// character counts) and its multi-character replacements in order. Every
// character of the tables is one UTF-16 code unit.
struct Converter {
  // Position i of from pairs with position i of to, so both strings need the same length; find
  // returns the first position, which is why only the first listing of a character counts.
  std::u16string_view from;
  std::u16string_view to;
  // Applied after the table, in list order, each to the result of the one before; matching ignores
  // case, so "H" also becomes "|-|".
  std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> replacements;
};

const Converter kHacker{u"aeioqsAEIOQS", u"431095431095", {{u"h", u"|-|"}}};

const Converter kNeto{u"abcdeilnoprstuABCDEIJKLNOPQRSTUY",
                      u"äß¢ðë¡£ñöÞ®§†µÅß©ÐËÎJK£ÑØÞQ®§†Ü¥",
                      {{u"h", u"|-|"}, {u"f", u"|="}, {u"m", u"|\\/|"}, {u"v", u"\\/"}}};

const Converter kMatrixrose{u"abcdefgilmnopstuABCDEGILMNOPSTUY",
                            u"äß¢Ðëfg¡£mñøÞ§†µÅß¢ÐËGÎ£MÑØÞ§†Ü¥",
                            {{u"h", u"}{"}}};

const Converter kZorimba{u"AaBbcDEeIiNnOoRrSsUuYy", u"Åäßß¢ÐËëÏïÑñØø®®§§Üµ¥¥", {}};

QString Convert(const QString& text, const Converter& converter) {
  static_assert(sizeof(char16_t) == sizeof(QChar));
  QString out = text;
  for (QChar& c : out) {
    // Example with kHacker: 'e' is at position 1 of from and becomes '3', position 1 of to; 'h' is
    // not in from, so it stays for the replacements.
    const auto at = converter.from.find(c.unicode());
    if (at != std::u16string_view::npos) c = QChar(converter.to[at]);
  }
  for (const auto& [pattern, replacement] : converter.replacements)
    out = ReplaceAllNoCase(out, QString::fromUtf16(pattern.data(), pattern.size()),
                           QString::fromUtf16(replacement.data(), replacement.size()));
  return out;
}

std::optional<QString> UpsideDown(QChar c) {
  switch (c.toCaseFolded().unicode()) {
    case u'a': return QStringLiteral("&#0592;");
    case u'b': return QStringLiteral("q");
    case u'c': return QStringLiteral("&#0596;");
    case u'd': return QStringLiteral("p");
    case u'e': return QStringLiteral("&#0601;");
    case u'f': return QStringLiteral("&#0607;");
    case u'g': return QStringLiteral("&#0595;");
    case u'h': return QStringLiteral("&#0613;");
    case u'i': return QStringLiteral("&#0618;");
    case u'j': return QStringLiteral("&#0638;");
    case u'k': return QStringLiteral("&#0670;");
    case u'l': return QStringLiteral("&#0639;");
    case u'm': return QStringLiteral("&#0623;");
    case u'n': return QStringLiteral("u");
    case u'p': return QStringLiteral("d");
    case u'r': return QStringLiteral("&#0633;");
    case u't': return QStringLiteral("&#0647;");
    case u'v': return QStringLiteral("&#0652;");
    case u'w': return QStringLiteral("&#0653;");
    case u'y': return QStringLiteral("&#0654;");
    case u'.': return QStringLiteral("&#0729;");
    case u'?': return QStringLiteral("&#0191;");
    case u'!': return QStringLiteral("&#0161;");
    case u'"': return QStringLiteral("&#0132;");
    default: return std::nullopt;
  }
}

}  // namespace

QString HackerText(const QString& text) { return Convert(text, kHacker); }
QString NetoText(const QString& text) { return Convert(text, kNeto); }
QString MatrixroseText(const QString& text) { return Convert(text, kMatrixrose); }
QString ZorimbaText(const QString& text) { return Convert(text, kZorimba); }

QString FoldAccents(const QString& text) {
  // Latin-1 from U+00C0 on; "." marks a character that stays.
  static constexpr std::u16string_view kFolded = u"AAAAA..CEEEEIIII.NOOOOO..UUUU...aaaaa..ceeeeiiii.nooooo..uuuu...";
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // Example: 'ç' is U+00E7, index 0xE7 - 0xC0 = 39, where kFolded holds 'c'; U+00F7 falls on a
    // '.' and stays, as does every code unit outside U+00C0 to U+00FF.
    if (u >= 0xC0 && u <= 0xFF && kFolded[u - 0xC0] != u'.') c = QChar(kFolded[u - 0xC0]);
  }
  return out;
}

QString ReverseText(const QString& text) {
  QString out(text.size(), Qt::Uninitialized);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A surrogate pair keeps its order, or it would no longer be a character.
    if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      // Example: "a" followed by a surrogate pair, n = 3: 'a' goes to out[2], and the pair fills
      // out[0] and out[1] in its own order.
      out[n - i - 2] = text[i];
      out[n - i - 1] = text[i + 1];
      ++i;
    } else {
      out[n - i - 1] = text[i];
    }
  }
  return out;
}

QString UpsideDownText(const QString& text) {
  QString out;
  for (const QChar c : ReverseText(text)) {
    if (const auto turned = UpsideDown(c))
      out += *turned;
    else
      out += c;
  }
  return out;
}

QString CapitaliseFirst(const QString& text) {
  if (text.isEmpty() || text[0] < u'a' || text[0] > u'z') return text;
  QString out = text;
  // Only 'a' to 'z' get here, and each ASCII capital lies 32 below its small letter: 'a' (97)
  // becomes 'A' (65).
  out[0] = QChar(out[0].unicode() - 32);
  return out;
}

}  // namespace zumbio
