/*
 * Field splitting, comment stripping and the digits check for the "^"-separated list files.
 */
#include "datafiles/LineFields.h"

namespace zumbio {

QStringList SplitFields(const QString& line, QChar separator, int count) {
  QStringList fields;
  qsizetype start = 0;
  // Example: "a^b^c^d" with count 3 gives "a", "b", "c^d", and "a" gives "a", "", "". A count of 0
  // or less still yields one field, the whole line.
  while (fields.size() + 1 < count) {
    const qsizetype sep = line.indexOf(separator, start);
    if (sep < 0) break;
    fields << line.mid(start, sep - start);
    start = sep + 1;
  }
  fields << line.mid(start);
  while (fields.size() < count) fields << QString();
  return fields;
}

QString StripComment(const QString& line, const QString& marker) {
  const qsizetype at = line.indexOf(marker);
  return (at < 0 ? line : line.left(at)).trimmed();
}

bool AllDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace zumbio
