/*
 * Builds the chat-mode main window around an MDI workspace, a task strip and the unread marks,
 * then reads its settings and the program-wide lists; the destructor writes the settings and saves
 * the lists again. Child windows are held in QPointer fields, so a destroyed window reads as null
 * and the matching Open method makes a new one. The connector and the log survive closing because
 * the frame's event filter turns their close into a minimise. Two timers drive the rest: t2 fires
 * once to run the start-up services, and tIdle ticks every second for idle detection.
 */
#include "frame/TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "datafiles/DefaultData.h"
#include "datafiles/TFila.h"
#include "entry/TfEspiar.h"
#include "entry/TfProcurar.h"
#include "frame/FavouritesMenu.h"
#include "frame/MouseWheelRouter.h"
#include "frame/TaskStrip.h"
#include "frame/TfConverter.h"
#include "frame/TfLog.h"
#include "frame/TfSetup.h"
#include "listeditor/RoomEntryEditors.h"
#include "media/TfPlayer.h"
#include "maker/MakerNoticeAlert.h"
#include "maker/MakerServices.h"
#include "media/TfRadio.h"
#include "net/UserAgent.h"
#include "platform/GlobalHotKey.h"
#include "platform/IdleSource.h"
#include "platform/PasswordKeyring.h"

namespace zumbio {
namespace {

// The t2 delay after StartStartupTimer. Next come the log child window's fixed width and least
// height, the least height of a connector that holds the docked log, and the log height
// DefaultLayout sets.
constexpr int kStartupTimerMs = 3000;
constexpr int kLogWidth = 200;
constexpr int kLogMinHeight = 96;
constexpr int kDockedConnectorMinHeight = 540;
constexpr int kDefaultLogHeight = 230;

// Prefixes for LogLine, so the boss-key and tray messages can be told apart in the log.
const QString kBossTag = QStringLiteral("boss key");
const QString kTrayTag = QStringLiteral("systray");

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Zumbio - 1.12 - Rev. 1 - Portable"));
  setWindowIcon(AppIcon());
  setMinimumSize(780, 560);
  // Closing does not delete the frame; closeEvent ends the application with QApplication::quit
  // instead.
  setAttribute(Qt::WA_DeleteOnClose, false);

  // The wheel scrolls what is under the pointer; the application counts as active.
  new MouseWheelRouter(this);

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("Workspace"));
  mdiArea_->setBackground(palette().brush(QPalette::Dark));
  // The logo sits in the viewport behind the sub windows and lets clicks through; the viewport's
  // event filter moves it on every resize.
  logo_ = new QLabel(mdiArea_->viewport());
  logo_->setPixmap(Logo());
  logo_->setFixedSize(128, 128);
  logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  logo_->lower();
  mdiArea_->viewport()->installEventFilter(this);
  taskStrip_ = new TaskStrip(mdiArea_, this);
  // Takes references to the area, the strip and the frame, so it is made only after both widgets
  // exist.
  unread_ = new UnreadMarks(*mdiArea_, *taskStrip_, *this);

  auto* central = new QWidget(this);
  centralLayout_ = new QVBoxLayout(central);
  centralLayout_->setContentsMargins(0, 0, 0, 0);
  centralLayout_->setSpacing(0);
  // Stretch 1 gives the area all spare height; SetTasksOnTop later puts the task strip at index 0
  // or 1 around it.
  centralLayout_->addWidget(mdiArea_, 1);
  setCentralWidget(central);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));

  // These must run before ReadSettings, which uses the tool bar, the bar actions, the tray icon
  // and the task-position actions that these builders create.
  BuildMenus();
  BuildToolBar();
  BuildTray();
  WireActions();

  // The settings, then the program-wide lists (written with their defaults first when missing).
  ReadSettings();
  WriteMissingDefaultData();
  // Loaded after WriteMissingDefaultData, so a first run finds the default files already in place.
  lists_.Load();

  // The favourites and history menus, from their files.
  roomEntries_ = new FavouritesMenus(*this, favouritesMenu_, historyMenu_);
  roomEntries_->RebuildFavourites();
  roomEntries_->RebuildHistory();

  // Armed here but not started; StartStartupTimer starts it, and RunStartupServices stops it
  // again.
  t2_.setSingleShot(true);
  t2_.setInterval(kStartupTimerMs);
  connect(&t2_, &QTimer::timeout, this, &TMainForm::RunStartupServices);

  StartNowPlaying();

  // Started only when idle detection is on; ApplyPreferences starts or stops it when the setting
  // changes.
  tIdle_.setInterval(1000);
  connect(&tIdle_, &QTimer::timeout, this, &TMainForm::IdleTick);
  if (idleAway_.Enabled()) tIdle_.start();
}

TMainForm::~TMainForm() {
  // Windows of their own (no parent) go with the frame.
  delete tube_;
  // A QPointer is null once its window is gone, and deleting null does nothing, so windows closed
  // earlier are skipped.
  for (const QPointer<TfVideo>& video : separateVideos_) delete video;
  delete player_.data();  // writes its settings while the frame is still whole
  // Runs before the base destructor, while the geometry and the bar actions can still be read.
  WriteSettings();
  lists_.Save();  // a list it cannot save is reported there, on standard error too
  // Released before the unique_ptr destroys the hot key, so the key does not stay taken.
  if (bossKey_) bossKey_->Unregister();
}

void TMainForm::ReadSettings() {
  TXMLConfig cfg;
  // The QRect takes left, top, width and height, in that order, from the stored values; it is
  // fitted to the screen's work area before the move and the resize.
  QRect frame(cfg.Read(Keys::Geral::Esquerda), cfg.Read(Keys::Geral::Topo), cfg.Read(Keys::Geral::Largura),
              cfg.Read(Keys::Geral::Altura));
  frame = FitFrameToWorkArea(frame, screen()->availableGeometry());
  move(frame.topLeft());
  resize(frame.size());
  // The bar and its menu check are kept in step, because WriteBarSettings stores the check state,
  // not whether the bar is visible.
  const bool toolBar = cfg.Read(Keys::Geral::Menu);
  tbPrincipal_->setVisible(toolBar);
  actions_.toolBar->setChecked(toolBar);
  startMaximized_ = cfg.Read(Keys::Geral::Maximizar);
  // With the setting off, the icon stays hidden until HideToTray shows it; minimising to the tray
  // in changeEvent needs it visible.
  if (cfg.Read(Keys::Geral::Systray)) tiCool_->show();
  minimizeToTray_ = cfg.Read(Keys::Geral::Minimizar);
  confirmClose_ = cfg.Read(Keys::Geral::AvisarFechar);
  const bool status = cfg.Read(Keys::Geral::StatusBar);
  statusBar()->setVisible(status);
  actions_.statusBar->setChecked(status);
  SetTasksOnTop(cfg.Read(Keys::Geral::TarefasAcima));
  useBossKey_ = cfg.Read(Keys::Geral::UsarBossKey);
  // An index checked against 0..2 only when the key is registered.
  bossKeyChoice_ = cfg.Read(Keys::Geral::BossKey);
  bossAway_ = cfg.Read(Keys::Geral::BossAway);

  makerState_.antiSpamVersion = cfg.Read(Keys::Sala::AntiSpamVersao);
  makerState_.autoUpdateSpam = cfg.Read(Keys::Sala::AutoUpdateSpam);
  makerState_.updateVersion = cfg.Read(Keys::Sala::UpdateVersao);
  idleAway_.Configure(cfg.Read(Keys::Banner::Idle), cfg.Read(Keys::Banner::IdleInterval));
  historyLimit_ = cfg.Read(Keys::Historico::SalasCount);
  microblogUser_ = cfg.Read(Keys::Login::UsuarioTwitter);
  microblogText_ = cfg.Read(Keys::Login::TwitterText);
  // The password arrives through the callback; when that runs after the frame is gone, the
  // QPointer is null and the value is dropped.
  LoadPassword(StoredPassword::Microblog, cfg, [frame = QPointer<TMainForm>(this)](const QString& password) {
    if (frame) frame->microblogPassword_ = password;
  });
}

void TMainForm::WriteSettings() {
  TXMLConfig cfg;
  // A maximised frame leaves the stored size alone, so the next start does not restore a window as
  // large as the screen.
  if (!isMaximized()) {
    cfg.Write(Keys::Geral::Topo, y());
    cfg.Write(Keys::Geral::Esquerda, x());
    cfg.Write(Keys::Geral::Largura, width());
    cfg.Write(Keys::Geral::Altura, height());
  }
  WriteBarSettings(cfg);
  cfg.Write(Keys::Geral::TarefasAcima, tasksOnTop_);
  cfg.Write(Keys::Sala::AntiSpamVersao, makerState_.antiSpamVersion);
  // The log window keeps its height when it is a child window (not docked).
  if (logWindow_) cfg.Write(Keys::Log::Altura, logHeight_);
}

void TMainForm::WriteBarSettings(TXMLConfig& cfg) const {
  cfg.Write(Keys::Geral::Menu, actions_.toolBar->isChecked());
  cfg.Write(Keys::Geral::StatusBar, actions_.statusBar->isChecked());
}

// ---- preferences ----

void TMainForm::OpenPreferences() {
  {
    // The "Exibir" menu shows and hides the bars without writing: the dialog
    // shows them as they are.
    TXMLConfig cfg;
    WriteBarSettings(cfg);
  }
  // The dialog lives on the stack and runs modal. After "OK", ApplyPreferences reads the bars,
  // close confirmation and idle values back from the settings; the accounts come from the dialog
  // itself.
  TfSetup setup(lists_.Corrector(), this);
  if (setup.exec() == QDialog::Accepted) ApplyPreferences(setup.Logins());
}

void TMainForm::ApplyPreferences(const SetupLogins& logins) {
  {
    const TXMLConfig cfg;
    const bool toolBar = cfg.Read(Keys::Geral::Menu);
    tbPrincipal_->setVisible(toolBar);
    actions_.toolBar->setChecked(toolBar);
    const bool status = cfg.Read(Keys::Geral::StatusBar);
    statusBar()->setVisible(status);
    actions_.statusBar->setChecked(status);
    confirmClose_ = cfg.Read(Keys::Geral::AvisarFechar);
    idleAway_.Configure(cfg.Read(Keys::Banner::Idle), cfg.Read(Keys::Banner::IdleInterval));
  }
  if (idleAway_.Enabled()) tIdle_.start();
  else tIdle_.stop();
  microblogUser_ = logins.microblogUser;
  microblogText_ = logins.microblogText;
  // An empty optional means the password was not changed, so the one held stays; the room password
  // below falls back the same way to the connector's current one.
  if (logins.microblogPassword) microblogPassword_ = *logins.microblogPassword;
  // Without a connector there are no histories or room login to update.
  if (!connector_) return;
  connector_->ApplyHistorySettings();
  connector_->Login().SetCredentials(logins.uolUser, logins.uolPassword.value_or(connector_->Login().Password()));
}

// ---- child windows ----

QMdiSubWindow* TMainForm::AddChild(QWidget* content) {
  QMdiSubWindow* window = mdiArea_->addSubWindow(content);
  // Deleted on close, so the QPointer fields that name such windows become null and the
  // single-window openers make a fresh one.
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A content without its own icon gets the application icon.
  window->setWindowIcon(content->windowIcon().isNull() ? AppIcon() : content->windowIcon());
  taskStrip_->Track(window);
  window->show();
  return window;
}

// The picture goes to the next window the task strip tracks, so it must be set before that child
// is added.
void TMainForm::MarkNextChildServer(int server) { taskStrip_->SetNextPicture(ServerIcon(server)); }

QList<RoomChild*> TMainForm::Rooms() const {
  QList<RoomChild*> rooms;
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (auto* room = dynamic_cast<RoomChild*>(window->widget())) rooms.append(room);
  return rooms;
}

int TMainForm::CountChildren(ChildKind kind) const {
  int count = 0;
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (auto* child = dynamic_cast<FrameChild*>(window->widget()); child && child->Kind() == kind) ++count;
  return count;
}

void TMainForm::MessageArrived(QWidget* content, bool forUser) {
  // addSubWindow makes the sub window the content's parent; qobject_cast yields null for a content
  // that sits anywhere else.
  unread_->Arrived(qobject_cast<QMdiSubWindow*>(content->parentWidget()), forUser);
}

QMdiSubWindow* TMainForm::OpenSearch() {
  // A new window is made only when none exists yet or the last one was destroyed; otherwise the
  // existing window is restored if minimised and made active.
  if (!searchWindow_) {
    searchWindow_ = TfProcurar::Open(*this);
  } else {
    if (searchWindow_->isMinimized()) searchWindow_->showNormal();
    mdiArea_->setActiveSubWindow(searchWindow_);
  }
  return searchWindow_;
}

QMdiSubWindow* TMainForm::OpenConverter(const QString& text) {
  if (!converterWindow_) {
    converterWindow_ = TfConverter::Open(*this);
  } else {
    if (converterWindow_->isMinimized()) converterWindow_->showNormal();
    mdiArea_->setActiveSubWindow(converterWindow_);
  }
  // The text replaces the input even of a converter that was already open; an empty text leaves it
  // as it was. The widget is taken to be a TfConverter.
  if (!text.isEmpty()) static_cast<TfConverter*>(converterWindow_->widget())->Input()->setText(text);
  return converterWindow_;
}

QMdiSubWindow* TMainForm::OpenRadio() {
  if (!radioWindow_) {
    radioWindow_ = TfRadio::Open(*this);
  } else {
    if (radioWindow_->isMinimized()) radioWindow_->showNormal();
    mdiArea_->setActiveSubWindow(radioWindow_);
  }
  return radioWindow_;
}

void TMainForm::ListsEdited() {
  for (RoomChild* room : Rooms()) room->RefreshUserList();
}

TfConector* TMainForm::CreateConnector() {
  connector_ = new TfConector(*this);
  connectorWindow_ = AddChild(connector_);
  // Closing only minimises the connector, and the later steps dock the room list and the log into
  // it.
  KeepOnClose(connectorWindow_);
  connectorWindow_->move(0, 0);
  connectorWindow_->resize(TfConector::kDesignedWidth, connector_->SavedHeight());
  // The width limit is taken after the resize, so it equals TfConector::kDesignedWidth.
  connectorWindow_->setMaximumWidth(connectorWindow_->width());  // never wider than designed
  return connector_;
}

TfSalas* TMainForm::CreateRoomList() {
  RoomListActions actions;
  actions.enter = [this](ServerKind kind, const QString& nodeId) {
    // The callbacks capture the frame; entering a room does nothing once the connector is gone.
    if (connector_) connector_->EnterRoom(kind, nodeId);
  };
  actions.spy = [this](ServerKind kind, const QString& nodeId, const QString& caption) {
    TfEspiar::Open(*this, kind, nodeId, caption);
  };
  actions.favourite = [this](ServerKind kind, const QString& name, const QString& nodeId) {
    OfferFavourite({static_cast<int>(kind), name, nodeId});
  };
  roomList_ = new TfSalas(std::move(actions));
  // It docks only when the connector was created first; otherwise it becomes a child window of its
  // own.
  if (connector_) connector_->RoomListPlace()->layout()->addWidget(roomList_);
  else AddChild(roomList_);
  roomList_->show();
  return roomList_;
}

void TMainForm::FillRoomMenus() {
  if (roomList_) roomList_->LoadThemeMenus();
}

void TMainForm::HistoryChanged() { roomEntries_->RebuildHistory(); }

void TMainForm::OfferFavourite(const FavouriteCandidate& room) {
  roomEntries_->SetCandidate(room);
  // The caller (a menu, a result page's callback) returns before the modal manager runs.
  QMetaObject::invokeMethod(this, &TMainForm::ManageFavourites, Qt::QueuedConnection);
}

void TMainForm::ManageFavourites() {
  // The favourites menu is rebuilt only when the editor reports a change; ManageHistory does the
  // same for the history menu.
  if (EditFavourites(roomEntries_->Candidate(), this)) roomEntries_->RebuildFavourites();
}

void TMainForm::ManageHistory() {
  if (EditHistory(this)) roomEntries_->RebuildHistory();
}

TfLog* TMainForm::CreateLog(bool docked) {
  log_ = new TfLog;
  log_->setAttribute(Qt::WA_DeleteOnClose, false);
  // Docking needs a connector; without one the log falls through to a child window.
  if (docked && connector_) {
    log_->setMinimumSize(0, 20);
    log_->setMaximumWidth(QWIDGETSIZE_MAX);
    connector_->LogPanel()->layout()->addWidget(log_);
    log_->ControlBar()->hide();
    log_->show();
    // The connector must be tall enough for its pages and the log: a 400-pixel window grows to
    // 540.
    connectorWindow_->setMinimumHeight(kDockedConnectorMinHeight);
    if (connectorWindow_->height() < kDockedConnectorMinHeight)
      connectorWindow_->resize(connectorWindow_->width(), kDockedConnectorMinHeight);
    // Docked, the log cannot be opened on its own, so the menu item and its separator are hidden.
    // logWindow_ stays null, so no log height is written or tracked.
    actions_.log->setVisible(false);
    actions_.logSeparator->setVisible(false);
    log_->ReportShown();
    return log_;
  }
  // No maximise button: the log keeps the fixed width set next.
  logWindow_ = mdiArea_->addSubWindow(log_, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowMinimizeButtonHint);
  logWindow_->setWindowIcon(AppIcon());
  logWindow_->setFixedWidth(kLogWidth);
  logWindow_->setMinimumHeight(kLogMinHeight);
  // It opens to the right of the connector, or at the left edge when there is no connector.
  logWindow_->move(connectorWindow_ ? connectorWindow_->width() : 0, 0);
  // A saved height below the least is raised to it: 50 becomes 96.
  logWindow_->resize(kLogWidth, std::max(kLogMinHeight, log_->SavedHeight()));
  logHeight_ = logWindow_->height();
  KeepOnClose(logWindow_);
  // The connector's own log panel is hidden so the log does not show twice.
  if (connector_) connector_->HideLogPanel();
  taskStrip_->Track(logWindow_);
  logWindow_->show();
  log_->ReportShown();
  return log_;
}

void TMainForm::KeepOnClose(QMdiSubWindow* window) {
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // eventFilter catches the Close of the connector and log windows and minimises them instead.
  window->installEventFilter(this);
}

void TMainForm::BringConnectorToFront() {
  if (!connectorWindow_) return;
  // show() comes first because a hidden window cannot be restored; raise() then stacks it above
  // the other children.
  connectorWindow_->show();
  if (connectorWindow_->isMinimized()) connectorWindow_->showNormal();
  mdiArea_->setActiveSubWindow(connectorWindow_);
  connectorWindow_->raise();
}

void TMainForm::PrepareUserAgent() { ApplicationUserAgent(); }

void TMainForm::StartStartupTimer() { t2_.start(); }

void TMainForm::StartMakerServices() {
  // A second call does nothing, so the signals are connected only once.
  if (maker_) return;
  maker_ = std::make_unique<MakerServices>(lists_, makerState_);
  nxAlert_ = std::make_unique<MakerNoticeAlert>();
  connect(maker_.get(), &MakerServices::noticeArrived, nxAlert_.get(), &MakerNoticeAlert::Show);
  connect(maker_.get(), &MakerServices::engineUpdated, this, [this] {
    if (roomList_) roomList_->Engine().Reload();
  });
  // The queue starts only after the maker's start-up services report they are done.
  connect(maker_.get(), &MakerServices::startupServicesDone, this, [] { TFila::Start(); });
}

void TMainForm::RunStartupServices() {
  // Stopping makes a direct call also cancel a timeout that is still pending.
  t2_.stop();
  // Every request of the program already sends ApplicationUserAgent().
  emit startupServicesDue();
  // The queue pruning follows the maker's services; without them it runs now.
  if (maker_) maker_->RunStartupServices();
  else TFila::Start();
}

void TMainForm::Reveal() {
  if (startMaximized_) showMaximized();
  else show();
  // Registered only once the frame is up, so a failure message reaches a visible program.
  RegisterBossKey();
}

// ---- closing ----

bool TMainForm::NeedsCloseConfirmation() const {
  // Only separate video windows that still exist count: two in the list with one closed gives 1.
  const qsizetype separateVideos = std::count_if(separateVideos_.begin(), separateVideos_.end(),
                                                 [](const QPointer<TfVideo>& video) { return !video.isNull(); });
  // With the setting off, or no room and no video window open, the frame closes without asking.
  return confirmClose_ && CountChildren(ChildKind::Room) + CountChildren(ChildKind::Video) + separateVideos > 0;
}

void TMainForm::CloseWithoutAsking() {
  forceClose_ = true;
  close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The question defaults to No; any answer but Yes, Escape included, keeps the program open.
  if (!forceClose_ && NeedsCloseConfirmation() &&
      QMessageBox::question(this, QStringLiteral("Fechar o Zumbio"),
                            QStringLiteral("Tem certeza que deseja fechar o Zumbio?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
    event->ignore();
    return;
  }
  event->accept();
  // The frame is not deleted on close, so the application is ended explicitly.
  QApplication::quit();
}

void TMainForm::changeEvent(QEvent* event) {
  // The base handler runs first. The hide is queued so it happens after the minimise has been
  // handled, not inside the state-change event.
  QMainWindow::changeEvent(event);
  // Hidden without a notification area, nothing could bring the program back.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && minimizeToTray_ && tiCool_->isVisible() &&
      QSystemTrayIcon::isSystemTrayAvailable())
    QMetaObject::invokeMethod(this, [this] { HideApplication(); }, Qt::QueuedConnection);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The logo is placed on every viewport resize; the event still goes on to the viewport.
  if (watched == mdiArea_->viewport() && event->type() == QEvent::Resize) PlaceLogo();
  const bool kept = watched == connectorWindow_.data() || watched == logWindow_.data();
  // The close is refused and the window minimised, and returning true stops the sub window from
  // closing.
  if (kept && event->type() == QEvent::Close) {
    event->ignore();
    static_cast<QMdiSubWindow*>(watched)->showMinimized();
    return true;
  }
  // The log's height as it is when open: a minimised window is only its title.
  if (watched == logWindow_.data() && event->type() == QEvent::Resize && !logWindow_->isMinimized())
    logHeight_ = static_cast<QResizeEvent*>(event)->size().height();
  // Every other event takes its normal course.
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::PlaceLogo() {
  const QSize area = mdiArea_->viewport()->size();
  // Bottom-right corner with a 4-pixel margin: a 800×600 viewport puts the 128-pixel logo at (668,
  // 468).
  logo_->move(area.width() - logo_->width() - 4, area.height() - logo_->height() - 4);
}

// ---- window arrangement ----

void TMainForm::TileChildren(Qt::Orientation orientation) {
  // Nothing is arranged unless a room or a video window exists.
  if (CountChildren(ChildKind::Room) + CountChildren(ChildKind::Video) == 0) return;
  QList<QMdiSubWindow*> tiled;
  for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
    const auto* child = dynamic_cast<FrameChild*>(window->widget());
    const ChildKind kind = child ? child->Kind() : ChildKind::Other;
    // Tool windows are minimised out of the way; windows whose content is not a FrameChild count
    // as Other and are tiled.
    const bool aside = kind == ChildKind::Connector || kind == ChildKind::Radio || kind == ChildKind::Search ||
                       kind == ChildKind::Spy || window == logWindow_;
    if (aside) window->showMinimized();
    else if (window->isVisible() && !window->isMinimized()) tiled.append(window);
  }
  if (tiled.isEmpty()) return;
  const QSize area = mdiArea_->viewport()->size();
  // Edges come from integer division, so the strips leave no gap: a height of 601 split three ways
  // gives strips of 200, 200 and 201.
  const int n = static_cast<int>(tiled.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* window = tiled[i];
    // A maximised window is restored first, so the geometry set next applies to it.
    if (window->isMaximized()) window->showNormal();
    if (orientation == Qt::Horizontal) {  // one strip per window, each the full width
      const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
      window->setGeometry(0, top, area.width(), bottom - top);
    } else {
      const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
      window->setGeometry(left, 0, right - left, area.height());
    }
  }
}

void TMainForm::MinimizeAll() {
  for (QMdiSubWindow* window : mdiArea_->subWindowList()) window->showMinimized();
}

void TMainForm::DefaultLayout() {
  if (connectorWindow_) {
    connectorWindow_->showNormal();
    connectorWindow_->move(0, 0);
  }
  if (logWindow_) {
    logWindow_->showNormal();
    // The log keeps its width and gets a height of 230, right of the connector when there is one.
    logWindow_->setGeometry(connectorWindow_ ? connectorWindow_->width() : 0, 0, logWindow_->width(),
                            kDefaultLogHeight);
  }
}

void TMainForm::SetTasksOnTop(bool top) {
  tasksOnTop_ = top;
  // Removed and inserted again: index 0 is above the workspace, index 1 below it.
  centralLayout_->removeWidget(taskStrip_);
  centralLayout_->insertWidget(top ? 0 : 1, taskStrip_);
  taskStrip_->setShape(top ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
  (top ? actions_.tasksTop : actions_.tasksBottom)->setChecked(true);
}

// ---- boss key ----

bool TMainForm::RegisterBossKey() {
  // When the key is off or already registered, nothing new is made and the result is whether a
  // registered key exists.
  if (!useBossKey_ || (bossKey_ && bossKey_->Registered())) return bossKey_ && bossKey_->Registered();
  static const QString kFailures[] = {QStringLiteral("erro ao programar Ctrl+Alt+Espaço"),
                                      QStringLiteral("erro ao programar Ctrl+Alt+F11"),
                                      QStringLiteral("erro ao programar Ctrl+Alt+/")};
  // The choice also indexes the three failure texts, so only 0..2 gets past this point.
  if (bossKeyChoice_ < 0 || bossKeyChoice_ > 2) {
    LogLine(kBossTag, QStringLiteral("atalho incorreto. verifique as configurações."));
    return false;
  }
  // A new hot key replaces one that failed before, and it is connected before it is registered.
  bossKey_ = GlobalHotKey::Create();
  connect(bossKey_.get(), &GlobalHotKey::pressed, this, &TMainForm::ToggleBoss);
  if (bossKey_->Register(static_cast<HotKey>(bossKeyChoice_))) return true;
  LogLine(kBossTag, kFailures[bossKeyChoice_]);
  return false;
}

void TMainForm::ToggleBoss() {
  if (!bossHidden_) {
    bossHidden_ = true;
    hiddenByBoss_.clear();
    // The visible top-level windows are collected first; on the second press only those are shown
    // again, and QPointer skips any destroyed in between.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) hiddenByBoss_.append(window);
    for (const QPointer<QWidget>& window : hiddenByBoss_) window->hide();
    tiCool_->setIcon(TrayIcon(TrayPicture::Normal));
    if (player_) player_->Pause();
    // The radio is closed, not hidden, so it is not brought back with the others.
    if (radioWindow_) radioWindow_->close();
    if (bossAway_)
      for (RoomChild* room : Rooms()) room->SetBossAway(true);
    return;
  }
  for (const QPointer<QWidget>& window : hiddenByBoss_)
    if (window) window->show();
  hiddenByBoss_.clear();
  tiCool_->setIcon(TrayIcon(TrayPicture::Attention));
  bossHidden_ = false;
  if (bossAway_)
    for (RoomChild* room : Rooms()) room->SetBossAway(false);
}

// ---- idle detection ----

void TMainForm::SetIdleSource(std::unique_ptr<IdleSource> source) { idleSource_ = std::move(source); }

void TMainForm::IdleTick() {
  // Made on the first tick, unless SetIdleSource supplied a source earlier.
  if (!idleSource_) idleSource_ = CreateIdleSource();
  // Only the changes into and out of idle touch the rooms and the tray icon; a tick with no change
  // does nothing.
  switch (idleAway_.Tick(idleSource_->IdleSeconds())) {
    case IdleAway::Change::Enter:
      for (RoomChild* room : Rooms()) room->SetIdleAway(true);
      tiCool_->setIcon(TrayIcon(TrayPicture::Away));
      break;
    case IdleAway::Change::Leave:
      for (RoomChild* room : Rooms()) room->SetIdleAway(false);
      tiCool_->setIcon(TrayIcon(TrayPicture::Normal));
      break;
    case IdleAway::Change::None:
      break;
  }
}

// ---- showing and hiding the application ----

void TMainForm::ShowApplication() {
  // A minimised frame is restored; raise and activateWindow then bring it to the front with focus.
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
}

void TMainForm::HideApplication() { hide(); }

void TMainForm::HideToTray() {
  // Without a notification area there is nothing to bring the program back from, so it stays
  // visible and a log line says why.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    LogLine(kTrayTag, QStringLiteral("a área de trabalho não tem área de notificação: o zumbio continua visível."));
    return;
  }
  // The icon is shown before hiding, so there is a way back.
  tiCool_->show();
  HideApplication();
}

}  // namespace zumbio
