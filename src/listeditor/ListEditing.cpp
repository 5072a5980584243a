#include "listeditor/ListEditing.h"

#include "text/Utilities.h"

namespace zumbio {
namespace {

constexpr int kShortest = 3;

}  // namespace

bool HoldsLine(const QStringList& lines, const QString& line) {
  const QString wanted = line.trimmed();
  for (const QString& entry : lines)
    if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool AddPlainLine(QStringList& lines, const QString& text) {
  if (text.size() < kShortest || HoldsLine(lines, text)) return false;
  lines.append(text);
  return true;
}

QString FavouriteName(const QString& name) {
  QString stored = name;
  return stored.replace(u':', u'_').replace(u'^', u'_').replace(u'#', u'_');
}

FavouriteAdd AddFavouriteLine(QStringList& lines, const QString& server, const QString& name, const QString& node) {
  if (name.size() < kShortest || node.size() < kShortest || !IsAllDigits(node)) return FavouriteAdd::Refused;
  const QString line = server + u':' + FavouriteName(name) + u':' + node;
  if (HoldsLine(lines, line)) return FavouriteAdd::Duplicate;
  lines.append(line);
  return FavouriteAdd::Added;
}

}  // namespace zumbio
