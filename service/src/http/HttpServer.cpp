/*
 * Accepts TCP or TLS connections and serves HTTP on each, one request at a time. HttpServer adopts
 * each socket and hands it to a self-owned HttpConnection, which buffers bytes, cuts requests off
 * with ParseRequest, finds a handler through Router::Find and passes it a shared HttpExchange. The
 * exchange's first Respond, RespondRaw or TakeSocket calls back into the connection, and later
 * calls do nothing. While busy_ is set no parsing happens; Finish clears it and re-runs
 * ProcessBuffer on the next event-loop turn for pipelined bytes. One timer, deadline_, serves as
 * the request, idle or drain deadline depending on the state, and closing_ stops any further
 * requests.
 */
#include "http/HttpServer.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace zumbio::service {
namespace {
// Number of HttpConnection objects alive in the process, over every server; only the connection
// constructor and destructor change it, and incomingConnection compares it with maxConnections.
int g_openConnections = 0;
}

// When the last shared pointer goes away without an answer, Fail writes 500 and closes; if the
// connection is already deleted the QPointer is null and nothing is written.
HttpExchange::~HttpExchange() {
  if (!answered_ && connection_) connection_->Fail(500);
}

// answered_ makes this the only answer; keep-alive needs both the request's wish and no close
// request, and Serialize gets the same flag so the headers match what Finish does.
void HttpExchange::Respond(const HttpResponse& response) {
  if (answered_ || !connection_) return;
  answered_ = true;
  const bool keep = connection_->keepAlive_ && !response.close;
  connection_->Finish(Serialize(response, keep), keep);
}

// Bytes go out exactly as given, without Serialize; the connection stays open only when closeAfter
// is false and the request asked for keep-alive.
void HttpExchange::RespondRaw(const QByteArray& bytes, bool closeAfter) {
  if (answered_ || !connection_) return;
  answered_ = true;
  connection_->Finish(bytes, !closeAfter && connection_->keepAlive_);
}

// Null when already answered or the connection is gone; otherwise Release detaches the socket and
// schedules the connection's deletion, so the caller must delete or parent the socket.
QTcpSocket* HttpExchange::TakeSocket() {
  if (answered_ || !connection_) return nullptr;
  answered_ = true;
  return connection_->Release();
}

HttpServer::HttpServer(PortRole role, const Router& router, const ServerLimits& limits,
                       std::optional<QSslConfiguration> tls, QObject* parent)
    : QTcpServer(parent), role_(role), router_(router), limits_(limits), tls_(std::move(tls)) {}

// A descriptor that cannot be adopted, or arrives while the open count is at maxConnections, is
// closed without any answer; encryption starts only once the connection is accepted, and the new
// HttpConnection has no parent and ends itself through deleteLater.
void HttpServer::incomingConnection(qintptr descriptor) {
  QTcpSocket* socket = nullptr;
  if (tls_) {
    auto* ssl = new QSslSocket;
    ssl->setSslConfiguration(*tls_);
    socket = ssl;
  } else {
    socket = new QTcpSocket;
  }
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  if (HttpConnection::OpenCount() >= limits_.maxConnections) {
    socket->abort();
    delete socket;
    return;
  }
  if (tls_) static_cast<QSslSocket*>(socket)->startServerEncryption();
  new HttpConnection(socket, role_, router_, limits_);
}

int HttpConnection::OpenCount() { return g_openConnections; }

// The socket becomes a child so it dies with the connection; disconnect, any socket error or a TLS
// error schedules deletion, and the destructor lowers the count. The timer starts at once, so a
// client that sends nothing is closed after requestTimeoutMs.
HttpConnection::HttpConnection(QTcpSocket* socket, PortRole role, const Router& router, const ServerLimits& limits)
    : socket_(socket), role_(role), router_(router), limits_(limits) {
  ++g_openConnections;
  socket_->setParent(this);
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &HttpConnection::OnDeadline);
  connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::OnReadyRead);
  connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (error != QAbstractSocket::RemoteHostClosedError) socket_->abort();
    deleteLater();
  });
  if (auto* ssl = qobject_cast<QSslSocket*>(socket_))
    connect(ssl, &QSslSocket::sslErrors, this, [this](const QList<QSslError>&) { deleteLater(); });
  deadline_.start(limits_.requestTimeoutMs);
}

HttpConnection::~HttpConnection() { --g_openConnections; }

// While closing, bytes are read and dropped so they do not pile up; while busy they wait in
// buffer_, and past maxHeaderBytes + maxBodyBytes (defaults 16 KiB + 1 MiB) the answer is 413 and
// a close.
void HttpConnection::OnReadyRead() {
  if (closing_) {
    socket_->readAll();
    return;
  }
  buffer_ += socket_->readAll();
  if (busy_) {
    // Pipelined bytes wait for the current answer, within the header limit.
    if (buffer_.size() > limits_.parse.maxHeaderBytes + limits_.parse.maxBodyBytes) Fail(413);
    return;
  }
  ProcessBuffer();
}

// On NeedMore the timer restarts only when bytes are waiting and no timer runs, so an already
// running request or idle deadline keeps its end; on Done the parser has already removed the
// request's bytes.
void HttpConnection::ProcessBuffer() {
  if (busy_ || closing_) return;
  ParseResult result = ParseRequest(buffer_, limits_.parse);
  switch (result.kind) {
    case ParseResult::NeedMore:
      if (!buffer_.isEmpty() && !deadline_.isActive()) deadline_.start(limits_.requestTimeoutMs);
      return;
    case ParseResult::Error:
      Fail(result.errorStatus);
      return;
    case ParseResult::Done:
      Dispatch(std::move(result.request));
      return;
  }
}

// The timer stops so a slow handler is not cut off; role and peer port come from the socket, which
// the parser never sees. With no handler, 405 means some route matched the path but not the
// method.
void HttpConnection::Dispatch(HttpRequest request) {
  busy_ = true;
  deadline_.stop();
  request.role = role_;
  request.peerPort = socket_->peerPort();
  keepAlive_ = request.KeepAlive();
  if (limits_.verbose)
    qInfo("zumbio-service: %s %s %s", PortRoleName(role_), request.method.constData(), request.target.left(200).constData());
  auto exchange = std::make_shared<HttpExchange>(this);
  bool wrongMethod = false;
  const Handler* handler = router_.Find(request, &wrongMethod);
  if (!handler) {
    exchange->Respond(HttpResponse::Text(wrongMethod ? "method not allowed\n" : "not found\n",
                                         wrongMethod ? 405 : 404));
    return;
  }
  (*handler)(request, exchange);
}

// The zero-delay call parses any pipelined request after the handler's call stack unwinds; the
// QPointer skips it if the connection was deleted meanwhile.
void HttpConnection::Finish(const QByteArray& bytes, bool keepAlive) {
  busy_ = false;
  socket_->write(bytes);
  if (!keepAlive) {
    CloseSoon();
    return;
  }
  deadline_.start(limits_.idleTimeoutMs);
  QPointer<HttpConnection> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->ProcessBuffer();
  });
}

// The body is the status's reason phrase in lower case, and the answer always closes.
void HttpConnection::Fail(int status) {
  if (closing_) return;
  HttpResponse response = HttpResponse::Text(QByteArray(ReasonPhrase(status)).toLower() + "\n", status);
  busy_ = false;
  socket_->write(Serialize(response, false));
  CloseSoon();
}

// In closing state the drain deadline passed, so the socket is aborted; a partial request gets
// 408, an idle connection just closes.
void HttpConnection::OnDeadline() {
  if (closing_) {
    socket_->abort();
    deleteLater();
    return;
  }
  if (busy_) return;
  if (!buffer_.isEmpty()) Fail(408);
  else CloseSoon();
}

// Clearing the buffer ends parsing; the disconnect waits until every queued byte has been written.
void HttpConnection::CloseSoon() {
  closing_ = true;
  buffer_.clear();
  // Let the answer drain, but never wait forever on a peer that stopped reading.
  deadline_.start(10000);
  if (socket_->bytesToWrite() == 0) socket_->disconnectFromHost();
  else connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
      if (socket_->bytesToWrite() == 0) socket_->disconnectFromHost();
    });
}

// Removing all signal links from the socket to this connection stops its reads and deletion
// callbacks, and clearing the parent keeps deleteLater from destroying the socket.
QTcpSocket* HttpConnection::Release() {
  QTcpSocket* socket = socket_;
  disconnect(socket, nullptr, this, nullptr);
  socket->setParent(nullptr);
  deadline_.stop();
  closing_ = true;
  deleteLater();
  return socket;
}

}  // namespace zumbio::service
