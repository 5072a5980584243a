#include "text/TextSearch.h"

namespace zumbio {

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
  const qsizetype startAt = text.indexOf(start);
  const qsizetype endAt = text.indexOf(end);
  if (startAt < 0 || endAt < 0) return {};
  const qsizetype from = startAt + start.size();
  return endAt > from ? text.mid(from, endAt - from) : QString();
}

}  // namespace zumbio
