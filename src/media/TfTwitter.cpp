/*
 * Shows a microblog page in a dialog and, after the first load, may fill its login form by script.
 * The constructor only builds the view and the loading label. On the first show, showEvent starts
 * the page and the dot timer. PageComplete stops the timer and hides the label, then runs the
 * login script only when both credentials exist and the loaded page is on the requested site. The
 * script's answer arrives asynchronously and is either reported through LoginSubmitted or logged.
 */
#include "media/TfTwitter.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "base/LogLine.h"
#include "media/MediaWebView.h"
#include "media/MicroblogScript.h"
#include "platform/DesktopOpener.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("twitter");

bool SameSite(const QUrl& page, const QUrl& address) {
  return page.scheme() == address.scheme() && page.host().compare(address.host(), Qt::CaseInsensitive) == 0 &&
         page.port() == address.port();
}

}  // namespace

TfTwitter::TfTwitter(const QUrl& address, const MicroblogLogin& login, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      address_(address), login_(login) {
  setObjectName(QStringLiteral("fTwitter"));
  setWindowTitle(QStringLiteral("Zumbio - Twitter"));
  setWindowIcon(AppIcon());
  resize(620, 460);

  ewTwt_ = new MediaWebView(kTag, false, {QWebEnginePage::ViewSource, QWebEnginePage::SavePage}, this);
  ewTwt_->setObjectName(QStringLiteral("ewTwt"));
  ewTwt_->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  ewTwt_->page()->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  connect(ewTwt_->Page(), &MediaWebPage::NewWindow, this, [](const QUrl& page) { OpenUrl(page); });
  connect(ewTwt_->Page(), &QWebEnginePage::loadFinished, this, &TfTwitter::PageComplete);

  lCarregando_ = new QLabel(QStringLiteral("Carregando"), this);
  lCarregando_->setObjectName(QStringLiteral("lCarregando"));
  lCarregando_->setStyleSheet(QStringLiteral("QLabel { color: red; background: white; font: 16pt \"Tahoma\"; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ewTwt_, 1);
  layout->addWidget(lCarregando_, 0, Qt::AlignLeft | Qt::AlignBottom);

  tmCarregando_.setInterval(kDotMs);
  // Each tick adds a dot: after 900 ms at kDotMs 300, the label reads "Carregando...".
  connect(&tmCarregando_, &QTimer::timeout, this, [this] { lCarregando_->setText(lCarregando_->text() + u'.'); });
}

void TfTwitter::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // opened_ stops a second show, for example after hide and show, from reloading the page.
  if (opened_) return;
  opened_ = true;
  tmCarregando_.start();
  ewTwt_->Page()->Open(address_);
}

void TfTwitter::PageComplete() {
  // done_ makes only the first loadFinished count, so later navigations leave the form alone.
  if (done_) return;
  done_ = true;
  tmCarregando_.stop();
  lCarregando_->hide();
  if (login_.user.isEmpty() || login_.password.isEmpty()) return;
  // The password goes to the microblog service's own page only.
  if (!SameSite(ewTwt_->page()->url(), address_)) {
    LogLine(kTag, QStringLiteral("a página não é a do serviço; o login não foi preenchido."));
    return;
  }
  // The callback can run after the dialog is gone. The QPointer lets it return without touching a
  // freed object.
  QPointer<TfTwitter> self(this);
  ewTwt_->page()->runJavaScript(MicroblogLoginScript(login_.user, login_.password),
                                QWebEngineScript::ApplicationWorld, [self](const QVariant& result) {
                                  if (!self) return;
                                  const MicroblogScriptAnswer answer = ReadMicroblogScriptAnswer(result);
                                  if (!answer.error.isEmpty()) return LogLine(QStringLiteral("erro"), answer.error);
                                  emit self->LoginSubmitted(answer.found);
                                });
}

}  // namespace zumbio
