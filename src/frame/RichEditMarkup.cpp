/*
 * Parses the log markup into styled runs, and colour texts into 0x00BBGGRR values.
 * ParseRichEditMarkup walks the string, consumes any run of known tags at the front to update the
 * current style, and emits the text up to the next '<' through insert. insert merges that text
 * into the previous run when the styles match. ParseToolkitColor serves the colour tags as well as
 * outside callers.
 */
#include "frame/RichEditMarkup.h"

#include <array>
#include <utility>

namespace zumbio {
namespace {

// The toolkit's named colours, as 0x00BBGGRR.
constexpr std::array<std::pair<const char*, ToolkitColor>, 22> kNamedColors{{
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},    {"clWhite", 0xFFFFFF},   {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},   {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
}};

// The prefix is matched without regard to letter case. On a match the tag is removed from rest and
// the function returns true.
bool TakeTag(QString& rest, const QString& tag) {
  if (!rest.startsWith(tag, Qt::CaseInsensitive)) return false;
  rest.remove(0, tag.size());
  return true;
}

}  // namespace

// Names are tried before numbers. For example, "clRed" gives 0x0000FF, "$FF" gives 0xFF and "255"
// gives 255. Values below 0, above 0xFFFFFF, or not parsable give nothing.
std::optional<ToolkitColor> ParseToolkitColor(const QString& raw) {
  const QString text = raw.trimmed();
  for (const auto& [name, value] : kNamedColors)
    if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return value;
  bool ok = false;
  qlonglong value = 0;
  if (text.startsWith(u'$')) value = text.mid(1).toLongLong(&ok, 16);
  else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) value = text.mid(2).toLongLong(&ok, 16);
  else value = text.toLongLong(&ok, 10);
  if (!ok || value < 0 || value > 0xFFFFFF) return std::nullopt;
  return static_cast<ToolkitColor>(value);
}

QList<MarkupRun> ParseRichEditMarkup(const QString& markup) {
  QList<MarkupRun> runs;
  MarkupRun style;
  // The merge compares all four style fields. Empty text is dropped, so it never creates a run.
  auto insert = [&](const QString& text) {
    if (text.isEmpty()) return;
    if (!runs.isEmpty()) {
      MarkupRun& last = runs.last();
      if (last.bold == style.bold && last.italic == style.italic && last.underline == style.underline &&
          last.color == style.color) {
        last.text += text;
        return;
      }
    }
    MarkupRun run = style;
    run.text = text;
    runs.append(run);
  };

  QString rest = markup;
  while (!rest.isEmpty()) {
    if (rest.startsWith(u'<')) {
      bool matched = false;
      // The loop keeps taking tags until none matches, so "<b><i>x" consumes both tags before any
      // text. matched records whether at least one tag was taken.
      for (bool again = true; again;) {
        again = true;
        if (TakeTag(rest, QStringLiteral("<b>"))) style.bold = true;
        else if (TakeTag(rest, QStringLiteral("</b>"))) style.bold = false;
        else if (TakeTag(rest, QStringLiteral("<i>"))) style.italic = true;
        else if (TakeTag(rest, QStringLiteral("</i>"))) style.italic = false;
        else if (TakeTag(rest, QStringLiteral("<u>"))) style.underline = true;
        else if (TakeTag(rest, QStringLiteral("</u>"))) style.underline = false;
        else if (TakeTag(rest, QStringLiteral("</color>"))) style.color.reset();
        else if (TakeTag(rest, QStringLiteral("</bgcolor>"))) style.color.reset();
        else if (rest.startsWith(QStringLiteral("<color="), Qt::CaseInsensitive) && rest.indexOf(u'>') > 0) {
          const qsizetype close = rest.indexOf(u'>');
          style.color = ParseToolkitColor(rest.mid(7, close - 7));
          rest.remove(0, close + 1);
        } else again = false;
        matched = matched || again;
      }
      if (matched) continue;
      // A '<' that starts no known tag is emitted as text up to the next '<'. For example, "1 < 2"
      // gives "1 " and then "< 2", which merge into one run.
      const qsizetype next = rest.indexOf(u'<', 1);
      insert(rest.left(next < 0 ? rest.size() : next));
      rest.remove(0, next < 0 ? rest.size() : next);
      continue;
    }
    const qsizetype next = rest.indexOf(u'<');
    insert(rest.left(next < 0 ? rest.size() : next));
    rest.remove(0, next < 0 ? rest.size() : next);
  }
  return runs;
}

}  // namespace zumbio
