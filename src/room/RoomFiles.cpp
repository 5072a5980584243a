/*
 * Builds the file names of a room's conversation log and MIDI queue; each part taken from service
 * data passes SafeFileName.
 */
#include "room/RoomFiles.h"

#include "base/Folders.h"
#include "text/Utilities.h"

namespace zumbio {

QString ConversationLogName(const QString& caption, const QString& date, const QString& time) {
  return date + u'_' + time + u'_' + SafeFileName(caption) + QStringLiteral(".html");
}

QString ConversationLogName(const QString& caption, const QDateTime& at) {
  // Dotted fields keep ':' out of the name; a time of 14:07:09 gives "14.07.09".
  return ConversationLogName(caption, at.toString(QStringLiteral("dd.MM.yy")), at.toString(QStringLiteral("HH.mm.ss")));
}

QString QueueFilePath(const QString& nodeId) {
  return Folders::Queue() + QStringLiteral("Fila-") + SafeFileName(nodeId) + QStringLiteral(".txt");
}

}  // namespace zumbio
