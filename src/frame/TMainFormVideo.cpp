// The frame's video player, video windows and microblog window.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"
#include "entry/PasswordKeyring.h"
#include "frame/TMainForm.h"
#include "room/TfCenter2.h"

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
        if (auto* room = qobject_cast<TfCenter2*>(current->widget())) room->SetComposerText(text);
    });
  }
  BringToFront(tube_);
  return tube_;
}

TfVideo* TMainForm::OpenVideoWindow(bool separate) {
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
  TfTwitter microblog(address, microblog_, this);
  microblog.exec();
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
