#pragma once
// Helpers of the network tests: waiting on the event loop for a condition,
// recording log lines, and a loopback port that nothing listens on.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <ostream>

#include "base/LogLine.h"
#include "common/QStringPrinter.h"

namespace zumbio::test {

// Runs the event loop until done() holds or 20 s have passed; returns done().
// Deferred deletions run too, as they would in the program's own loop.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 20000) {
  QDeadlineTimer deadline(limitMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

// Waits until a self-freeing object is gone, then lets the events it queued
// before (log lines, hand-overs) run.
inline bool WaitGone(QObject* object) {
  QPointer<QObject> watch(object);
  const bool gone = WaitUntil([&] { return watch.isNull(); });
  QCoreApplication::processEvents();
  return gone;
}

// Every (tag, text) logged while it lives, as "tag|text".
class LogRecorder {
 public:
  LogRecorder() : id_(AddLogObserver([this](const QString& tag, const QString& text) { lines << tag + u'|' + text; })) {}
  ~LogRecorder() { RemoveLogObserver(id_); }
  QStringList lines;

 private:
  int id_;
};

// A loopback port with nothing behind it (taken from the system, then freed).
inline int ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const int port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace zumbio::test
