#include "text/Avatars.h"

#include "text/ProgramFile.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// The avatar code "[NN]" at `at`: the first "[" of the text there, the first
// "]" three characters later and a valid number between them.
bool HasAvatarCodeAt(const QString& text, qsizetype at) {
  return text.indexOf(u'[') == at && text.indexOf(u']') == at + 3 && IsAvatarNumber(text.mid(at + 1, 2));
}

}  // namespace

bool IsAvatarNumber(const QString& text) {
  if (!IsAllDigits(text)) return false;
  qsizetype first = 0;
  while (first + 1 < text.size() && text[first] == u'0') ++first;
  return text.size() - first <= 2 && QStringView(text).mid(first).toInt() < 88;
}

int AvatarNumberOf(const QString& nick) {
  return HasAvatarCodeAt(nick, 0) ? nick.mid(1, 2).toInt() : -1;
}

QString AvatarTag(const QString& nick) {
  if (!HasAvatarCodeAt(nick, 0)) return {};
  return QStringLiteral("<img src=\"") + ProgramFile(QStringLiteral("imagem/avatares/b") + nick.mid(1, 2)) +
         QStringLiteral(".gif\" width=\"30\" height=\"30\" align=\"absbottom\" /> ");
}

QString StripAvatarCode(const QString& nick) { return HasAvatarCodeAt(nick, 0) ? nick.mid(4) : nick; }

QString StripLabelAvatarCode(const QString& label) {
  if (!HasAvatarCodeAt(label, 25)) return label;
  QString out = label;
  return out.remove(25, 4);
}

}  // namespace zumbio
