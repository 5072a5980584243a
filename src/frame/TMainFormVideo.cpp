// The frame's video player, video windows and microblog window.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/LogLine.h"
#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"
#include "entry/PasswordKeyring.h"
#include "frame/TMainForm.h"
#include "media/MediaWebView.h"

namespace zumbio {
namespace {

// Where the keyring keeps the microblog password (beside the subscriber's "Login/Senha").
const QString kMicroblogPasswordKey = QStringLiteral("Login/Senha_Twitter");

void BringToFront(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  else window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

TfTube* TMainForm::OpenVideoPlayer() {
  if (!tube_) {
    // A window of its own (no parent): it has its own taskbar button.
    tube_ = new TfTube([this](const QString& text) {
      // The room the user worked in last, though the player is the window in front now.
      if (QMdiSubWindow* current = mdiArea_->currentSubWindow())
        if (auto* room = dynamic_cast<RoomChild*>(current->widget())) room->SetComposerText(text);
    });
  }
  BringToFront(tube_);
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
    BringToFront(video);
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
  BringToFront(lastVideo_);
}

void TMainForm::OpenMicroblog(const QUrl& address) {
  // Modal over the whole program, without an event loop of its own in the
  // room's click; it frees itself when closed.
  auto* microblog = new TfTwitter(address, microblog_, this);
  microblog->setAttribute(Qt::WA_DeleteOnClose);
  microblog->setWindowModality(Qt::ApplicationModal);
  microblog->show();
}

void TMainForm::ReadMicroblogLogin() {
  TXMLConfig cfg;
  microblog_.user = cfg.Read(Keys::Login::UsuarioTwitter);
  // An old settings file keeps the password scrambled until the preferences move it to the keyring.
  const QString scrambled = cfg.Read(Keys::Login::SenhaTwitter);
  microblog_.password = scrambled.isEmpty() ? QString() : ScramblePassword(scrambled, PasswordScramblerKey());
  KeyringRead(kMicroblogPasswordKey, [self = QPointer<TMainForm>(this)](bool found, const QString& password) {
    if (self && found) self->microblog_.password = password;
  });
}

}  // namespace zumbio
