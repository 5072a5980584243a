// The settings store on any file content: loading, reading, writing, saving.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "base/TXMLConfig.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory when the system offers it: every run loads and saves a file.
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zumbio-fuzz-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/zumbio-fuzz-XXXXXX"));
  const QString file = dir.path() + QStringLiteral("/zumbio_conf.xml");
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  {
    TXMLConfig cfg(file);
    (void)cfg.Read(Keys::Geral::Topo);
    (void)cfg.Read(Keys::Geral::Systray);
    (void)cfg.Read(Keys::Conector::Nick);
    (void)cfg.Read(Keys::Historico::SalasCount);
    cfg.Write(Keys::Conector::Nick, QStringLiteral("Zé <&\"'>"));
    cfg.Write(Keys::Historico::SalasCount, 3);
  }
  // What was saved must load again and keep the values just written.
  TXMLConfig again(file);
  if (again.Read(Keys::Conector::Nick) != QStringLiteral("Zé <&\"'>") || again.Read(Keys::Historico::SalasCount) != 3)
    std::abort();
  return 0;
}
