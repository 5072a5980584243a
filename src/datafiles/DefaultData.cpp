/*
 * Writes the built-in lists to the configuration folder on the first start. DefaultFiles pairs
 * each file name with its content. WriteMissingDefaultData walks that list, skips any file already
 * present, reports each file it cannot create and still tries the rest.
 */
#include "datafiles/DefaultData.h"

#include <QDir>
#include <QFileInfo>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/TextFile.h"
#include "datafiles/BuiltInData.h"
#include "text/BuiltInCorrector.h"

namespace zumbio {

QList<DefaultFile> DefaultFiles() {
  return {
      {QStringLiteral("corretor.zmb"), BuiltInCorrectorLines()},
      {QStringLiteral("spam.txt"), BuiltInSpamWords()},
      {QStringLiteral("radiouol.txt"), BuiltInRadioStations()},
      {QStringLiteral("favoritos.zmb"), {}},
      {QStringLiteral("historico.zmb"), {}},
  };
}

bool WriteMissingDefaultData() {
  const QString folder = Folders::Config();
  QDir().mkpath(folder);
  bool ok = true;
  for (const DefaultFile& file : DefaultFiles()) {
    const QString path = folder + file.name;
    // exists() is false for a dangling link too: that one is left alone as well.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) continue;
    // A failed write only turns the result false; the loop goes on to the next file.
    if (WriteLines(path, file.lines)) continue;
    ReportSaveFailure(path, QStringLiteral("não foi possível criar o arquivo ") + file.name);
    ok = false;
  }
  return ok;
}

}  // namespace zumbio
