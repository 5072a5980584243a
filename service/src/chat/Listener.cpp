#include "chat/Listener.h"

#include <QTcpSocket>

namespace zumbio::service {

Listener::Listener(QTcpSocket* socket, const Faults& faults, quint32 seed, qsizetype maxBuffered)
    : socket_(socket), faults_(faults), random_(seed), maxBuffered_(maxBuffered) {
  socket_->setParent(this);
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(socket_, &QTcpSocket::readyRead, this, [this] { socket_->readAll(); });
  connect(socket_, &QTcpSocket::disconnected, this, &Listener::Drop);
  connect(socket_, &QTcpSocket::errorOccurred, this, &Listener::Drop);
  connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
    if (closeWhenDrained_ && queue_.empty() && socket_->bytesToWrite() == 0) socket_->disconnectFromHost();
  });
  connect(&pump_, &QTimer::timeout, this, &Listener::Pump);
  holdTimer_.setSingleShot(true);
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    const QByteArray held = std::exchange(held_, {});
    if (!held.isEmpty()) Enqueue(held);
  });
}

Listener::~Listener() = default;

qsizetype Listener::Buffered() const { return queuedBytes_ + held_.size() + socket_->bytesToWrite(); }

void Listener::Write(const QByteArray& bytes, bool isEvent) {
  if (gone_ || closeWhenDrained_) return;
  QByteArray out = bytes;
  if (isEvent && faults_.coalesce) {
    if (held_.isEmpty()) {
      held_ = out;
      holdTimer_.start(1000);
      return;
    }
    out = std::exchange(held_, {}) + out;
    holdTimer_.stop();
  }
  if (isEvent && faults_.closeMidEvent) {
    out.truncate(out.size() / 2);
    Enqueue(out);
    CloseWhenDrained();
    return;
  }
  Enqueue(out);
}

void Listener::Enqueue(const QByteArray& bytes) {
  if (gone_ || bytes.isEmpty()) return;
  if (Buffered() + bytes.size() > maxBuffered_) {
    Drop();
    return;
  }
  QList<qsizetype> cuts;
  if (faults_.dripMs > 0) {
    for (qsizetype at = 7; at < bytes.size(); at += 7) cuts.append(at);
  } else if (faults_.splitRandom) {
    const int n = 1 + int(random_.bounded(4));
    for (int i = 0; i < n && bytes.size() > 1; ++i) cuts.append(1 + qsizetype(random_.bounded(int(bytes.size() - 1))));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  } else {
    for (int at : faults_.splitAt)
      if (at < bytes.size()) cuts.append(at);
  }
  if (cuts.isEmpty() && queue_.empty()) {
    // Straight to the kernel: an event should not wait for the next turn of the loop.
    socket_->write(bytes);
    socket_->flush();
    return;
  }
  qsizetype from = 0;
  for (qsizetype at : cuts) {
    queue_.push_back(bytes.mid(from, at - from));
    from = at;
  }
  queue_.push_back(bytes.mid(from));
  queuedBytes_ += bytes.size();
  if (!pump_.isActive()) {
    pump_.start(faults_.dripMs > 0 ? faults_.dripMs : 20);
    Pump();
  }
}

void Listener::Pump() {
  if (gone_) return;
  if (queue_.empty()) {
    pump_.stop();
    return;
  }
  const QByteArray piece = queue_.front();
  queue_.pop_front();
  queuedBytes_ -= piece.size();
  socket_->write(piece);
  socket_->flush();
  if (queue_.empty()) pump_.stop();
}

void Listener::CloseWhenDrained() {
  closeWhenDrained_ = true;
  if (queue_.empty() && socket_->bytesToWrite() == 0) socket_->disconnectFromHost();
  else if (queue_.empty()) socket_->flush();
}

void Listener::Drop() {
  if (gone_) return;
  gone_ = true;
  pump_.stop();
  holdTimer_.stop();
  queue_.clear();
  queuedBytes_ = 0;
  socket_->abort();
  emit Gone();
  deleteLater();
}

}  // namespace zumbio::service
