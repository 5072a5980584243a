/*
 * Runs the video player window. OpenVideo checks the link, makes room, creates a Tab with its own
 * web view and starts a TTubeTitleTh whose callback hands the title to TitleArrived for that tab.
 * Tab captions and tooltips come from TitleArrived, and FollowActiveTab sets the window caption
 * from the current tab. ShowTabs swaps the placeholder and the tab widget depending on whether any
 * tab exists. Closing depends on fetches_, closeWaiting_, closeNow_ and closeDeadline_: closeEvent
 * refuses while fetches run, and either the last fetch ending or the deadline sets closeNow_ and
 * calls close again.
 */
#include "media/TfTube.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/LogLine.h"
#include "media/MediaWebView.h"
#include "media/TTubeTitleTh.h"
#include "media/TubeTitle.h"
#include "platform/DesktopOpener.h"
#include "text/Utilities.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

// kTag labels this window's log lines and is handed to each tab's web view.
const QString kTag = QStringLiteral("YouTube");
const QString kLoading = QStringLiteral("Carregando...");

// A screen with a play button: what the window shows while no tab exists.
QPixmap PlaceholderPicture() {
  QPixmap picture(220, 150);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.drawRoundedRect(QRectF(4, 4, 212, 132), 16, 16);
  p.setBrush(QColor(0xd9, 0x2b, 0x2b));
  p.drawRoundedRect(QRectF(70, 40, 80, 56), 14, 14);
  QPainterPath play;
  play.moveTo(100, 54);
  play.lineTo(100, 82);
  play.lineTo(124, 68);
  play.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(play);
  return picture;
}

// A tooltip shows the text as it stands, markup and all.
QString PlainHint(const QString& text) { return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>"); }

}  // namespace

// One video: its view, its full title (the hint) and its watch link.
class TfTube::Tab : public QWidget {
 public:
  Tab(const QString& watchLink, QWidget* parent) : QWidget(parent), watchLink(watchLink) {
    view = new MediaWebView(kTag, false, {}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // A page asking for a new window is opened by the desktop opener, not in a new tab of this
    // player.
    QObject::connect(view->Page(), &MediaWebPage::NewWindow, this, [](const QUrl& address) { OpenUrl(address); });
  }
  MediaWebView* view;
  QString hint;
  QString watchLink;
};

TfTube::TfTube(std::function<void(const QString&)> toRoom, QWidget* parent)
    : QWidget(parent, Qt::Window), toRoom_(std::move(toRoom)) {
  setObjectName(QStringLiteral("fTube"));
  // A close that closeEvent accepts frees the window together with its tabs and their views.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Zumbio - YouTube"));
  setWindowIcon(AppIcon());
  resize(660, 540);

  sbTopo_ = new QToolButton(this);
  sbTopo_->setObjectName(QStringLiteral("sbTopo"));
  sbTopo_->setToolTip(QStringLiteral("Sempre no topo"));
  sbTopo_->setCheckable(true);
  sbTopo_->setAutoRaise(true);
  sbTopo_->setText(QStringLiteral("△"));
  connect(sbTopo_, &QToolButton::toggled, this, &TfTube::SetOnTop);
  sbMenu_ = new QToolButton(this);
  sbMenu_->setObjectName(QStringLiteral("sbMenu"));
  sbMenu_->setToolTip(QStringLiteral("Menu"));
  sbMenu_->setAutoRaise(true);
  sbMenu_->setText(QStringLiteral("☰"));
  BuildMenu();
  // The menu pops up at the mouse position rather than under the button.
  connect(sbMenu_, &QToolButton::clicked, this, [this] { pmTube_->popup(QCursor::pos()); });
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addStretch(1);
  bar->addWidget(sbTopo_);
  bar->addWidget(sbMenu_);

  placeholder_ = new QWidget(this);
  placeholder_->setObjectName(QStringLiteral("pnVazio"));
  auto* picture = new QLabel(placeholder_);
  picture->setPixmap(PlaceholderPicture());
  picture->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(QStringLiteral("Clique em um link do YouTube em qualquer sala para usar o player"),
                          placeholder_);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  auto* empty = new QVBoxLayout(placeholder_);
  empty->addStretch(1);
  empty->addWidget(picture);
  empty->addWidget(text);
  empty->addStretch(1);

  pcTube_ = new QTabWidget(this);
  pcTube_->setObjectName(QStringLiteral("pcTube"));
  pcTube_->setTabsClosable(true);
  pcTube_->setMovable(false);
  connect(pcTube_, &QTabWidget::tabCloseRequested, this, &TfTube::CloseTab);
  connect(pcTube_, &QTabWidget::currentChanged, this, [this] {
    // adding_ suppresses this while OpenVideo adds and selects a tab, because the new tab has no
    // title yet for the window caption.
    if (!adding_) FollowActiveTab();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(placeholder_, 1);
  layout->addWidget(pcTube_, 1);
  // The window starts with the placeholder because no tab exists yet.
  ShowTabs(false);

  closeDeadline_.setSingleShot(true);
  closeDeadline_.setInterval(kCloseWaitMs);
  // If the titles have not all arrived when the deadline passes, closeNow_ lets the repeated
  // close() through closeEvent.
  connect(&closeDeadline_, &QTimer::timeout, this, [this] {
    LogLine(kTag, QStringLiteral("o título do vídeo não chegou a tempo; o player fecha sem ele."));
    closeNow_ = true;
    close();
  });
}

TfTube::~TfTube() = default;

void TfTube::BuildMenu() {
  pmTube_ = new QMenu(this);
  pmTube_->setObjectName(QStringLiteral("pmTube"));
  QAction* copy = pmTube_->addAction(QStringLiteral("Copiar link do vídeo"), this, [this] {
    if (Tab* tab = ActiveTab()) QApplication::clipboard()->setText(tab->watchLink);
  });
  QAction* withName = pmTube_->addAction(QStringLiteral("Enviar para sala: Nome e Link do vídeo"), this, [this] {
    // With title "Abc" and link L, the composer gets "Abc L". Before the title arrives, hint is
    // empty and the text starts with a space.
    if (Tab* tab = ActiveTab()) toRoom_(tab->hint + u' ' + tab->watchLink);
  });
  QAction* linkOnly = pmTube_->addAction(QStringLiteral("Enviar para sala: Link do vídeo"), this, [this] {
    if (Tab* tab = ActiveTab()) toRoom_(tab->watchLink);
  });
  connect(pmTube_, &QMenu::aboutToShow, this, [this, copy, withName, linkOnly] {
    // Enabled state is recomputed each time the menu opens, so all three actions are greyed out
    // while no tab is current.
    for (QAction* action : {copy, withName, linkOnly}) action->setEnabled(ActiveTab() != nullptr);
  });
}

void TfTube::OpenVideo(const QString& link) {
  const QUrl address(link);
  // Addresses that MediaWebPage refuses, and any about: address, are logged with at most 120
  // characters and dropped.
  if (!MediaWebPage::Allowed(address) || address.scheme() == QLatin1String("about")) {
    LogLine(kTag, QStringLiteral("endereço recusado: ") + link.left(120));
    return;
  }
  while (pcTube_->count() > kMostTabs - 1) CloseTab(0);

  const QString watchPath = TubeWatchPath(link);
  auto* tab = new Tab(TubeWatchLink(watchPath), pcTube_);
  // The title goes to the tab that asked for it, if it is still there.
  QPointer<Tab> target(tab);
  // The callback holds a QPointer, so a tab closed before its title arrives is simply skipped.
  auto* fetch = new TTubeTitleTh(watchPath, this, [this, target](const QString& title) {
    if (target) TitleArrived(target, title);
  });
  // fetches_ holds guarded pointers. A destroyed fetch reads as null, which RunningTitleFetches
  // counts as finished.
  fetches_.append(fetch);
  // The connection is queued, so TitleFetchEnded runs from the event loop after the fetch object
  // has finished being destroyed.
  connect(fetch, &QObject::destroyed, this, &TfTube::TitleFetchEnded, Qt::QueuedConnection);

  // The page load and setCurrentIndex both run while adding_ is set, so currentChanged does not
  // touch the caption before a title exists.
  adding_ = true;
  // A new tab shows kLoading until TitleArrived replaces it.
  const int index = pcTube_->addTab(tab, kLoading);
  ShowTabs(true);
  tab->view->Page()->Open(address);
  pcTube_->setCurrentIndex(index);
  adding_ = false;
}

void TfTube::TitleArrived(Tab* tab, const QString& title) {
  const int index = pcTube_->indexOf(tab);
  // A negative index means the tab is no longer in the tab widget, so the title is dropped.
  if (index < 0) return;
  tab->hint = title;
  // EscapeMnemonics keeps an & in a title from being read as a shortcut marker in the tab caption.
  pcTube_->setTabText(index, EscapeMnemonics(TubeTabCaption(title)));
  pcTube_->setTabToolTip(index, PlainHint(title));
  // The window caption is refreshed from whichever tab is current, which need not be this one.
  FollowActiveTab();
}

void TfTube::TitleFetchEnded() {
  // Entries whose fetch is gone are dropped here, so fetches_ does not grow with every video
  // opened.
  fetches_.removeAll(nullptr);
  // Only a close that closeEvent has already refused is resumed here. Otherwise a finished fetch
  // just shrinks the list.
  if (closeWaiting_ && RunningTitleFetches() == 0) {
    closeNow_ = true;
    close();
  }
}

int TfTube::RunningTitleFetches() const {
  int running = 0;
  // Each live fetch adds 1 and each null one adds 0.
  for (const QPointer<TTubeTitleTh>& fetch : fetches_) running += !fetch.isNull();
  return running;
}

void TfTube::CloseTab(int index) {
  QWidget* page = pcTube_->widget(index);
  if (!page) return;
  pcTube_->removeTab(index);
  // removeTab does not delete the page widget. Deleting it frees the tab's web view.
  delete page;
  if (pcTube_->count() == 0) {
    ShowTabs(false);
    setWindowTitle(QStringLiteral("Zumbio Tube"));
  } else {
    FollowActiveTab();
  }
}

void TfTube::FollowActiveTab() {
  if (Tab* tab = ActiveTab()) setWindowTitle(QStringLiteral("Zumbio Tube - ") + tab->hint);
}

void TfTube::ShowTabs(bool shown) {
  pcTube_->setVisible(shown);
  placeholder_->setVisible(!shown);
}

void TfTube::SetOnTop(bool onTop) {
  sbTopo_->setText(onTop ? QStringLiteral("▲") : QStringLiteral("△"));
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (visible) show();  // changing the flags hides the window
}

// The static_cast relies on pcTube_ holding only Tab pages, which OpenVideo ensures. An
// out-of-range index makes widget() return null.
TfTube::Tab* TfTube::TabAt(int index) const { return static_cast<Tab*>(pcTube_->widget(index)); }
TfTube::Tab* TfTube::ActiveTab() const { return TabAt(pcTube_->currentIndex()); }

// An out-of-range index yields an empty string here and a null view in TabView.
QString TfTube::TabHint(int index) const { return TabAt(index) ? TabAt(index)->hint : QString(); }
QString TfTube::TabWatchLink(int index) const { return TabAt(index) ? TabAt(index)->watchLink : QString(); }
MediaWebView* TfTube::TabView(int index) const { return TabAt(index) ? TabAt(index)->view : nullptr; }

void TfTube::closeEvent(QCloseEvent* event) {
  // When no fetch is running, or the wait is over, the deadline is stopped so it cannot fire close
  // again, and the window goes.
  if (closeNow_ || RunningTitleFetches() == 0) {
    closeDeadline_.stop();
    event->accept();
    return;
  }
  // The titles on their way are waited for; the window stays as it is meanwhile.
  event->ignore();
  // Only the first refused close starts the deadline. Later closes during the wait do not restart
  // it, so the wait lasts at most kCloseWaitMs.
  if (!closeWaiting_) {
    closeWaiting_ = true;
    closeDeadline_.start();
  }
}

}  // namespace zumbio
