#pragma once
// The libraries the program links and depends on, with their licences, as
// the about window lists them. Each names the starts of its shared-library
// file names, so the list can be held against what the executable really
// links: a library added to the build without its entry here is caught.
#include <QList>
#include <QString>
#include <QStringList>

namespace zumbio {

struct ShippedLibrary {
  QString name;
  QString version;  // as found at run time; empty when the library does not say
  QString licence;
  QStringList files;  // "libQt6", "libcurl", ...; empty for a part inside another library
};

QList<ShippedLibrary> ShippedLibraries();

}  // namespace zumbio
