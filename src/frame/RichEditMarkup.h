#pragma once
// The system log's text format: plain text with "<b>" "</b>", "<i>" "</i>",
// "<u>" "</u>", "<color=" colour ">", "</color>" and "</bgcolor>" (letter
// case ignored). Any other "<" is text. A colour set by a tag stays for all
// later text until the next colour tag.
#include <QList>
#include <QString>
#include <optional>

namespace zumbio {

// A toolkit colour value: 0x00BBGGRR (red in the lowest byte).
using ToolkitColor = quint32;

// A colour text as the settings and markup write them: a name such as
// "clRed" or "clSkyBlue" (letter case ignored), "$" with hexadecimal digits
// in the order blue, green, red, "0x" with the same digits, or a decimal
// number. Nothing for anything else (system colours included).
std::optional<ToolkitColor> ParseToolkitColor(const QString& text);

struct MarkupRun {
  QString text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<ToolkitColor> color;  // nothing: the view's font colour
  bool operator==(const MarkupRun&) const = default;
};

// The text cut into runs of one style each; adjacent runs of equal style are
// joined. The style starts plain.
QList<MarkupRun> ParseRichEditMarkup(const QString& markup);

}  // namespace zumbio
