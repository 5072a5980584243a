/*
 * Feeds one room stream's bytes to a bare socket descriptor, passing events through the fault
 * switches on the way. Write applies the event faults (garbage, endless, coalesce, close
 * mid-event) and hands the result to Enqueue. Enqueue either sends it at once or cuts it into
 * pieces that the pump timer releases one per tick. Send appends to unsent_, and Flush pushes that
 * to the kernel until it would block, then waits for the write notifier. While the endless fault
 * is active, Flush pulls filler and finally the saved event end from NextEndlessPiece. Every
 * failing or finished path ends in Drop, which clears the buffers, emits Gone once and deletes the
 * object.
 */
#include "chat/Listener.h"

#include <QSocketNotifier>
#include <QTcpSocket>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zumbio::service {
namespace {

// Where the end-of-event script of any kind starts in an event, or -1.
qsizetype EndOfEventAt(const QByteArray& event) {
  // The first script form found wins and its last occurrence is taken, so an event holding both
  // forms is cut at the parent.scl() one.
  for (const char* end : {"<script>parent.scl()</script>", "<script>top.scl()</script>"}) {
    const qsizetype at = event.lastIndexOf(end);
    if (at >= 0) return at;
  }
  return -1;
}

// Built once: 1560 copies of a 43-byte line, 67080 bytes, the most one endless piece sends.
const QByteArray& FillerBlock() {
  static const QByteArray block = QByteArray("<span>enchimento sem fim de evento</span>\r\n").repeated(1560);
  return block;
}

}  // namespace

Listener::Listener(QTcpSocket* socket, const Faults& faults, quint32 seed, qsizetype maxBuffered)
    : faults_(faults), random_(seed), maxBuffered_(maxBuffered) {
  // A duplicate of the descriptor keeps the connection when the socket object goes.
  if (socket->socketDescriptor() >= 0) fd_ = ::dup(int(socket->socketDescriptor()));
  // abort drops the object's own descriptor; the duplicate keeps the TCP connection open.
  socket->abort();
  socket->deleteLater();
  if (fd_ >= 0) {
    // Without delay, small drip and split pieces leave as separate segments instead of being
    // merged by the kernel.
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    writable_->setEnabled(false);
    connect(writable_.get(), &QSocketNotifier::activated, this, &Listener::Flush);
  }
  connect(&pump_, &QTimer::timeout, this, &Listener::Pump);
  holdTimer_.setSingleShot(true);
  // Coalesce with no second event: after one second the held event goes out alone.
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    const QByteArray held = std::exchange(held_, {});
    if (!held.isEmpty()) Enqueue(held);
  });
  // Deferred, so Gone is emitted after the creator has had a chance to connect to it.
  if (fd_ < 0) QTimer::singleShot(0, this, &Listener::Drop);
}

Listener::~Listener() {
  writable_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void Listener::Write(const QByteArray& bytes, bool isEvent) {
  // After CloseWhenDrained nothing new is accepted; the stream ends with what is already queued.
  if (gone_ || closeWhenDrained_) return;
  // While filler is going out, writes only collect behind the event's end and leave with it; past
  // maxBuffered the stream is dropped.
  if (endless_.active) {
    if (Buffered() + bytes.size() > maxBuffered_) return Drop();
    endless_.after += bytes;
    return;
  }
  QByteArray out = bytes;
  // Random bytes from the listener's seeded generator, put before the event so the client reads
  // junk ahead of it.
  if (isEvent && faults_.garbageBytes > 0) {
    QByteArray garbage(faults_.garbageBytes, Qt::Uninitialized);
    for (char& c : garbage) c = char(random_.bounded(256));
    out.prepend(garbage);
  }
  // Checked on the output with any garbage added; an event without an end-of-event script never
  // starts the fault.
  if (isEvent && faults_.endlessBytes != 0 && !endless_.used && EndOfEventAt(out) >= 0) {
    StartEndless(out);
    return;
  }
  if (isEvent && faults_.coalesce) {
    // The first event of a pair is held until the next one or the timer; the second is joined to
    // it and both leave as one write.
    if (held_.isEmpty()) {
      held_ = out;
      holdTimer_.start(1000);
      return;
    }
    out = std::exchange(held_, {}) + out;
    holdTimer_.stop();
  }
  if (isEvent && faults_.closeMidEvent) {
    // Example: a 100-byte event, or coalesced pair, sends its first 50 bytes, then the stream
    // closes.
    out.truncate(out.size() / 2);
    Enqueue(out);
    CloseWhenDrained();
    return;
  }
  Enqueue(out);
}

void Listener::Enqueue(const QByteArray& bytes) {
  if (gone_ || bytes.isEmpty()) return;
  // The bound counts everything still unsent, so a peer that stops reading is dropped here rather
  // than growing memory.
  if (Buffered() + bytes.size() > maxBuffered_) {
    Drop();
    return;
  }
  QList<qsizetype> cuts;
  if (faults_.dripMs > 0) {
    // A cut every 7 bytes: 20 bytes leave as 7, 7 and 6, one piece per dripMs tick.
    for (qsizetype at = 7; at < bytes.size(); at += 7) cuts.append(at);
  } else if (faults_.splitRandom) {
    // One to four random offsets in 1..size-1, sorted with duplicates removed, so no piece is
    // empty.
    const int n = 1 + int(random_.bounded(4));
    for (int i = 0; i < n && bytes.size() > 1; ++i) cuts.append(1 + qsizetype(random_.bounded(int(bytes.size() - 1))));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  } else {
    for (int at : faults_.splitAt)
      if (at < bytes.size()) cuts.append(at);
  }
  // Pieces already queued keep their order: new bytes go behind them even with no cuts of their
  // own.
  if (cuts.isEmpty() && queue_.empty()) {
    Send(bytes);
    return;
  }
  qsizetype from = 0;
  for (qsizetype at : cuts) {
    queue_.push_back(bytes.mid(from, at - from));
    from = at;
  }
  queue_.push_back(bytes.mid(from));
  queuedBytes_ += bytes.size();
  // The first piece goes out at once; the timer releases one more every dripMs, or every 20 ms
  // otherwise.
  if (!pump_.isActive()) {
    pump_.start(faults_.dripMs > 0 ? faults_.dripMs : 20);
    Pump();
  }
}

void Listener::Send(const QByteArray& bytes) {
  unsent_ += bytes;
  Flush();
}

void Listener::StartEndless(const QByteArray& event) {
  const qsizetype end = EndOfEventAt(event);
  endless_.used = endless_.active = true;
  endless_.left = faults_.endlessBytes;
  endless_.end = event.mid(end);
  Enqueue(event.left(end));
  Flush();
}

bool Listener::NextEndlessPiece() {
  // Filler waits until the event's start has fully left the queue.
  if (!endless_.active || !queue_.empty()) return false;
  if (endless_.left != 0) {
    // Reached only with unsent_ empty, so each piece replaces nothing; endlessBytes 100000 sends
    // 67080 then 32920 filler bytes, then the end, while a negative count sends whole blocks
    // without end.
    const qsizetype size = endless_.left < 0 ? FillerBlock().size() : qMin<qint64>(endless_.left, FillerBlock().size());
    unsent_ = FillerBlock().left(size);
    if (endless_.left > 0) endless_.left -= size;
    return true;
  }
  endless_.active = false;
  // The end script, then everything written during the filler, in order.
  unsent_ = std::exchange(endless_.end, {}) + std::exchange(endless_.after, {});
  return true;
}

void Listener::Flush() {
  // Loops until the kernel blocks or nothing is left, pulling the next endless piece whenever
  // unsent_ empties.
  while (!gone_ && (!unsent_.isEmpty() || NextEndlessPiece())) {
    const ssize_t n = ::send(fd_, unsent_.constData(), size_t(unsent_.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      unsent_.remove(0, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Kernel buffer full: the rest stays in unsent_ and the notifier calls Flush again once the
    // descriptor is writable.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      writable_->setEnabled(true);
      return;
    }
    // A zero-byte send or any other error means the connection is gone.
    Drop();
    return;
  }
  if (writable_) writable_->setEnabled(false);
  CloseIfDone();
}

void Listener::Pump() {
  if (gone_) return;
  if (!queue_.empty()) {
    const QByteArray piece = queue_.front();
    queue_.pop_front();
    queuedBytes_ -= piece.size();
    Send(piece);
  }
  if (queue_.empty()) {
    pump_.stop();
    CloseIfDone();
  }
}

void Listener::CloseWhenDrained() {
  closeWhenDrained_ = true;
  CloseIfDone();
}

void Listener::CloseIfDone() {
  if (!closeWhenDrained_ || gone_ || !queue_.empty() || !unsent_.isEmpty()) return;
  // Unread input at close would turn the ending into a reset: take it first.
  char buffer[4096];
  while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
  }
  ::shutdown(fd_, SHUT_WR);
  // Drop does not close the descriptor; the destructor does, run through deleteLater.
  Drop();
}

void Listener::CheckAlive() {
  if (gone_) return;
  char buffer[4096];
  for (int i = 0; i < 16; ++i) {  // a talkative peer does not hold the sweep
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    // What the peer sends is discarded; 16 reads of 4096 bytes allow at most 64 KiB per sweep.
    if (n > 0) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    Drop();  // 0: the peer closed; other errors: the connection is gone
    return;
  }
}

void Listener::Drop() {
  // Idempotent: Gone is emitted once even when several paths fail in turn.
  if (gone_) return;
  gone_ = true;
  pump_.stop();
  holdTimer_.stop();
  queue_.clear();
  queuedBytes_ = 0;
  unsent_.clear();
  if (writable_) writable_->setEnabled(false);
  emit Gone();
  deleteLater();
}

}  // namespace zumbio::service
