/*
 * Builds a test CA and a server certificate it signs by running openssl three times in the folder,
 * then loads the server certificate and key into a QSslConfiguration. Each step that fails returns
 * nullopt and sets error. The folder keeps ca.key, ca.pem, server.key, server.csr, server.ext and
 * server.pem.
 */
#include "http/TlsFiles.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>

namespace zumbio::service {
namespace {

// Merged channels put openssl's error text into the message; a 30 s timeout, a crash or a nonzero
// exit count as failure, named by the subcommand in args[0].
bool RunOpenssl(const QString& folder, const QStringList& args, QString* error) {
  QProcess openssl;
  openssl.setWorkingDirectory(folder);
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start(QStringLiteral("openssl"), args);
  if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
    *error = QStringLiteral("openssl %1 failed: %2").arg(args.value(0), QString::fromLocal8Bit(openssl.readAll()));
    return false;
  }
  return true;
}

}  // namespace

std::optional<TlsFiles> MakeTlsFiles(const QString& folder, const QString& host, QString* error) {
  if (!QDir().mkpath(folder)) {
    *error = QStringLiteral("cannot create ") + folder;
    return std::nullopt;
  }
  // A P-256 key is made with each request; -nodes leaves it without a passphrase so QSslKey can
  // read it.
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  // A self-signed CA certificate that may sign others, valid 3650 days.
  if (!RunOpenssl(folder, QStringList{"req", "-x509"} + ec +
                              QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "3650", "-subj",
                                          "/CN=Zumbio local service test CA", "-addext",
                                          "basicConstraints=critical,CA:TRUE", "-addext",
                                          "keyUsage=critical,keyCertSign,cRLSign"},
                  error))
    return std::nullopt;
  // The server key and signing request; the names clients check come from server.ext.
  if (!RunOpenssl(folder, QStringList{"req"} + ec +
                              QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"},
                  error))
    return std::nullopt;
  QString names = QStringLiteral("DNS:localhost,IP:127.0.0.1,IP:::1");
  if (!host.isEmpty() && host != QLatin1String("localhost") && host != QLatin1String("127.0.0.1"))
    names += (QHostAddress(host).isNull() ? QStringLiteral(",DNS:") : QStringLiteral(",IP:")) + host;
  QFile ext(folder + QStringLiteral("/server.ext"));
  if (!ext.open(QIODevice::WriteOnly)) {
    *error = QStringLiteral("cannot write ") + ext.fileName();
    return std::nullopt;
  }
  ext.write("subjectAltName=" + names.toLatin1() +
            "\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
  ext.close();
  // A random serial in [1, 0x7fffffff).
  const QString serial = QString::number(QRandomGenerator::global()->bounded(1, 0x7fffffff));
  if (!RunOpenssl(folder, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial",
                           serial, "-out", "server.pem", "-days", "825", "-extfile", "server.ext"},
                  error))
    return std::nullopt;

  QFile certFile(folder + QStringLiteral("/server.pem"));
  QFile keyFile(folder + QStringLiteral("/server.key"));
  if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read the generated certificate");
    return std::nullopt;
  }
  const QSslCertificate cert(certFile.readAll(), QSsl::Pem);
  const QSslKey key(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
  if (cert.isNull() || key.isNull()) {
    *error = QStringLiteral("the generated certificate or key does not load");
    return std::nullopt;
  }
  TlsFiles files;
  // The CA path is absolute so clients can use it from any working directory.
  files.caFile = QDir(folder).absoluteFilePath(QStringLiteral("ca.pem"));
  files.server = QSslConfiguration::defaultConfiguration();
  files.server.setLocalCertificate(cert);
  files.server.setPrivateKey(key);
  // The server asks no client certificate.
  files.server.setPeerVerifyMode(QSslSocket::VerifyNone);
  return files;
}

}  // namespace zumbio::service
