/*
 * Converts the formatting carried inside message text in both directions. On the sending side,
 * typed [b], [i] and [u] codes become control entities. On the receiving side, those entities, the
 * colour prefix and bracketed emoticon numbers become HTML. kStyles drives both directions for the
 * three styles, and each style is replaced only at its first occurrence. The other helpers build
 * composer edits, palette colours, the MIDI announcement emphasis and underscore-joined text.
 */
#include "text/Markup.h"

#include <algorithm>
#include <array>

#include "text/Entities.h"
#include "text/ProgramFile.h"
#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// One style in each of its forms; the two char16_t fields repeat the entities so IndexOf can
// search them as views.
struct Style {
  const char16_t* openingEntityView;
  const char16_t* closingEntityView;
  const char* opening;
  const char* closing;
  const char* openingEntity;
  const char* closingEntity;
  const char* openingHtml;
  const char* closingHtml;
};

constexpr std::array<Style, 3> kStyles = {{
    {u"&#1;", u"&#10;", "[b]", "[/b]", "&#1;", "&#10;", "<strong>", "</strong>"},
    {u"&#2;", u"&#20;", "[i]", "[/i]", "&#2;", "&#20;", "<em>", "</em>"},
    {u"&#3;", u"&#30;", "[u]", "[/u]", "&#3;", "&#30;", "<u>", "</u>"},
}};

constexpr std::array<const char*, 16> kPalette = {
    "#FFFFFF", "#000000", "#000080", "#008000", "#FF0000", "#800000", "#800080", "#FF6600",
    "#FFFF00", "#00FF00", "#008080", "#00FFFF", "#0000FF", "#FF00FF", "#808080", "#C0C0C0"};

QString L1(const char* text) { return QString::fromLatin1(text); }

// Two characters from `from`, without spaces (and commas), kept only when
// what remains is all digits.
QString ColourCode(const QString& w, qsizetype from, bool dropCommas) {
  // mid stops at the end of the window, so a code can be a single character: "7 " gives "7" once
  // the space is removed.
  QString code = w.mid(from, 2);
  code.remove(u' ');
  if (dropCommas) code.remove(u',');
  return IsAllDigits(code) ? code : QString();
}

}  // namespace

QString EncodeFormatCodes(const QString& text) {
  QString out = text;
  for (const Style& s : kStyles) {
    // contains is case-sensitive, so only a lower-case opener starts the work. ReplaceFirst then
    // ignores case and replaces the leftmost code, which may be an upper-case one.
    if (!out.contains(L1(s.opening))) continue;
    out = ReplaceFirst(out, L1(s.opening), L1(s.openingEntity), Qt::CaseInsensitive);
    // Without a lower-case closer, the closing entity is appended: "[b]hi" becomes "&#1;hi&#10;".
    if (out.contains(L1(s.closing)))
      out = ReplaceFirst(out, L1(s.closing), L1(s.closingEntity), Qt::CaseInsensitive);
    else
      out += L1(s.closingEntity);
  }
  return out;
}

QString EncodeOpeningCodes(const QString& text) {
  QString out = EncodeWideCharEntities(text, false, false);
  for (const Style& s : kStyles) out = ReplaceFirst(out, L1(s.opening), L1(s.openingEntity), Qt::CaseInsensitive);
  return out;
}

QString EncodeClosingCodes(const QString& text) {
  QString out = EncodeWideCharEntities(text, false, false);
  for (const Style& s : kStyles) out = ReplaceFirst(out, L1(s.closing), L1(s.closingEntity), Qt::CaseInsensitive);
  return out;
}

QString FormatCodesToHtml(const QString& text) {
  // Every code starts with "&#": a text without it has none.
  if (IndexOf(text, u"&#") < 0) return text;
  QString out = text;
  for (const Style& s : kStyles) {
    // The closer is looked for whole: "&#10" alone also starts "&#100;", and
    // an opener turned into HTML without its closer would run on into every
    // later line of the body.
    const QLatin1StringView openingEntity(s.openingEntity), closingEntity(s.closingEntity);
    const qsizetype opener = IndexOf(out, s.openingEntityView);
    const qsizetype closer = IndexOf(out, s.closingEntityView);
    if (opener < 0 || closer < 0 || opener > closer) continue;
    // The opener comes first; its HTML holds no "&" or "#", so the closer's
    // first occurrence is where it was, shifted by the replacement.
    const QLatin1StringView openingHtml(s.openingHtml), closingHtml(s.closingHtml);
    out.replace(opener, openingEntity.size(), openingHtml);
    // Worked shift: "&#1;" (4 characters) becomes "<strong>" (8), so a closer found at 10 now
    // starts at 10 - 4 + 8 = 14.
    out.replace(closer - openingEntity.size() + openingHtml.size(), closingEntity.size(), closingHtml);
  }
  return out;
}

WrappedText WrapSelectionWithCodes(const QString& text, qsizetype selStart, qsizetype selLength,
                                   const QString& opening, const QString& closing) {
  // The selection is clamped into the text: start to 0..size and length to what follows start, so
  // a negative length means nothing is selected.
  const qsizetype start = std::clamp<qsizetype>(selStart, 0, text.size());
  const qsizetype length = std::clamp<qsizetype>(selLength, 0, text.size() - start);
  WrappedText out;
  out.text = text.left(start) + opening + text.mid(start, length) + closing + text.mid(start + length);
  // Example: "ab" with start 1, length 1 and codes "[b]" and "[/b]" gives "a[b]b[/b]" and caret 1
  // + 3 + 1 + 4 = 9. With length 0 the caret is 1 + 3 = 4, between the codes.
  out.caret = start + opening.size() + length + (length > 0 ? closing.size() : 0);
  return out;
}

QString PaletteColour(const QString& code) {
  if (IsAllDigits(code)) {
    qsizetype first = 0;  // leading zeros count for nothing ("05" is 5)
    while (first + 1 < code.size() && code[first] == u'0') ++first;
    const QStringView digits = QStringView(code).mid(first);
    // The loop keeps at least one digit, so "00" stays "0". Three significant digits, or a value
    // of 16 or more, give black.
    if (digits.size() <= 2 && digits.toInt() < static_cast<int>(kPalette.size())) return L1(kPalette[digits.toInt()]);
  }
  return QStringLiteral("#000000");
}

QString ColourCodeToHtml(const QString& text) {
  static const QString kPrefix = QStringLiteral("&#4;");
  // The window is characters 4 to 15 of text; positions found in it are shifted back by 4 to index
  // into text.
  const QString w = text.mid(4, 12);
  const qsizetype inWindow = w.indexOf(kPrefix);
  if (inWindow < 0) return text;
  const QString fore = ColourCode(w, inWindow + kPrefix.size(), true);
  if (fore.isEmpty()) return text;
  QString back;
  // A comma counts only at window index 5 or later: with the prefix at the window's start, that
  // leaves room for at least one foreground digit.
  const qsizetype comma = w.indexOf(u',');
  if (comma >= 5) back = ColourCode(w, comma + 1, false);

  QString s = text;
  const qsizetype at = 4 + inWindow;
  if (back.isEmpty()) {
    s.remove(at, kPrefix.size() + fore.size());  // the space after the code stays
    return QStringLiteral("<font color=\"") + PaletteColour(fore) + QStringLiteral("\">") + s +
           QStringLiteral("</font>");
  }
  // For "&#4;4,8 " that is 1 + 1 + 6 = 8 characters, the whole prefix.
  s.remove(at, fore.size() + back.size() + 6);  // code, comma and the space after them
  return QStringLiteral("<SPAN style=\"background-color:") + PaletteColour(back) +
         QStringLiteral("\"><font color=\"") + PaletteColour(fore) + QStringLiteral("\">") + s +
         QStringLiteral("</font></SPAN>");
}

const QStringList& EmoticonCodes() {
  // Built once, on the first call; later calls share the same list.
  static const QStringList codes = [] {
    QStringList list;
    for (int i = 0; i < 108; ++i) list << ZeroPadNumber(i, 2);
    return list;
  }();
  return codes;
}

QString EmoticonsToHtml(const QString& text) {
  // One scan: a bracketed code never overlaps another ("[07]" cannot start
  // inside "[107]"), and text already inserted is never looked at again.
  const qsizetype n = text.size();
  if (!text.contains(u'[')) return text;
  QString out;
  out.reserve(n);
  QString folder;  // the pictures' folder, looked up once
  qsizetype i = 0;
  while (i < n) {
    const qsizetype bracket = text.indexOf(u'[', i);
    out.append(text.constData() + i, (bracket < 0 ? n : bracket) - i);
    if (bracket < 0) break;
    i = bracket;
    if (text[i] == u'[') {
      // The folder is looked up only when a bracket appears, and at most once per call.
      if (folder.isEmpty()) folder = ProgramFile(QStringLiteral("imagem/emoticons/e"));
      // At most three digits are read. "[107]" passes the test below; "[108]" fails it, so its
      // bracket is copied as text and the scan resumes at "1".
      qsizetype end = i + 1;
      while (end < n && end - i <= 3 && text[end] >= u'0' && text[end] <= u'9') ++end;
      const qsizetype digits = end - i - 1;
      if (end < n && text[end] == u']' && (digits == 2 || digits == 3)) {
        const QString code = text.mid(i + 1, digits);
        if (digits == 2 || (code.startsWith(QStringLiteral("10")) && code[2] <= u'7')) {
          out += QLatin1StringView("<img src=\"");
          out += folder;
          out += code;
          out += QLatin1StringView(".png\">");
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

QString EmphasiseMidiAnnouncement(const QString& text) {
  const qsizetype label = text.indexOf(QStringLiteral("[ Zumbio - Midis ]"));
  // Only a label starting at index 2, 3 or 8 marks an announcement; -1 means the label is absent.
  if (label != 2 && label != 3 && label != 8) return text;
  // Each label is emphasised at its first occurrence only.
  QString out = ReplaceFirst(text, QString::fromUtf8(" || Próximo: "),
                             QString::fromUtf8(" || <strong>Próximo</strong>: "));
  return ReplaceFirst(out, QStringLiteral(" || Acabou de colar: "),
                      QStringLiteral(" || <strong>Acabou de colar</strong>: "));
}

QString InterleaveUnderscores(const QString& text) {
  QString out;
  out.reserve(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The two halves of a surrogate pair stay together.
    if (i > 0 && !(text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())) out += u'_';
    out += text[i];
  }
  return out;
}

}  // namespace zumbio
