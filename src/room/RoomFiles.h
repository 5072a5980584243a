#pragma once
// Names of the files a room window writes: the conversation log of a visit
// (written by WriteConversationLog, ConversationLog.h) and the room's MIDI
// queue. Names built from service data pass SafeFileName, so they stay in
// their folder.
#include <QDateTime>
#include <QString>

namespace zumbio {

// date "dd.mm.yy" + "_" + time "hh.mm.ss" + "_" + the caption through
// SafeFileName + ".html".
QString ConversationLogName(const QString& caption, const QString& date, const QString& time);
QString ConversationLogName(const QString& caption, const QDateTime& at);

// The queue file of a room: "Fila-" + NodeID + ".txt" in the queue folder.
QString QueueFilePath(const QString& nodeId);

}  // namespace zumbio
