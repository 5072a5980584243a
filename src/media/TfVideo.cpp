/*
 * Wraps one MediaWebView in a window whose caption mirrors the page title and which raises an
 * alert when the title contains "NOVA MENSAGEM". Each finished load updates the caption and
 * restarts the check timer, whose ticks keep calling FollowTitle. Navigate and Post load addresses
 * through the page. A page asking to close its window closes the frame's sub-window around this
 * widget, or this widget itself.
 */
#include "media/TfVideo.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>

#include "media/MediaWebView.h"
#include "platform/DesktopOpener.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("sala");

}  // namespace

TfVideo::TfVideo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fVideo"));
  setWindowTitle(QStringLiteral("Carregando..."));
  setWindowIcon(AppIcon());
  setMinimumHeight(665);
  resize(640, 665);

  ewVideo_ = new MediaWebView(kTag, true, {QWebEnginePage::Back}, this);
  ewVideo_->setObjectName(QStringLiteral("ewVideo"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ewVideo_);
  // Activating the window puts the keyboard into the page.
  setFocusProxy(ewVideo_);

  MediaWebPage* page = ewVideo_->Page();
  connect(page, &QWebEnginePage::loadFinished, this, [this] {
    FollowTitle();
    // start() on a running timer restarts it, so each load begins a fresh 500 ms cycle.
    tmVideo_.start();
  });
  connect(page, &QWebEnginePage::windowCloseRequested, this, &TfVideo::CloseWindow);
  connect(page, &MediaWebPage::NewWindow, this, [](const QUrl& address) { OpenUrl(address); });
  tmVideo_.setInterval(kTitleCheckMs);
  connect(&tmVideo_, &QTimer::timeout, this, &TfVideo::FollowTitle);
}

bool TfVideo::Navigate(const QUrl& address) { return ewVideo_->Page()->Open(address); }

bool TfVideo::Post(const QUrl& address, const QByteArray& body) {
  // This is the same permission check used for navigation. A refused address loads nothing and
  // returns false.
  if (!ewVideo_->Page()->Permit(address)) return false;
  QWebEngineHttpRequest request(address, QWebEngineHttpRequest::Post);
  request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  request.setPostData(body);
  ewVideo_->load(request);
  return true;
}

void TfVideo::FollowTitle() {
  const QString title = ewVideo_->page()->title();
  // The caption is set only when it changed, so the 500 ms poll leaves an unchanged caption alone.
  if (windowTitle() != title) setWindowTitle(title);
  QWidget* alerted = AlertWindow();
  // No alert is raised when the title lacks the text or the alerted window is already active.
  if (!title.contains(QStringLiteral("NOVA MENSAGEM")) || QApplication::activeWindow() == alerted) return;
  // A duration of 0 keeps asking for attention until the window is activated.
  QApplication::alert(alerted, 0);
  emit Flashed(alerted);
}

void TfVideo::CloseWindow() {
  // Inside the frame, the sub-window is closed, because closing only this widget would leave an
  // empty sub-window behind.
  if (auto* frameWindow = qobject_cast<QMdiSubWindow*>(parentWidget())) frameWindow->close();
  else close();
}

void TfVideo::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ewVideo_->setFocus();
}

}  // namespace zumbio
