/*
 * Writes a room's conversation as a log file in the log folder, replacing the whole file through
 * WriteFileAtomically. The text can come either from the body's outer HTML or from the body tag of
 * the head followed by the stored entries. Text goes through ToAnsi before it is written. Every
 * failure is logged or reported and makes the call return false.
 */
#include "room/ConversationLog.h"

#include <QDir>
#include <QIODevice>
#include <functional>

#include "base/CodePage.h"
#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"
#include "body/BodyEntries.h"

namespace zumbio {

namespace {

// Only a bare file name is accepted: empty names, "." and "..", and names with either kind of
// slash or a null character are rejected before any folder is touched.
bool WriteLog(const QString& fileName, const std::function<bool(QIODevice&)>& fill) {
  const QString tag = QStringLiteral("sala");
  if (fileName.isEmpty() || fileName == u'.' || fileName == QStringLiteral("..") || fileName.contains(u'/') ||
      fileName.contains(u'\\') || fileName.contains(QChar(0))) {
    LogLine(tag, QStringLiteral("nome de log inválido: ") + fileName.left(80));
    return false;
  }
  const QString folder = Folders::Log();
  if (!QDir().mkpath(folder)) {
    LogLine(tag, QStringLiteral("impossível criar a pasta de logs ") + folder);
    return false;
  }
  const QString path = folder + fileName;
  if (!WriteFileAtomically(path, fill)) {
    ReportSaveFailure(path, QStringLiteral("impossível gravar o log ") + path, tag);
    return false;
  }
  return true;
}

bool Put(QIODevice& out, const QString& text) {
  const QByteArray bytes = ToAnsi(text);
  // A short or failed write counts as failure.
  return out.write(bytes) == bytes.size();
}

}  // namespace

bool WriteConversationLog(const QString& fileName, const QString& bodyOuterHtml) {
  return WriteLog(fileName, [&](QIODevice& out) {
    return Put(out, QStringLiteral("<HTML>") + bodyOuterHtml + QStringLiteral("</HTML>"));
  });
}

bool WriteConversationLog(const QString& fileName, const QString& bodyHead, const BodyEntries& entries) {
  // Takes the head from "<body" to its end, so the log keeps the body tag and the header box but
  // not the head's styles and scripts. A head without "<body" gets a plain <body>.
  const qsizetype body = bodyHead.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
  const QString opening = body < 0 ? QStringLiteral("<body>") : bodyHead.mid(body);
  return WriteLog(fileName, [&](QIODevice& out) {
    // The && stops at the first failed write, so later parts are never written after a failure.
    return Put(out, QStringLiteral("<HTML>") + opening) && entries.WriteAll(out) &&
           Put(out, QStringLiteral("</body></HTML>"));
  });
}

}  // namespace zumbio
