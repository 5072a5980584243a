#pragma once
// A download into a file on a worker (DownloadToFile), so that the UI thread
// never waits for the network; done gets the result on the receiver's thread.
#include <QString>
#include <functional>

#include "net/ZmbWorker.h"

namespace zumbio {

class DownloadFileTh final : public ZmbWorker {
  Q_OBJECT
 public:
  using Done = std::function<void(bool downloaded)>;
  DownloadFileTh(const QString& address, const QString& fileName, QObject* receiver, Done done);

 private:
  void Work() override;
  QString address_, fileName_;
  Done done_;
};

}  // namespace zumbio
