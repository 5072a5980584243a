/*
 * Limits the media web views to web addresses. MediaWebPage checks every main-frame navigation and
 * every Open call through Allowed and Permit. It turns requests for new windows into the NewWindow
 * signal through a throwaway NewWindowCatcher page, and it can silence the pages' dialogs.
 * MediaWebView puts one such page behind a view and trims its context menu.
 */
#include "media/MediaWebView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QWebEngineSettings>

#include "base/LogLine.h"

namespace zumbio {
namespace {

// Stands in for a window a page opens: takes the first address it is sent
// to, hands it on and goes.
class NewWindowCatcher : public QWebEnginePage {
 public:
  // The catcher shares the opener's profile and is its child, so it is deleted along with the
  // opener if it never navigates.
  explicit NewWindowCatcher(MediaWebPage* opener) : QWebEnginePage(opener->profile(), opener), opener_(opener) {}

 protected:
  // Sub-frame requests are refused. The first main-frame address is emitted through the opener,
  // and the catcher schedules its own deletion and refuses the load, so nothing is ever displayed
  // in it.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return false;
    if (opener_) emit opener_->NewWindow(url);
    deleteLater();
    return false;
  }

 private:
  QPointer<MediaWebPage> opener_;
};

}  // namespace

MediaWebPage::MediaWebPage(const QString& logTag, bool quietDialogs, QObject* parent)
    : QWebEnginePage(parent), logTag_(logTag), quietDialogs_(quietDialogs) {}

bool MediaWebPage::Allowed(const QUrl& address) {
  const QString scheme = address.scheme();
  // An http or https address must have a host. "about:blank" is the only other address accepted,
  // compared as a whole string.
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !address.host().isEmpty();
  return address.toString() == QLatin1String("about:blank");
}

bool MediaWebPage::Permit(const QUrl& address) {
  if (Allowed(address)) return true;
  // The logged address is cut to its first 120 characters.
  LogLine(logTag_, QStringLiteral("endereço recusado: ") + address.toString().left(120));
  return false;
}

bool MediaWebPage::Open(const QUrl& address) {
  if (!Permit(address)) return false;
  load(address);
  return true;
}

bool MediaWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  // A page's own frames are the engine's business (it keeps them off local files).
  return !isMainFrame || Permit(url);
}

QWebEnginePage* MediaWebPage::createWindow(WebWindowType) { return new NewWindowCatcher(this); }

void MediaWebPage::javaScriptAlert(const QUrl& origin, const QString& message) {
  if (!quietDialogs_) QWebEnginePage::javaScriptAlert(origin, message);
}

bool MediaWebPage::javaScriptConfirm(const QUrl& origin, const QString& message) {
  return quietDialogs_ ? false : QWebEnginePage::javaScriptConfirm(origin, message);
}

bool MediaWebPage::javaScriptPrompt(const QUrl& origin, const QString& message, const QString& fallback,
                                    QString* result) {
  return quietDialogs_ ? false : QWebEnginePage::javaScriptPrompt(origin, message, fallback, result);
}

MediaWebView::MediaWebView(const QString& logTag, bool quietDialogs,
                           QList<QWebEnginePage::WebAction> droppedMenuActions, QWidget* parent)
    : QWebEngineView(parent), page_(new MediaWebPage(logTag, quietDialogs, this)),
      dropped_(std::move(droppedMenuActions)) {
  setPage(page_);
  page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  // Letting scripts open windows sends those requests to createWindow, where the catcher takes the
  // address.
  page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);  // caught by createWindow
}

void MediaWebView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // The menu deletes itself once closed, since popup returns at once and nothing else keeps it.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QWebEnginePage::WebAction dropped : dropped_) menu->removeAction(page_->action(dropped));
  menu->popup(event->globalPos());
}

}  // namespace zumbio
