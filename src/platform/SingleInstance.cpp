/*
 * Keeps one running program per configuration folder. TryLock takes a QLockFile. The holder then
 * calls Listen to accept hand-overs on a local socket, and a later start that failed the lock
 * calls HandOver to pass its request list and wait for the reply. Both paths derive their names
 * from Base, so the lock and the socket always sit side by side.
 */
#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include "base/Folders.h"
#include "base/LogLine.h"

namespace zumbio {
namespace {

constexpr int kHandOverTimeoutMs = 3000;

}  // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::RuntimeFolder() { return Folders::Runtime(); }

QString SingleInstance::Base() const {
  const QByteArray config = QDir::cleanPath(QFileInfo(Folders::Config()).absoluteFilePath()).toUtf8();
  // The cleaned absolute configuration path is hashed with SHA-1 and cut to 12 hex digits, giving
  // "zumbio-" plus those digits, then ".lock" or ".sock". A path written with "/./" or a trailing
  // slash gives the same name.
  const QByteArray hash = QCryptographicHash::hash(config, QCryptographicHash::Sha1).toHex().left(12);
  return RuntimeFolder() + QStringLiteral("zumbio-") + QString::fromLatin1(hash);
}

QString SingleInstance::LockPath() const { return Base() + QStringLiteral(".lock"); }
QString SingleInstance::SocketPath() const { return Base() + QStringLiteral(".sock"); }

bool SingleInstance::TryLock() {
  lock_ = std::make_unique<QLockFile>(LockPath());
  lock_->setStaleLockTime(0);  // stale only when its process is gone
  // tryLock(0) does not wait. On failure the lock object is dropped, so nothing is held.
  anotherInstance_ = !lock_->tryLock(0);
  if (anotherInstance_) lock_.reset();
  return !anotherInstance_;
}

void SingleInstance::Listen() {
  server_ = std::make_unique<QLocalServer>();
  // UserAccessOption limits connections to the same user.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(SocketPath());  // we hold the lock: any socket file there is stale
  if (!server_->listen(SocketPath())) {
    LogLine(QStringLiteral("erro"), QStringLiteral("canal de instância: ") + server_->errorString());
    return;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream in(socket);
        // The transaction rolls back a partial list, so the next readyRead retries from the start
        // of the data.
        in.startTransaction();
        QStringList request;
        in >> request;
        if (!in.commitTransaction()) return;  // wait for the rest
        // The "1" reply is what HandOver waits for. It is flushed before the signal is emitted, so
        // the sender is answered before any handler runs.
        socket->write("1");
        socket->flush();
        emit requestReceived(request);
      });
    }
  });
}

bool SingleInstance::HandOver(const QStringList& request) const {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  // Each of the three waits has its own 3000 ms limit, so a hand-over can take up to about nine
  // seconds before it fails.
  if (!socket.waitForConnected(kHandOverTimeoutMs)) return false;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << request;
  socket.write(bytes);
  if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) return false;
  // Only a reply of exactly "1" counts as taken.
  return socket.waitForReadyRead(kHandOverTimeoutMs) && socket.read(1) == "1";
}

}  // namespace zumbio
