/*
 * Builds the watch-page request for the video site's host and starts it at once with the site's
 * user agent. On success it takes the title from the response and hands it to the stored callback
 * through HandOver. On failure it writes one log line and calls nothing.
 */
#include "media/TTubeTitleTh.h"

#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "media/TubeTitle.h"

namespace zumbio {
namespace {

WorkerRequest TitleRequest(const QString& watchPath) {
  WorkerRequest request;
  request.host = Host(HostRole::VideoSite);
  request.path = watchPath;
  request.timeOut = TTubeTitleTh::kTimeOutMs;
  request.logErrors = false;  // the one line below says it
  return request;
}

}  // namespace

TTubeTitleTh::TTubeTitleTh(const QString& watchPath, QObject* receiver, Done done)
    : RequestWorker(receiver, TitleRequest(watchPath)), done_(std::move(done)) {
  http.Agent = QString::fromLatin1(kTubeTitleAgent);
  Launch();
}

void TTubeTitleTh::Finished(bool ok) {
  if (!ok) {
    LogLine(QStringLiteral("YouTube"), QStringLiteral("Erro ao receber título do vídeo"));
    return;
  }
  const QString title = TubeTitleFromPage(http.Response());
  HandOver([this, &title] { done_(title); });
}

}  // namespace zumbio
