#include "room/ConversationLog.h"

#include <QDir>

#include "shell/FileTrouble.h"
#include "shell/Folders.h"
#include "shell/LogLine.h"
#include "shell/TextFile.h"
#include "text/CodePage.h"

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
