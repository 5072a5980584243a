#pragma once
// One open room stream: the socket a listen request left behind. Writes go
// out at once, or through a small queue when a fault cuts them into pieces.
// What a listener may hold unsent is bounded: a peer that stops reading is
// dropped, so memory follows the number of listeners, not of messages.
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <deque>

#include "chat/Faults.h"

class QTcpSocket;

namespace zumbio::service {

class Listener : public QObject {
  Q_OBJECT
 public:
  // Takes the socket over.
  Listener(QTcpSocket* socket, const Faults& faults, quint32 seed, qsizetype maxBuffered);
  ~Listener() override;

  // isEvent: a whole room event (the event faults apply to it).
  void Write(const QByteArray& bytes, bool isEvent);
  // Closes after what is queued has gone out.
  void CloseWhenDrained();
  qsizetype Buffered() const;

 signals:
  void Gone();  // peer closed, error, or dropped for not reading

 private:
  void Enqueue(const QByteArray& bytes);
  void Pump();
  void Drop();

  QTcpSocket* socket_;
  const Faults& faults_;
  QRandomGenerator random_;
  qsizetype maxBuffered_;
  std::deque<QByteArray> queue_;
  qsizetype queuedBytes_ = 0;
  QTimer pump_;
  QByteArray held_;  // an event waiting for the next one (coalesce)
  QTimer holdTimer_;
  bool closeWhenDrained_ = false;
  bool gone_ = false;
};

}  // namespace zumbio::service
