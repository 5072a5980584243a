/*
 * Reads a word list through ReadLines, logs a file that cannot be read, and drops comment lines
 * from it.
 */
#include "datafiles/WordList.h"

#include <QFileInfo>

#include "base/LogLine.h"
#include "base/TextFile.h"

namespace zumbio {

bool LoadWordList(const QString& fileName, QStringList& list) {
  std::optional<QStringList> lines = ReadLines(fileName);
  if (!lines) {
    LogLine(QStringLiteral("Erro"),
            QStringLiteral("Não foi possível carregar o arquivo ") + QFileInfo(fileName).fileName());
    return false;
  }
  // Walking backwards keeps removeAt from shifting lines not yet visited; stopping at 1 keeps the
  // first line.
  for (qsizetype i = lines->size() - 1; i >= 1; --i)
    if (lines->at(i).startsWith(u';')) lines->removeAt(i);
  list = std::move(*lines);
  return true;
}

}  // namespace zumbio
