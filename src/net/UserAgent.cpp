#include "net/UserAgent.h"

#include <QSysInfo>

namespace zumbio {

QString OperatingSystemName() { return QSysInfo::prettyProductName(); }

const QString& ApplicationUserAgent() {
  static const QString agent = QStringLiteral("Zumbio") + u'/' + u'1' + QStringLiteral(".12") +
                               QStringLiteral(" (") + OperatingSystemName() + u')';
  return agent;
}

}  // namespace zumbio
