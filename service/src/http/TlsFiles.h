#pragma once
// The TLS port's certificate: at start the service makes a test CA and a
// server certificate signed by it (with the openssl command), in a folder the
// caller names. Clients trust the CA file explicitly; nothing is installed
// system-wide.
#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace zumbio::service {

struct TlsFiles {
  QString caFile;       // PEM of the test CA
  QSslConfiguration server;
};

// Names: "localhost", 127.0.0.1, ::1 and host (when different).
std::optional<TlsFiles> MakeTlsFiles(const QString& folder, const QString& host, QString* error);

}  // namespace zumbio::service
