#pragma once
// The local chat service for tests: starts build/bin/zumbio-service as a
// separate process on a free block of ports, waits for its ready line, and
// stops it when the object goes. Several can run at once (ctest -j).
//
//   LocalChatService service;            // --bots none unless args say otherwise
//   ASSERT_TRUE(service.Start()) << service.Error();
//   qputenv("ZUMBIO_LOCAL_SERVICE", service.LocalServiceSwitch());
//   service.Port("uol"), service.CaFile(), service.Control("GET", "/rooms")
//
// Ports by role: "uol" (UOL and classic chat pages, diagnostics under
// /_diag/), "bol", "maker", "tls" (HTTPS with a certificate signed by the
// test CA in CaFile(), diagnostics too), "web", "control", "stream".
// The service's endpoints are listed in service/README.md.
#include <QByteArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace zumbio::test {

// One answer read off a raw socket.
struct RawReply {
  bool ok = false;     // an answer with a status line arrived
  int status = 0;
  QByteArray head;     // status line and headers
  QByteArray body;     // as received (not decoded)
  QByteArray Header(const QByteArray& name) const;
};

// Writes request bytes to HOST:port and reads the answer until the body is
// complete (Content-Length) or the peer closes, within timeoutMs.
RawReply RawExchange(int port, const QByteArray& request, int timeoutMs = 20000);
// A GET or POST with the usual headers, Connection: close.
RawReply RawGet(int port, const QByteArray& target, const QByteArray& extraHeaders = {});
RawReply RawPost(int port, const QByteArray& target, const QByteArray& body, const QByteArray& extraHeaders = {});

class LocalChatService {
 public:
  explicit LocalChatService(QStringList args = {QStringLiteral("--bots"), QStringLiteral("none")});
  ~LocalChatService();
  LocalChatService(const LocalChatService&) = delete;
  LocalChatService& operator=(const LocalChatService&) = delete;

  // Starts and waits (at most 30 s) for the ready line.
  bool Start();
  void Stop();
  QString Error() const { return error_; }
  qint64 ProcessId() const { return process_.processId(); }

  QString Host() const { return QStringLiteral("127.0.0.1"); }
  int Base() const { return Port("base"); }
  int Port(const char* role) const { return ports_.value(QByteArray(role), 0); }
  QString CaFile() const { return caFile_; }
  // The value for ZUMBIO_LOCAL_SERVICE.
  QByteArray LocalServiceSwitch() const { return Host().toLatin1() + ':' + QByteArray::number(Base()); }

  // A request to the control port; the answer's JSON (null on failure).
  QJsonDocument Control(const QByteArray& method, const QByteArray& target, const QByteArray& body = {}) const;

 private:
  QStringList args_;
  QProcess process_;
  QTemporaryDir certDir_;
  QMap<QByteArray, int> ports_;
  QString caFile_;
  QString error_;
};

}  // namespace zumbio::test
