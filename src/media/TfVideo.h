#pragma once
// The video window (TfVideo): a plain browser window for the chat service's
// private video rooms and for the pages a room's body opens in a new window.
// It is a child window of the frame, or a window of its own with its own
// taskbar button (the room's "Privativa_Janela"); the frame places it.
//
// The caption reads "Carregando..." until a page has loaded, then follows the
// page's title (checked every 500 ms). While the title says "NOVA MENSAGEM"
// and the window that shows it (the frame, or this window when it stands
// alone) is not the active one, that window asks the desktop for attention.
// A page that closes its window closes this one. The pages' dialog boxes are
// not shown; only web addresses are loaded (see MediaWebView).
#include <QByteArray>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "uisupport/FrameServices.h"

namespace zumbio {

class MediaWebView;

class TfVideo : public QWidget, public FrameChild {
  Q_OBJECT
 public:
  explicit TfVideo(QWidget* parent = nullptr);
  ChildKind Kind() const override { return ChildKind::Video; }

  // Loads the address (false, with a log line, when it is not a web address).
  bool Navigate(const QUrl& address);
  // Sends a form to the address (Content-Type application/x-www-form-urlencoded)
  // and shows the answer.
  bool Post(const QUrl& address, const QByteArray& body);

  MediaWebView* View() const { return ewVideo_; }
  // The window that asks for attention: the frame around a child window, or this one.
  QWidget* AlertWindow() const { return window(); }
  static constexpr int kTitleCheckMs = 500;

 signals:
  // The window asked the desktop for attention (a new message in the page).
  void Flashed(QWidget* window);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FollowTitle();
  void CloseWindow();

  MediaWebView* ewVideo_;
  QTimer tmVideo_;
};

}  // namespace zumbio
