#pragma once
// The main frame: the program's window in chat mode and the parent of every
// child window. It owns the menus, the tool bar, the task strip, the status
// bar, the tray icon, the boss key, the idle detection and the program-wide
// lists, reads its settings when created and writes them when destroyed.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "datafiles/ProgramLists.h"
#include "entry/TfConector.h"
#include "entry/TfSalas.h"
#include "frame/FrameRules.h"
#include "frame/NowPlayingRelay.h"
#include "frame/UnreadMarks.h"
#include "media/TfTube.h"
#include "media/TfTwitter.h"
#include "media/TfVideo.h"
#include "frame/TfLog.h"
#include "media/PlayerHost.h"
#include "media/PlayerRules.h"
#include "maker/MakerServiceState.h"
#include "uisupport/FrameServices.h"
#include "uisupport/ProgramIcons.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QSystemTrayIcon;
class QToolBar;
class QVBoxLayout;

namespace zumbio {

class FavouritesMenus;
class TXMLConfig;
class GlobalHotKey;
class IdleSource;
class MakerNoticeAlert;
class MakerServices;
class NowPlayingChannel;
class TfPlayer;
class TaskStrip;
struct SetupLogins;

// The frame's menu entries by role; the tool bar and the tray menu trigger these.
struct MainActions {
  QAction *conector, *log, *logSeparator, *sair;
  QAction *toolBar, *statusBar, *tasksTop, *tasksBottom;
  QAction *manageFavourites, *manageHistory, *openLogFolder;
  QAction *search, *antiSpam, *friends, *black, *login, *radio, *player, *converter, *preferences;
  QAction* ignoreList;  // the active room's ignore list; shown only while a room window is active
  QAction* midiQueue;   // the active room's MIDI queue panel; likewise
  QAction *tileHorizontal, *tileVertical, *minimizeAll, *defaultLayout;
  QAction *site, *forum, *microblog, *help, *faq, *license, *rulesUol, *rulesBol, *uolPlus, *about;
  QAction* video;  // F7
};

class TMainForm : public QMainWindow, public FrameServices, public PlayerHost {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // FrameServices
  ProgramLists& Lists() override { return lists_; }
  void ListsEdited() override;
  QMdiSubWindow* AddChild(QWidget* content) override;
  void MarkNextChildServer(int server) override;
  QList<RoomChild*> Rooms() const override;
  int CountChildren(ChildKind kind) const override;
  void MessageArrived(QWidget* content, bool forUser) override;
  void OfferFavourite(const FavouriteCandidate& room) override;
  void HistoryChanged() override;
  TfConector* Connector() const override { return connector_; }
  PlayerState Player() const override;  // TMainFormPlayer.cpp
  void RunPlayer(PlayerCommand command) override;
  void AddRoomMusic(const QString& room, const QString& sender, const QString& link,
                    const QString& recipient) override;
  void SetOtherPlayerPoll(bool on) override;
  QString NowPlayingTitle(NowPlayingSource source) const override { return relay_.LastText(source); }
  bool Offers(FrameCommand command) const override;  // TMainFormMenus.cpp
  void Run(FrameCommand command) override;

  // The maker's-server services of the run: the spam-list update starts its
  // timer now (the program calls this right after making the frame); the
  // announcement and the engine update wait for t2.
  void StartMakerServices();
  MakerServices* Maker() const { return maker_.get(); }
  MakerNoticeAlert* Notices() const { return nxAlert_.get(); }

  // Start-up steps.
  void PrepareUserAgent();   // builds the application user-agent text
  void StartStartupTimer();  // t2: the maker's services 3 s later
  TfConector* CreateConnector();
  TfSalas* CreateRoomList();  // docked in the connector's room-list page
  void FillRoomMenus();       // the room list's "UOL" and "BOL" theme menus
  TfLog* CreateLog(bool docked);
  void BringConnectorToFront();
  void Reveal();  // the last start-up step: the frame appears

  // Child windows that exist once.
  QMdiSubWindow* ConnectorWindow() const { return connectorWindow_; }
  TfSalas* RoomList() const { return roomList_; }
  FavouritesMenus& RoomEntryMenus() const { return *roomEntries_; }
  TfLog* Log() const { return log_; }
  QMdiSubWindow* LogWindow() const { return logWindow_; }

  QMdiArea* Workspace() const { return mdiArea_; }
  TaskStrip* Tasks() const { return taskStrip_; }
  const MainActions& Actions() const { return actions_; }
  QMenu* WindowMenu() const { return windowMenu_; }
  QMenu* TrayMenu() const { return pmSystray_; }
  QToolBar* ToolBar() const { return tbPrincipal_; }
  const MakerServiceState& MakerState() const { return makerState_; }
  // "Gerenciar Favoritos" (prefilled with the favourite candidate) and
  // "Gerenciar Histórico": the managers; after an edit the menu is rebuilt.
  void ManageFavourites();
  void ManageHistory();
  // "Procurar pessoas/salas" (F3): the search window, created when none is open.
  QMdiSubWindow* OpenSearch();
  QMdiSubWindow* SearchWindow() const { return searchWindow_; }
  // "Rádio UOL": the radio brought to the front, or created as a child window.
  QMdiSubWindow* OpenRadio();
  QMdiSubWindow* RadioWindow() const { return radioWindow_; }
  int HistoryLimit() const { return historyLimit_; }
  // "Conversor": the converter window to the front, made when there is none;
  // a text given goes into its input.
  QMdiSubWindow* OpenConverter(const QString& text) override;
  QMdiSubWindow* ConverterWindow() const { return converterWindow_; }
  // "Preferências": the preferences dialog, modal; on "OK" what takes effect
  // at once reaches the frame and the connector.
  void OpenPreferences();
  // The microblog account as the settings and the keyring hold it.
  const QString& MicroblogUser() const { return microblogUser_; }
  const QString& MicroblogPassword() const { return microblogPassword_; }
  const QString& MicroblogText() const { return microblogText_; }

  // Close: asks first when that setting is on and a room or video window is open.
  bool NeedsCloseConfirmation() const;
  // Closes without asking (end of session, termination signal).
  void CloseWithoutAsking();

  // Boss key.
  bool RegisterBossKey();
  void ToggleBoss();
  bool BossHidden() const override { return bossHidden_; }

  // Idle detection: one tick of the one-second timer.
  void SetIdleSource(std::unique_ptr<IdleSource> source);
  void IdleTick();
  const IdleAway& Idle() const { return idleAway_; }

  // The video player, video windows and microblog window (TMainFormVideo.cpp).
  void PlayVideo(const QString& link) override;
  void OpenVideoWindow(const VideoWindowRequest& request) override;
  void OpenMicroblog(const QUrl& address) override;
  // The video player: brought to the front, or made.
  TfTube* OpenVideoPlayer();
  TfTube* VideoPlayer() const { return tube_; }
  // A new video window: a child window, or a window of its own when separate.
  TfVideo* NewVideoWindow(bool separate);
  TfVideo* LastVideoWindow() const { return lastVideo_; }
  // F7: the last video window opened, when there is one; else the video player.
  void BringVideoToFront();
  // The media player (TMainFormPlayer.cpp): "Player" brings it to the front
  // or creates it; null while it does not exist.
  TfPlayer* OpenPlayer(PlayerSource source = PlayerSource::Local);
  TfPlayer* MediaPlayer() const;
  // PlayerHost
  bool PutInActiveComposer(const QString& text) override;
  void BringToFront() override;
  void PlayerShown(bool exists) override;
  void PlayerPlaying(bool playing) override;
  void RelayPlayerSong(const QString& artist, const QString& title, const QString& duration) override;

  // The now-playing relay: the plug-in's socket, the other player's poll
  // (every 5 s, only when such a player existed at the frame's creation,
  // switched by the rooms' "Winamp" item).
  NowPlayingChannel* NowPlaying() const { return nowPlaying_; }
  void PluginMessage(const QString& text);
  void WinampTick();
  bool WinampPolling() const { return tWinamp_.isActive(); }

  void TileChildren(Qt::Orientation orientation);
  void MinimizeAll();
  void DefaultLayout();
  void SetTasksOnTop(bool top);

 signals:
  // t2 fired: the maker's services start here, and the queue pruning after them.
  void startupServicesDue();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildTray();
  void WireActions();
  void Wire(QAction* action, std::function<void()> handler);
  void ReadSettings();
  void WriteSettings();
  void WriteBarSettings(TXMLConfig& cfg) const;
  // The preferences confirmed: tool bar, status bar, close confirmation, idle
  // detection, the connector's histories and the accounts.
  void ApplyPreferences(const SetupLogins& logins);
  void FillWindowMenu();
  void ShowApplication();
  void HideApplication();
  // "/sys": the tray icon shown and the program hidden, when the desktop has
  // a notification area to bring it back from.
  void HideToTray();
  QAction* ActionOf(FrameCommand command) const;  // null for HideToTray
  // The connector and the log live as long as the frame: closing their
  // windows only minimises them.
  void KeepOnClose(QMdiSubWindow* window);
  void PlaceLogo();
  void RunStartupServices();
  void StartNowPlaying();
  void BuildTrayPlayerItems();
  void AnnounceNowPlaying(NowPlayingSource source, const QString& text);

  ProgramLists lists_;
  MainActions actions_{};
  MakerServiceState makerState_;
  QMdiArea* mdiArea_;
  TaskStrip* taskStrip_;
  UnreadMarks* unread_;
  QVBoxLayout* centralLayout_;
  QLabel* logo_;
  QToolBar* tbPrincipal_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QMenu* favouritesMenu_ = nullptr;
  QMenu* historyMenu_ = nullptr;
  FavouritesMenus* roomEntries_ = nullptr;
  QMenu* pmSystray_ = nullptr;
  QSystemTrayIcon* tiCool_ = nullptr;
  QPointer<QMdiSubWindow> connectorWindow_;
  QPointer<TfConector> connector_;
  QPointer<TfSalas> roomList_;
  QPointer<TfLog> log_;
  QPointer<QMdiSubWindow> logWindow_;
  int logHeight_ = 0;  // the log window's height when last open, for "Log"/"Altura"
  QPointer<QMdiSubWindow> searchWindow_;
  QPointer<QMdiSubWindow> converterWindow_;
  QPointer<QMdiSubWindow> radioWindow_;
  QTimer t2_, tIdle_;

  bool confirmClose_ = false;
  bool forceClose_ = false;
  bool startMaximized_ = false;
  bool minimizeToTray_ = false;
  bool tasksOnTop_ = false;
  bool useBossKey_ = false;
  int bossKeyChoice_ = 0;
  bool bossAway_ = false;
  bool bossHidden_ = false;
  QList<QPointer<QWidget>> hiddenByBoss_;
  std::unique_ptr<GlobalHotKey> bossKey_;
  IdleAway idleAway_;
  std::unique_ptr<IdleSource> idleSource_;
  int historyLimit_ = 10;
  QString microblogUser_, microblogPassword_, microblogText_;

  QPointer<TfPlayer> player_;
  bool playerOpen_ = false;  // cleared as the player closes, before it is gone
  bool playerPlaying_ = false;
  NowPlayingRelay relay_;
  NowPlayingChannel* nowPlaying_ = nullptr;
  QTimer tWinamp_;
  QList<QAction*> trayPlayerItems_;
  QAction* trayPlayPause_ = nullptr;
  QIcon playIcon_, pauseIcon_;
  QPointer<TfTube> tube_;
  QPointer<TfVideo> lastVideo_;                 // for F7
  QList<QPointer<TfVideo>> separateVideos_;      // windows of their own, freed with the frame
  // After the lists and the state they use, so they go first.
  std::unique_ptr<MakerServices> maker_;
  std::unique_ptr<MakerNoticeAlert> nxAlert_;
};

}  // namespace zumbio
