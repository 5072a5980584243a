/*
 * Converts between characters and HTML character references and strips markup. Encoding walks the
 * text once and decides for each code unit among keeping it, a named reference found by binary
 * search in a code-ordered table, or a decimal numeric one. Decoding uses chained case-insensitive
 * replacements or a left-to-right scan. HtmlToPlainText runs a small state machine over tags and
 * script elements.
 */
#include "text/Entities.h"

#include <algorithm>
#include <iterator>

#include "text/TextSearch.h"

namespace zumbio {
namespace {

struct NamedCharacter {
  char16_t code;
  const char* name;
};

// The HTML 4.01 character entity set above U+0100 (the special and symbol
// sets; the Latin-1 set lies below and is never encoded), by code.
constexpr NamedCharacter kNamed[] = {
    {338, "OElig"}, {339, "oelig"}, {352, "Scaron"}, {353, "scaron"}, {376, "Yuml"}, {402, "fnof"},
    {710, "circ"}, {732, "tilde"},
    {913, "Alpha"}, {914, "Beta"}, {915, "Gamma"}, {916, "Delta"}, {917, "Epsilon"}, {918, "Zeta"},
    {919, "Eta"}, {920, "Theta"}, {921, "Iota"}, {922, "Kappa"}, {923, "Lambda"}, {924, "Mu"},
    {925, "Nu"}, {926, "Xi"}, {927, "Omicron"}, {928, "Pi"}, {929, "Rho"}, {931, "Sigma"},
    {932, "Tau"}, {933, "Upsilon"}, {934, "Phi"}, {935, "Chi"}, {936, "Psi"}, {937, "Omega"},
    {945, "alpha"}, {946, "beta"}, {947, "gamma"}, {948, "delta"}, {949, "epsilon"}, {950, "zeta"},
    {951, "eta"}, {952, "theta"}, {953, "iota"}, {954, "kappa"}, {955, "lambda"}, {956, "mu"},
    {957, "nu"}, {958, "xi"}, {959, "omicron"}, {960, "pi"}, {961, "rho"}, {962, "sigmaf"},
    {963, "sigma"}, {964, "tau"}, {965, "upsilon"}, {966, "phi"}, {967, "chi"}, {968, "psi"},
    {969, "omega"}, {977, "thetasym"}, {978, "upsih"}, {982, "piv"},
    {8194, "ensp"}, {8195, "emsp"}, {8201, "thinsp"}, {8204, "zwnj"}, {8205, "zwj"}, {8206, "lrm"},
    {8207, "rlm"}, {8211, "ndash"}, {8212, "mdash"}, {8216, "lsquo"}, {8217, "rsquo"},
    {8218, "sbquo"}, {8220, "ldquo"}, {8221, "rdquo"}, {8222, "bdquo"}, {8224, "dagger"},
    {8225, "Dagger"}, {8226, "bull"}, {8230, "hellip"}, {8240, "permil"}, {8242, "prime"},
    {8243, "Prime"}, {8249, "lsaquo"}, {8250, "rsaquo"}, {8254, "oline"}, {8260, "frasl"},
    {8364, "euro"}, {8465, "image"}, {8472, "weierp"}, {8476, "real"}, {8482, "trade"},
    {8501, "alefsym"},
    {8592, "larr"}, {8593, "uarr"}, {8594, "rarr"}, {8595, "darr"}, {8596, "harr"}, {8629, "crarr"},
    {8656, "lArr"}, {8657, "uArr"}, {8658, "rArr"}, {8659, "dArr"}, {8660, "hArr"},
    {8704, "forall"}, {8706, "part"}, {8707, "exist"}, {8709, "empty"}, {8711, "nabla"},
    {8712, "isin"}, {8713, "notin"}, {8715, "ni"}, {8719, "prod"}, {8721, "sum"}, {8722, "minus"},
    {8727, "lowast"}, {8730, "radic"}, {8733, "prop"}, {8734, "infin"}, {8736, "ang"}, {8743, "and"},
    {8744, "or"}, {8745, "cap"}, {8746, "cup"}, {8747, "int"}, {8756, "there4"}, {8764, "sim"},
    {8773, "cong"}, {8776, "asymp"}, {8800, "ne"}, {8801, "equiv"}, {8804, "le"}, {8805, "ge"},
    {8834, "sub"}, {8835, "sup"}, {8836, "nsub"}, {8838, "sube"}, {8839, "supe"}, {8853, "oplus"},
    {8855, "otimes"}, {8869, "perp"}, {8901, "sdot"},
    {8968, "lceil"}, {8969, "rceil"}, {8970, "lfloor"}, {8971, "rfloor"}, {9001, "lang"},
    {9002, "rang"}, {9674, "loz"}, {9824, "spades"}, {9827, "clubs"}, {9829, "hearts"},
    {9830, "diams"},
};
// HtmlEntityName searches kNamed with lower_bound, so rows must stay in ascending code order; the
// assertion stops the build if a row is added or dropped.
static_assert(std::size(kNamed) == 152);

void AppendNumeric(QString& out, char32_t code) {
  // Decimal with no leading zeros: 8364 gives "&#8364;".
  out += QStringLiteral("&#") + QString::number(code) + u';';
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString HtmlEntityName(char32_t codePoint) {
  const auto it = std::lower_bound(std::begin(kNamed), std::end(kNamed), codePoint,
                                   [](const NamedCharacter& n, char32_t c) { return n.code < c; });
  // Example: 339 finds its own row and gives "oelig"; 340 lands on the row of 352 and gives empty,
  // as does any code above the last row, where lower_bound returns the end.
  return it != std::end(kNamed) && it->code == codePoint ? QString::fromLatin1(it->name) : QString();
}

QString EncodeWideCharEntities(const QString& text, bool asciiSpecials, bool numericOnly) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (asciiSpecials) {
      const char* name = nullptr;
      switch (u) {
        case u'"': name = "quot"; break;
        case u'&': name = "amp"; break;
        case u'<': name = "lt"; break;
        case u'>': name = "gt"; break;
        // The apostrophe has no name here, so it is numeric whatever numericOnly says; continue
        // goes on to the next character of the text.
        case u'\'': AppendNumeric(out, u); continue;
        default: break;
      }
      if (name) {
        if (numericOnly)
          AppendNumeric(out, u);
        else
          out += u'&' + QLatin1String(name) + u';';
        continue;
      }
    }
    // U+0100 itself stays; encoding starts at U+0101.
    if (u <= 0x100) {
      out += c;
      continue;
    }
    // A surrogate pair is one character: two references to its halves would
    // each show as a replacement mark.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      // Example: the pair D83D DE00 is U+1F600 and gives "&#128512;". A lone surrogate falls
      // through and becomes a reference to its own code unit.
      AppendNumeric(out, QChar::surrogateToUcs4(c, text[i + 1]));
      ++i;
      continue;
    }
    const QString name = numericOnly ? QString() : HtmlEntityName(u);
    if (name.isEmpty())
      AppendNumeric(out, u);
    else
      out += u'&' + name + u';';
  }
  return out;
}

QString DecodeAmpQuot(const QString& text) {
  // The inner replacement runs first, so "&amp;quot;" decodes twice and ends as a double quote.
  return ReplaceAllNoCase(ReplaceAllNoCase(text, QStringLiteral("&amp;"), QStringLiteral("&")),
                          QStringLiteral("&quot;"), QStringLiteral("\""));
}

QString DecodeBasicEntities(const QString& text) {
  QString out = ReplaceAllNoCase(text, QStringLiteral("&amp;"), QStringLiteral("&"));
  out = ReplaceAllNoCase(out, QStringLiteral("&lt;"), QStringLiteral("<"));
  out = ReplaceAllNoCase(out, QStringLiteral("&gt;"), QStringLiteral(">"));
  return ReplaceAllNoCase(out, QStringLiteral("&quot;"), QStringLiteral("\""));
}

QString DecodeTwoDigitEntities(const QString& text) {
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] == u'&' && i + 3 < n && text[i + 1] == u'#' && IsAsciiDigit(text[i + 2]) &&
        IsAsciiDigit(text[i + 3])) {
      // Example: "&#65;x" gives 'A' here; i moves to the ';' and the loop's increment lands on
      // 'x'. Two digits cap the code at 99.
      out += QChar((text[i + 2].unicode() - u'0') * 10 + (text[i + 3].unicode() - u'0'));
      i += 4;  // "&#", the digits and the character after them
      continue;
    }
    out += text[i];
  }
  return out;
}

QString HtmlToPlainText(const QString& html) {
  // Script elements, tags and the rest, told apart by marks: "<script" and
  // "</script>" (any letter case) and the angle brackets become control
  // characters, read in one pass (the marks never overlap one another).
  constexpr QChar kScriptOpen(0x0E), kScriptClose(0x0F), kTagOpen(0x10), kTagClose(0x11);
  static const QString kOpen = QStringLiteral("<script"), kClose = QStringLiteral("</script>");
  QString out;
  out.reserve(html.size());
  bool inScript = false;
  bool inTag = false;
  // open and close hold the next positions of "<script" and "</script>", or -1; each is searched
  // again only past the mark just consumed.
  qsizetype open = IndexOfNoCase(html, kOpen), close = IndexOfNoCase(html, kClose);
  const QChar* s = html.constData();
  const qsizetype n = html.size();
  for (qsizetype i = 0; i < n; ++i) {
    // Up to the next angle bracket or mark, the characters are text or
    // inside a tag or script, all alike.
    qsizetype plain = i;
    while (plain < n && s[plain] != u'<' && s[plain] != u'>' && (s[plain] < kScriptOpen || s[plain] > kTagClose))
      ++plain;
    if (!inScript && !inTag) out.append(s + i, plain - i);
    i = plain;
    if (i == n) break;
    QChar c = html[i];
    // The script marks are tested before the plain '<' because both start with one.
    if (i == open) {
      c = kScriptOpen;
      // Moves to the last character of the mark, so the loop's ++i resumes right after it.
      i += kOpen.size() - 1;
      open = IndexOfNoCase(html, kOpen, i + 1);
    } else if (i == close) {
      c = kScriptClose;
      i += kClose.size() - 1;
      close = IndexOfNoCase(html, kClose, i + 1);
    } else if (c == u'<') {
      c = kTagOpen;
    } else if (c == u'>') {
      c = kTagClose;
    }
    // Inside a script everything is dropped, tags included, until the close mark; outside, a lone
    // '>' is kept as kTagClose and turned back at the end.
    if (inScript) {
      if (c == kScriptClose) inScript = false;
    } else if (c == kScriptOpen) {
      inScript = true;
    } else if (!inTag) {
      if (c == kTagOpen)
        inTag = true;
      else
        out += c;
    } else if (c == kTagClose) {
      inTag = false;
    }
  }
  // Example: "a<b>c<script>x</script>d" gives "acd": the tag <b> goes, and so does everything from
  // "<script" to "</script>", the '>' closing "<script" included.
  return out.replace(kTagClose, u'>');
}

QString RejectTaggedText(const QString& text) {
  constexpr QChar kMark(0x7F);
  // The encoded forms hold no angle bracket themselves, so they are marked too; one contains test
  // then covers all four.
  QString marked = ReplaceAllNoCase(text, QStringLiteral("&gt;"), kMark);
  marked = ReplaceAllNoCase(marked, QStringLiteral("&lt;"), kMark);
  marked.replace(u'<', kMark).replace(u'>', kMark);
  return marked.contains(kMark) ? QString() : text;
}

}  // namespace zumbio
