#include "frame/UnreadRules.h"

#include <QRegularExpression>

namespace zumbio {

bool UnreadCounts::Arrived(const void* room, bool forUser, bool inFront) {
  if (inFront) return Seen(room);
  Unread& unread = counts_[room];
  ++unread.messages;
  unread.forUser = unread.forUser || forUser;
  return true;
}

bool UnreadCounts::Seen(const void* room) { return counts_.remove(room) > 0; }

int UnreadCounts::Total() const {
  int total = 0;
  for (const Unread& unread : counts_) total += unread.messages;
  return total;
}

QString UnreadButtonMark(const Unread& unread) {
  if (unread.messages <= 0) return {};
  return (unread.forUser ? QStringLiteral("(@%1) ") : QStringLiteral("(%1) ")).arg(unread.messages);
}

QString TitleWithUnread(const QString& title, int total, const QString& leadingMark) {
  static const QRegularExpression kCount(QStringLiteral("^\\[\\d+\\] "));
  const qsizetype at = !leadingMark.isEmpty() && title.startsWith(leadingMark) ? leadingMark.size() : 0;
  QString rest = title.mid(at);
  rest.remove(kCount);
  const QString count = total > 0 ? QStringLiteral("[%1] ").arg(total) : QString();
  return title.left(at) + count + rest;
}

}  // namespace zumbio
