#pragma once
// Tests never touch the user's folders: each test binary runs with ZUMBIO_HOME
// in a temporary folder, and a test that needs a fresh one takes a ScopedHome.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace zumbio::test {

class ScopedHome {
 public:
  ScopedHome() : previous_(qgetenv("ZUMBIO_HOME")) { qputenv("ZUMBIO_HOME", dir_.path().toUtf8()); }
  ~ScopedHome() { qputenv("ZUMBIO_HOME", previous_); }
  QString Path() const { return dir_.path() + QLatin1Char('/'); }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

}  // namespace zumbio::test
