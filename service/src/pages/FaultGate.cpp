#include "pages/FaultGate.h"

#include <QTcpSocket>
#include <sys/socket.h>

#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// Holds a stalled connection: what the client sends is read and dropped;
// the socket goes when the client closes it, or with the service.
void Stall(QTcpSocket* socket, QObject* owner) {
  socket->setParent(owner);
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
}

// Closing with a zero linger time resets the connection instead of ending it.
void Reset(QTcpSocket* socket) {
  const linger now{1, 0};
  if (socket->socketDescriptor() >= 0)
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
  socket->abort();
  socket->deleteLater();
}

}  // namespace

void RegisterFaultGate(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  router.SetGate(
      [c](const HttpRequest& request) {
        if (request.role == PortRole::Control || !c->chat) return false;
        const Faults& faults = c->chat->FaultSwitches();
        return faults.stallPaths.contains(request.path) || faults.resetPaths.contains(request.path);
      },
      [c](const HttpRequest& request, const ExchangePtr& exchange) {
        QTcpSocket* socket = exchange->TakeSocket();
        if (!socket) return;
        if (c->chat->FaultSwitches().resetPaths.contains(request.path)) Reset(socket);
        else Stall(socket, c->chat);
      });
}

}  // namespace zumbio::service
