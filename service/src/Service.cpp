#include "Service.h"

#include <QHostAddress>
#include <QRandomGenerator>

#include "http/TlsFiles.h"
#include "pages/DiagPages.h"

namespace zumbio::service {

Service::Service(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  limits_.requestTimeoutMs = options_.requestTimeoutMs;
}

Service::~Service() = default;

bool Service::Start(QString* error) {
  QString certDir = options_.certDir;
  if (certDir.isEmpty()) {
    tempCertDir_ = std::make_unique<QTemporaryDir>();
    certDir = tempCertDir_->path();
  }
  QString tlsError;
  if (auto files = MakeTlsFiles(certDir, options_.host, &tlsError)) {
    caFile_ = files->caFile;
    tls_ = files->server;
  } else {
    qWarning("zumbio-service: no TLS port: %s", qPrintable(tlsError));
  }
  RegisterPages();
  if (options_.basePort != 0) {
    if (!Listen(options_.basePort)) {
      *error = QStringLiteral("cannot listen on %1 ports %2 to %3")
                   .arg(options_.host)
                   .arg(options_.basePort)
                   .arg(options_.basePort + kPortCount - 1);
      return false;
    }
    return true;
  }
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (Listen(QRandomGenerator::global()->bounded(20000, 60000))) return true;
  }
  *error = QStringLiteral("found no free block of %1 ports").arg(kPortCount);
  return false;
}

bool Service::Listen(int base) {
  const QHostAddress address(options_.host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1")
                                                                          : options_.host);
  for (int i = 0; i < kPortCount; ++i) {
    const auto role = static_cast<PortRole>(i);
    std::optional<QSslConfiguration> tls = role == PortRole::Tls ? tls_ : std::nullopt;
    servers_[i] = std::make_unique<HttpServer>(role, router_, limits_, tls);
    if (!servers_[i]->listen(address, quint16(base + i))) {
      for (auto& server : servers_) server.reset();
      return false;
    }
  }
  base_ = base;
  return true;
}

void Service::RegisterPages() { RegisterDiagPages(router_); }

QByteArray Service::ReadyLine() const {
  QByteArray line = "zumbio-service ready base=" + QByteArray::number(base_);
  for (int i = 0; i < kPortCount; ++i)
    line += ' ' + QByteArray(PortRoleName(static_cast<PortRole>(i))) + '=' + QByteArray::number(base_ + i);
  line += " ca=" + (caFile_.isEmpty() ? QByteArray("none") : caFile_.toLocal8Bit());
  return line;
}

}  // namespace zumbio::service
