#include "maker/EngineUpdate.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/HostRoles.h"
#include "datafiles/EngineDefinitions.h"
#include "net/Download.h"

namespace zumbio {

QString EngineFileAddress() { return RoleAddress(HostRole::MakerSite, QStringLiteral("engine.zmb")); }

EngineDownload DownloadEngineFile(const QString& address, const QString& target, int key, QString* problem) {
  const QString temporary = target + QStringLiteral(".baixando");
  struct Cleanup {
    QString path;
    ~Cleanup() { QFile::remove(path); }
  } cleanup{temporary};
  if (!DownloadToFile(address, temporary)) return EngineDownload::NotDownloaded;
  QFile file(temporary);
  if (!file.open(QIODevice::ReadOnly)) {
    *problem = file.errorString();
    return EngineDownload::NotSaved;
  }
  const QByteArray stored = file.read(kMaxEngineFileBytes + 1);
  file.close();
  *problem = EngineFileProblem(stored, key);
  if (!problem->isEmpty()) return EngineDownload::NotAnEngineFile;
  // rename() replaces the target in one step; QFile::rename would refuse an existing one.
  if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
    *problem = QString::fromLocal8Bit(std::strerror(errno));
    return EngineDownload::NotSaved;
  }
  return EngineDownload::Replaced;
}

}  // namespace zumbio
