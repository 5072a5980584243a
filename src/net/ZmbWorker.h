#pragma once
// The fetch and send workers' common ground. A worker is a short-lived thread
// that performs one job (one web request), hands its result to a receiving
// object on that object's thread (the UI thread) and waits until that step
// has run there, then ends and frees itself. Nobody waits for a worker, stops
// it or reuses it.
//
// A receiver that has been destroyed before the hand-over gets nothing: the
// worker checks it on the receiver's own thread, where it is destroyed, so the
// check cannot race with its destruction.
#include <QPointer>
#include <QThread>
#include <functional>

#include "net/TZmbHTTPS.h"

namespace zumbio {

class ZmbWorker : public QThread {
  Q_OBJECT

 protected:
  // receiver may be null: the worker then never hands anything over. The
  // worker must be created on the receiver's thread.
  explicit ZmbWorker(QObject* receiver);
  // Starts the thread; a worker's constructor calls it last.
  void Launch(Priority priority = InheritPriority);
  // From Work(): runs step on the receiver's thread and returns when it has
  // run (or at once when there is no receiver any more).
  void HandOver(const std::function<void()>& step);
  // The job, on the worker's own thread.
  virtual void Work() = 0;

 private:
  void run() final;

  QPointer<QObject> receiver_;
  bool handsOver_ = false;
};

// The workers that make one TZmbHTTPS request: the request is prepared on the
// creating thread; Finished() gets Execute's result on the worker's thread.
struct WorkerRequest {
  TZmbHTTPSRequestMethod method = rm_GET;
  QString host{};   // "name" or "name:port" (HostRoles)
  QString path{};   // Action
  QString body{};   // UOLDados
  QString referer{};
  QString cookie{}; // UOLCookie
  int timeOut = 30000;
  // Failures reported by the component go to the log as "Erro" with the text
  // and the code; when false they are dropped (the worker logs its own line).
  bool logErrors = true;
};

class RequestWorker : public ZmbWorker {
  Q_OBJECT

 protected:
  RequestWorker(QObject* receiver, const WorkerRequest& request);
  virtual void Finished(bool ok) = 0;

  TZmbHTTPS http;

 private:
  void Work() final;
};

}  // namespace zumbio
