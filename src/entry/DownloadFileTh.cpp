/*
 * Runs one DownloadToFile call through ZmbWorker and passes its result to done via HandOver.
 */
#include "entry/DownloadFileTh.h"

#include "net/Download.h"

namespace zumbio {

DownloadFileTh::DownloadFileTh(const QString& address, const QString& fileName, QObject* receiver, Done done)
    : ZmbWorker(receiver), address_(address), fileName_(fileName), done_(std::move(done)) {
  // This comes last, after every member that Work reads is set.
  Launch();
}

void DownloadFileTh::Work() {
  const bool downloaded = DownloadToFile(address_, fileName_);
  HandOver([this, downloaded] { done_(downloaded); });
}

}  // namespace zumbio
