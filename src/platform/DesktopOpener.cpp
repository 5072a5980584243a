/*
 * Lets only http, https (any letter case) and local-file addresses reach the desktop and logs the
 * ones it refuses; with ZUMBIO_OPEN_URL_LOG set, it appends the address to that file instead of
 * launching anything.
 */
#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QFile>

#include "base/LogLine.h"

namespace zumbio {

bool OpenUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
  if (!url.isValid() || !(web || url.isLocalFile())) {
    LogLine(QStringLiteral("erro"), QStringLiteral("endereço recusado: ") + url.toString());
    return false;
  }
  const QString logFile = qEnvironmentVariable("ZUMBIO_OPEN_URL_LOG");
  if (!logFile.isEmpty()) {
    QFile file(logFile);
    // A log file that cannot be opened makes the call fail rather than fall back to launching the
    // desktop.
    if (!file.open(QIODevice::Append | QIODevice::Text)) return false;
    file.write(url.toString(QUrl::FullyEncoded).toUtf8() + '\n');
    return true;
  }
  return QDesktopServices::openUrl(url);
}

QUrl MakerPage(HostRole role, const QString& path) { return QUrl(RoleAddress(role, path)); }

}  // namespace zumbio
