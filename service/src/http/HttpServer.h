#pragma once
// Event-driven HTTP/1.0 and 1.1 on one port. Every connection has a size
// limit for its request and deadlines (a request must arrive whole within
// RequestTimeout, an idle kept-alive connection closes after IdleTimeout);
// garbage gets 400 and a close. A handler answers at once, later (the
// exchange keeps the connection), or takes the socket over (streams).
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <optional>

#include "http/RequestParser.h"
#include "http/Router.h"

class QTcpSocket;

namespace zumbio::service {

class HttpConnection;

// The handle a handler gets for answering its request.
class HttpExchange {
 public:
  explicit HttpExchange(HttpConnection* connection) : connection_(connection) {}
  ~HttpExchange();  // an exchange dropped without an answer gets 500
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  void Respond(const HttpResponse& response);
  // Writes raw bytes and closes (for answers that must look broken on purpose).
  void RespondRaw(const QByteArray& bytes, bool closeAfter = true);
  // The connection hands its socket over; the caller owns it from now on.
  QTcpSocket* TakeSocket();
  bool Alive() const { return !connection_.isNull(); }

 private:
  QPointer<HttpConnection> connection_;
  bool answered_ = false;
};

struct ServerLimits {
  ParseLimits parse;
  int requestTimeoutMs = 20000;
  int idleTimeoutMs = 30000;
  int maxConnections = 4000;  // over all ports
  bool verbose = false;       // one stderr line per request
};

class HttpServer : public QTcpServer {
  Q_OBJECT
 public:
  HttpServer(PortRole role, const Router& router, const ServerLimits& limits,
             std::optional<QSslConfiguration> tls = std::nullopt, QObject* parent = nullptr);
  PortRole Role() const { return role_; }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  PortRole role_;
  const Router& router_;
  ServerLimits limits_;
  std::optional<QSslConfiguration> tls_;
};

class HttpConnection : public QObject {
  Q_OBJECT
 public:
  HttpConnection(QTcpSocket* socket, PortRole role, const Router& router, const ServerLimits& limits);
  ~HttpConnection() override;
  static int OpenCount();

 private:
  friend class HttpExchange;
  void OnReadyRead();
  void ProcessBuffer();
  void Dispatch(HttpRequest request);
  void Finish(const QByteArray& bytes, bool keepAlive);
  void Fail(int status);
  void OnDeadline();
  void CloseSoon();
  QTcpSocket* Release();

  QTcpSocket* socket_;
  PortRole role_;
  const Router& router_;
  ServerLimits limits_;
  QByteArray buffer_;
  QTimer deadline_;
  bool busy_ = false;     // a handler owns the current request
  bool closing_ = false;  // no more requests are read
  bool keepAlive_ = false;
};

}  // namespace zumbio::service
