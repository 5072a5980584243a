// The frame's video player, video windows and microblog window.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/LogLine.h"
#include "frame/TMainForm.h"
#include "media/MediaWebView.h"

namespace zumbio {
namespace {

void ShowInFront(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  else window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

TfTube* TMainForm::OpenVideoPlayer() {
  if (!tube_) {
    // A window of its own (no parent): it has its own taskbar button.
    // Its texts go to the room the user worked in last, though the player is in front now.
    tube_ = new TfTube([this](const QString& text) { PutInActiveComposer(text); });
  }
  ShowInFront(tube_);
  return tube_;
}

void TMainForm::PlayVideo(const QString& link) { OpenVideoPlayer()->OpenVideo(link); }

void TMainForm::OpenVideoWindow(const VideoWindowRequest& request) {
  if (!MediaWebPage::Allowed(request.address)) {
    LogLine(QStringLiteral("sala"), QStringLiteral("endereço recusado: ") + request.address.toString().left(120));
    return;
  }
  TfVideo* video = NewVideoWindow(request.separate);
  if (request.form.isEmpty()) video->Navigate(request.address);
  else video->Post(request.address, request.form);
}

TfVideo* TMainForm::NewVideoWindow(bool separate) {
  auto* video = new TfVideo;
  if (separate) {
    video->setWindowFlag(Qt::Window);
    video->setAttribute(Qt::WA_DeleteOnClose);
    separateVideos_.removeAll(nullptr);
    separateVideos_.append(video);
    ShowInFront(video);
  } else {
    AddChild(video);
  }
  lastVideo_ = video;
  return video;
}

void TMainForm::BringVideoToFront() {
  if (!lastVideo_) {
    OpenVideoPlayer();
    return;
  }
  if (auto* window = qobject_cast<QMdiSubWindow*>(lastVideo_->parentWidget())) {
    if (window->isMinimized()) window->showNormal();
    mdiArea_->setActiveSubWindow(window);
    return;
  }
  ShowInFront(lastVideo_);
}

void TMainForm::OpenMicroblog(const QUrl& address) {
  // Modal over the whole program, without an event loop of its own in the
  // room's click; it frees itself when closed.
  auto* microblog = new TfTwitter(address, MicroblogLogin{microblogUser_, microblogPassword_}, this);
  microblog->setAttribute(Qt::WA_DeleteOnClose);
  microblog->setWindowModality(Qt::ApplicationModal);
  microblog->show();
}

}  // namespace zumbio
