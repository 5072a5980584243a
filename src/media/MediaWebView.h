#pragma once
// The web views of the video player's tabs, the video window and the
// microblog window, and the page behind them. Only web pages are shown: the program and the
// pages themselves may go to http and https addresses (and about:blank);
// an address of any other kind (file:, javascript:, data:, ...) is refused
// with a log line, so no page reaches the user's files. A new window a page
// asks for is not opened by the engine: its address goes to NewWindow.
// With quietDialogs, the pages' alert, confirm and prompt boxes are not
// shown (confirm and prompt answer as if cancelled).
#include <QList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace zumbio {

class MediaWebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  MediaWebPage(const QString& logTag, bool quietDialogs, QObject* parent);

  // Whether the address is one the media views load.
  static bool Allowed(const QUrl& address);
  // Allowed(), with a log line when it is not.
  bool Permit(const QUrl& address);
  // Loads the address when it is allowed; otherwise logs it and loads nothing.
  bool Open(const QUrl& address);

 signals:
  void NewWindow(const QUrl& address);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& fallback, QString* result) override;

 private:
  QString logTag_;
  bool quietDialogs_;
};

// A view on a MediaWebPage whose context menu is the engine's own without the
// given page actions (a window that has no use for "Back" or "View source").
class MediaWebView : public QWebEngineView {
  Q_OBJECT
 public:
  MediaWebView(const QString& logTag, bool quietDialogs, QList<QWebEnginePage::WebAction> droppedMenuActions,
               QWidget* parent = nullptr);
  MediaWebPage* Page() const { return page_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  MediaWebPage* page_;
  QList<QWebEnginePage::WebAction> dropped_;
};

}  // namespace zumbio
