#include "net/ZmbWorker.h"

#include "net/UserAgent.h"

namespace zumbio {

ZmbWorker::ZmbWorker(QObject* receiver) : receiver_(receiver), handsOver_(receiver != nullptr) {
  // The hand-over is queued to this object, so it lives where the receiver lives.
  if (receiver && receiver->thread() != QObject::thread()) moveToThread(receiver->thread());
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void ZmbWorker::Launch(Priority priority) { start(priority); }

void ZmbWorker::HandOver(const std::function<void()>& step) {
  if (!handsOver_) return;
  QMetaObject::invokeMethod(
      this,
      [this, &step] {
        if (receiver_) step();
      },
      Qt::BlockingQueuedConnection);
}

void ZmbWorker::run() {
  // Nothing may escape a thread; a job that throws just ends its worker.
  try {
    Work();
  } catch (...) {
  }
}

RequestWorker::RequestWorker(QObject* receiver, const WorkerRequest& request) : ZmbWorker(receiver) {
  http.Agent = ApplicationUserAgent();
  http.RequestMethod = request.method;
  http.Server = request.host;
  http.Action = request.path;
  http.UOLDados = request.body;
  http.Referer = request.referer;
  http.UOLCookie = request.cookie;
  http.TimeOut = request.timeOut;
  if (request.logErrors)
    http.OnError = [](TZmbHTTPS*, const QString& errorStr, int errorCode) { LogRequestError(errorStr, errorCode); };
  else
    http.OnError = [](TZmbHTTPS*, const QString&, int) {};
}

void RequestWorker::Work() { Finished(http.Execute()); }

}  // namespace zumbio
