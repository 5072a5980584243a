#pragma once
// One spy's walk to a room's spy stream and its life on it: the spy page and
// its token, the POST that names the stream's port (each on a spy worker),
// the raw socket with its hand-written request, the reception, reconnection
// and the 90-second timer that starts again while the stream is closed.
//
// The session is the workers' receiver: the spy window owns it, so a worker
// that answers after the window has closed hands nothing over.
//
// Reconnection: when the service ends a stream that brought at least one
// whole event, the socket is opened again at once with the same token; a
// connection that ends before that (an error page, nothing at all) is left
// to the timer, or a service that answers every connection so would be asked
// again and again without a pause. A socket error starts again from the spy
// page by the same rule: at once after a stream that brought the room, else
// with the timer. Closing the stream on purpose (a restart, a new port)
// never reconnects.
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QStringList>
#include <QTimer>

#include "base/ServerKind.h"
#include "entry/SpyReception.h"
#include "entry/SpyRequests.h"
#include "net/ZmbClientSocket.h"

namespace zumbio {

class SpySession : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRestartIntervalMs = 90000;

  SpySession(ServerKind kind, const QString& nodeId, QObject* parent = nullptr);

  // Fetches the spy page, on a spy worker; the rest follows from its answer.
  void Start();

  ServerKind Kind() const { return kind_; }
  const QString& NodeId() const { return nodeId_; }
  const QString& Token() const { return token_; }
  const QString& Port() const { return port_; }
  ZmbClientSocket& Socket() { return csEspiar; }
  // The spy worker started last, while it runs.
  QThread* Fetch() const { return fetch_; }
  QTimer& RestartTimer() { return tEspiar; }

 signals:
  void Write(const QString& html);           // a block for the view
  void PeopleChanged(const QStringList& people);
  void Examined();                           // a read was examined: the status line follows

 private:
  void Request(const SpyFetch& fetch);
  void Arrived(bool posted, const QString& page);
  void Connected();
  void Disconnected();
  void Failed();
  void Received(const QString& text);
  void Apply(const SpyStep& step);
  void CloseStream();

  ServerKind kind_;
  QString nodeId_;
  QString token_;
  QString port_;
  ZmbClientSocket csEspiar;
  QTimer tEspiar;
  SpyReceiver receiver_;
  QPointer<QThread> fetch_;
  bool closing_ = false;      // the program closes the stream: no reconnection
};

}  // namespace zumbio
