#pragma once
// On the first start the program writes its built-in data to the configuration
// folder: "spam.txt", "radiouol.txt", "corretor.zmb", and empty "favoritos.zmb"
// and "historico.zmb". Each file is written only when it does not exist: what
// is on disk, even an empty file, always wins.
#include <QString>
#include <QStringList>

namespace zumbio {

struct DefaultFile {
  QString name;       // in the configuration folder
  QStringList lines;  // built-in content
};
QList<DefaultFile> DefaultFiles();

// Writes every missing default file (creating the configuration folder when
// needed). False when one could not be written (logged).
bool WriteMissingDefaultData();

}  // namespace zumbio
