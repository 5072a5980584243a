#include "room/ConversationLog.h"

#include <QDir>

#include "base/CodePage.h"
#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"

namespace zumbio {

bool WriteConversationLog(const QString& fileName, const QString& bodyOuterHtml) {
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
  if (!WriteFileAtomically(path, ToAnsi(QStringLiteral("<HTML>") + bodyOuterHtml + QStringLiteral("</HTML>")))) {
    ReportSaveFailure(path, QStringLiteral("impossível gravar o log ") + path, tag);
    return false;
  }
  return true;
}

}  // namespace zumbio
