#pragma once
// One open room stream: the connection a listen request left behind, held as
// a bare descriptor so that a thousand quiet streams cost the event loop
// nothing. Writes go straight to the kernel; what the kernel cannot take
// waits in a buffer, sent when the descriptor becomes writable. What a
// listener may hold unsent is bounded: a peer that stops reading is dropped,
// so memory follows the number of listeners, not of messages. A peer that
// closes is noticed by a write or by CheckAlive (called by a sweep).
#include <QByteArray>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <deque>
#include <memory>

#include "chat/Faults.h"

class QSocketNotifier;
class QTcpSocket;

namespace zumbio::service {

class Listener : public QObject {
  Q_OBJECT
 public:
  // Takes the connection over (the socket object is freed).
  Listener(QTcpSocket* socket, const Faults& faults, quint32 seed, qsizetype maxBuffered);
  ~Listener() override;

  // isEvent: a whole room event (the event faults apply to it).
  void Write(const QByteArray& bytes, bool isEvent);
  // Closes after what is queued has gone out.
  void CloseWhenDrained();
  qsizetype Buffered() const { return queuedBytes_ + held_.size() + unsent_.size() + endless_.after.size(); }
  // Reads and drops what the peer sent; a closed peer is dropped.
  void CheckAlive();
  bool IsGone() const { return gone_; }

 signals:
  void Gone();  // peer closed, error, or dropped for not reading

 private:
  void Enqueue(const QByteArray& bytes);
  void Send(const QByteArray& bytes);
  void Flush();
  void Pump();
  void Drop();
  void CloseIfDone();
  // The endless fault: the event's start goes out, then filler as the peer
  // takes it, then its end; later writes wait behind it.
  void StartEndless(const QByteArray& event);
  bool NextEndlessPiece();

  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> writable_;
  const Faults& faults_;
  QRandomGenerator random_;
  qsizetype maxBuffered_;
  QByteArray unsent_;               // what the kernel has not taken yet
  std::deque<QByteArray> queue_;    // pieces a fault holds back
  qsizetype queuedBytes_ = 0;
  QTimer pump_;
  QByteArray held_;  // an event waiting for the next one (coalesce)
  QTimer holdTimer_;
  bool closeWhenDrained_ = false;
  bool gone_ = false;
  struct Endless {
    bool used = false;     // each stream has one endless event
    bool active = false;
    qint64 left = 0;       // filler bytes still to go; -1: forever
    QByteArray end;        // the event's end-of-event script and what followed it
    QByteArray after;      // what was written meanwhile
  } endless_;
};

}  // namespace zumbio::service
