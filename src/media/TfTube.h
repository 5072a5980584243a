#pragma once
// The video player (TfTube): videos of the video site in closable tabs, one
// per video link clicked in a room, at most 10 (opening an eleventh frees the
// oldest). Each tab plays its "/v/" address and shows the video's title,
// fetched meanwhile by a worker of its own (TTubeTitleTh): the caption holds
// the first 35 characters, the hint the whole title, and the window caption
// reads "Zumbio Tube - " + the active tab's title. While no tab exists the
// window shows a picture and how to use it.
//
// A top-level window with its own taskbar button, at most one (the frame
// keeps it); "Sempre no topo" keeps it above the others and "Menu" copies the
// active video's link or puts it, with or without its title, into the active
// room's composer (nothing is sent).
//
// Closing while titles are still on their way waits for them (the window
// stays as it is) at most kCloseWaitMs, then closes all the same; a title
// that comes later goes nowhere.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

namespace zumbio {

class MediaWebView;
class TTubeTitleTh;

class TfTube : public QWidget {
  Q_OBJECT
 public:
  // toRoom puts a text into the active room's composer.
  explicit TfTube(std::function<void(const QString& text)> toRoom, QWidget* parent = nullptr);
  ~TfTube() override;

  // A new tab playing the link (a "/v/" address of the video site); only
  // http(s) links are taken.
  void OpenVideo(const QString& link);

  // Title requests under way.
  int RunningTitleFetches() const;
  static constexpr int kCloseWaitMs = 5000;
  static constexpr int kMostTabs = 10;

  // What a tab holds.
  QString TabHint(int index) const;
  QString TabWatchLink(int index) const;
  MediaWebView* TabView(int index) const;

  QTabWidget* Tabs() const { return pcTube_; }
  QWidget* Placeholder() const { return placeholder_; }
  QToolButton* OnTopButton() const { return sbTopo_; }
  QToolButton* MenuButton() const { return sbMenu_; }
  QMenu* Menu() const { return pmTube_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Tab;
  Tab* TabAt(int index) const;
  Tab* ActiveTab() const;
  void TitleArrived(Tab* tab, const QString& title);
  void CloseTab(int index);
  void FollowActiveTab();
  void ShowTabs(bool shown);
  void SetOnTop(bool onTop);
  void BuildMenu();
  void TitleFetchEnded();

  std::function<void(const QString&)> toRoom_;
  QTabWidget* pcTube_;
  QWidget* placeholder_;
  QToolButton* sbTopo_;
  QToolButton* sbMenu_;
  QMenu* pmTube_ = nullptr;
  QList<QPointer<TTubeTitleTh>> fetches_;
  bool adding_ = false;       // a tab is being added: its activation is not the user's
  bool closeWaiting_ = false; // a close waits for the titles
  bool closeNow_ = false;     // the wait is over: the next close goes through
  QTimer closeDeadline_;
};

}  // namespace zumbio
