#include "maker/Announcement.h"

#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

QString Between(const QString& text, const char* name) {
  const QString tag = QString::fromLatin1(name);
  return TextBetween(text, QStringLiteral("<") + tag + QStringLiteral(">"), QStringLiteral("</") + tag + QStringLiteral(">"));
}

std::optional<int> Dimension(const QString& value) {
  bool ok = false;
  const int number = value.toInt(&ok);
  if (!IsAllDigits(value) || !ok) return std::nullopt;
  return number;
}

}  // namespace

bool MakerNotice::Shown() const { return !title.trimmed().isEmpty() && !text.trimmed().isEmpty(); }

Announcement ReadAnnouncement(const QString& text) {
  Announcement a;
  a.update = Between(text, "update");
  const QString message = Between(text, "msg");
  a.notice.title = Between(message, "title");
  a.notice.text = Between(message, "text");
  a.notice.link = Between(message, "link");
  a.notice.width = Dimension(Between(message, "w"));
  a.notice.height = Dimension(Between(message, "h"));
  return a;
}

std::optional<int> NewerEngineVersion(const QString& update, int inUse) {
  bool ok = false;
  const int version = update.toInt(&ok);
  if (!IsAllDigits(update) || !ok || version <= inUse) return std::nullopt;
  return version;
}

}  // namespace zumbio
