#include "net/ZmbClientSocket.h"

#include <QMetaMethod>
#include <QTcpSocket>

#include "base/CodePage.h"

namespace zumbio {

ZmbClientSocket::ZmbClientSocket(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
  connect(socket_, &QTcpSocket::connected, this, &ZmbClientSocket::Connected);
  connect(socket_, &QTcpSocket::readyRead, this, [this] {
    const QByteArray bytes = socket_->readAll();
    emit ReadBytes(bytes);
    static const QMetaMethod read = QMetaMethod::fromSignal(&ZmbClientSocket::Read);
    if (isSignalConnected(read)) emit Read(FromAnsi(bytes));
  });
  connect(socket_, &QTcpSocket::disconnected, this, &ZmbClientSocket::Disconnected);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) return;  // Disconnected() tells it
    emit Error(socket_->errorString(), static_cast<int>(error));
  });
}

ZmbClientSocket::~ZmbClientSocket() {
  socket_->disconnect(this);
  socket_->abort();
}

void ZmbClientSocket::Open() {
  if (Active()) return;  // already connecting or connected: Close() first to move it
  socket_->connectToHost(Host, static_cast<quint16>(Port));
}

void ZmbClientSocket::Close() { socket_->abort(); }

bool ZmbClientSocket::Active() const { return socket_->state() != QAbstractSocket::UnconnectedState; }

void ZmbClientSocket::Write(const QString& text) { socket_->write(ToAnsi(text)); }

}  // namespace zumbio
