#pragma once
// The window of one open chat room, a child window of the main frame: the
// shortcut bar on the left, the body in the centre, the user list on the
// right and the control panel at the foot. The visit itself (RoomVisit: the
// stream, the people, away mode, the alert decisions, the dispatch) is core
// logic; the window shows what it asks (RoomView) and hands it the user's
// commands. The per-room settings are read once, at creation.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "room/NickMenu.h"
#include "room/OutgoingMessage.h"
#include "room/RoomVisit.h"
#include "uisupport/FrameServices.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;

namespace zumbio {

class BodyFindBar;
class BodyView;
class ComposerPanel;
class QueuePanel;
class RoomAlerts;
class UserListView;
struct BodyCallRequest;

class TfCenter2 : public QWidget, public RoomChild, public RoomView {
  Q_OBJECT
 public:
  static constexpr int kRoomLimit = 15;
  static constexpr int kWebcamServers = 50;  // the webcam action's hosts "i0" to "i49"
  static constexpr int kEmoticonsPerColumn = 18;
  // How long a closing window waits for its body page (the entries the user deleted) before writing its log.
  static constexpr int kLogReadBoundMs = 5000;

  TfCenter2(FrameServices& frame, ServerKind kind, QWidget* parent = nullptr);
  ~TfCenter2() override;

  // The connector's hand-over: values, caption, nick label, then the stream.
  void Open(const RoomOpening& opening);

  // RoomChild
  void SetIdleAway(bool away) override { visit_->SetIdleAway(away); }
  void SetBossAway(bool away) override { visit_->SetBossAway(away); }
  void RefreshUserList() override;
  void EditIgnoreList() override;  // TfCenter2People.cpp
  void ShowMidiButtons(bool show) override;
  void SetComposerText(const QString& text) override;
  void ShowPlayerPlaying(bool playing) override;
  void AnnounceNowPlaying(NowPlayingSource source, const QString& title) override;  // TfCenter2Body.cpp
  void ShowMidiQueue() override { ShowQueuePanel(false); }

  // RoomView: what the visit shows.
  void WriteBody(const QString& html, bool autoScroll) override;
  void AppendEntry(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe) override;
  void ShowNotice(const QString& html) override;
  void UserListChanged() override;  // TfCenter2People.cpp
  void SelectEntry(const QString& nick) override;
  void TargetsChanged() override;
  void Alert(const StepAlerts& alerts) override;  // TfCenter2Away.cpp
  AlertContext AlertPlace() const override;
  void MessageReceived(bool forUser) override;
  void SetAwayControls(bool away, bool manual) override;
  std::optional<QString> AskIgnoreReason(const QString& preset) override;  // TfCenter2People.cpp
  void Refuse(const QString& text) override;
  void ProgramListsChanged() override { frame_.ListsEdited(); }
  void HistoryRecorded() override { frame_.HistoryChanged(); }
  SendStyle CurrentSendStyle() const override;
  void Close() override;
  void HandMidiToPlayer(const QString& link, const QString& sender, const QString& recipient) override;
  void RestoreMidiQueue(const QStringList& lines) override;  // TfCenter2Queue.cpp

  // The MIDI queue (TfCenter2Queue.cpp). F6 from the window's own keys
  // (fromKeyPreview), F6 in the body and the menus show its panel, placed the
  // first time; "/lst" is the panel's "Enviar" (nothing while it is locked);
  // the nick menus add to it.
  void ShowQueuePanel(bool fromKeyPreview);
  void SendMidiQueue();
  void AddToMidiQueue(const QString& nick);

  // A participant text, as the stream hands it on.
  void RefreshUserList(const QString& participants);
  void ClearBody();
  void SelectTarget(const QString& nick) { visit_->SelectTarget(nick); }
  // "Sair": confirmation, farewell, close.
  void Leave();
  // Sending from the composer ("Enviar" or Enter).
  void SendFromComposer();
  // F9: all three side areas shown, or all hidden.
  void TogglePanels();

  // The people side (TfCenter2People.cpp): a nick clicked in the body is
  // selected and made the target (the user's own nick when no entry can be
  // selected); the body's menu for a nick still present.
  void NickClicked(const QString& nick);
  void ShowBodyNickMenu(const QString& nick, const QPoint& at);

  // Away (TfCenter2Away.cpp): the shortcut "Ausente", "Ausente (Away)" and
  // "/awa" switch it; "Mensagem de ausente..." picks the answer.
  void ToggleAway();
  void ChooseAwayAnswer();

  RoomVisit& Visit() { return *visit_; }
  RoomSession& Session() { return visit_->Session(); }
  const RoomSettings& Settings() const { return visit_->Settings(); }
  const TargetTabs& Targets() const { return visit_->Targets(); }
  const RenderOptions& Options() const { return visit_->Options(); }
  RoomAlerts& AlertControl() { return *alerts_; }
  UserListView& UserView() { return *userView_; }
  NickMenu* ListMenu() const { return pmUsuarios_; }
  NickMenu* BodyNickMenu() const { return pmNick_; }
  int BodyEntryCount() const { return bodyEntryCount_; }
  QString BodyHead() const { return bodyHead_; }
  // Whether the user can see the room: its window and the frame shown, not
  // minimised, and no window in front covering it wholly. A room nobody sees
  // lets its body rest (BodyView::SetShown).
  bool SeenByUser() const;
  QMenu* EmoticonMenu() const { return emoticonMenu_; }
  QMenu* BodyMenu() const { return pmBody_; }
  QMenu* MoreMenu() const { return pmMais_; }
  // The boxes; a test may answer them.
  std::function<bool(const QString& text)> ConfirmLeave;
  std::function<std::optional<QString>(const QString& preset)> AskReason;
  std::function<void(const QString& text)> ShowMessage;

  // Controls by name.
  QWidget* pAtalhos;
  QToolButton *fsbRolagem, *fsbMid, *fsbImg, *fsbListaICQ, *fsbAway;
  QToolButton *fsbPlayer, *fsbRadio, *fsbAvisos, *fsbMais, *fsbAmigos, *fsbIgnorados, *fsbNegra, *fsbAntiSpam,
      *fsbTwitter;
  QToolButton *fbHideBar, *fbShowBar, *fbHideList, *fbShowList, *fbHidePanel, *fbShowPanel;
  BodyView* wbBody;
  BodyFindBar* pProcurar;  // Ctrl+F: the find bar over the body
  QWidget* pUsers;
  QLabel* lPessoas;
  QTreeWidget* lvUsers;
  ComposerPanel* pControle;
  QueuePanel* fpFila = nullptr;
  bool QueuePlaced = false;
  QAction* miAway;      // "Ausente (Away)" of "Mais..."
  QAction* miMensagem;  // "Mensagem de ausente..."
  // "Exibir (na sala)" -> "   O que estou ouvindo": which sources the room announces.
  QAction *mniWinamp, *mniZmbPlayer, *miWMP;
  // The "Conversor" submenu of "Mais...": this room's outgoing converters,
  // unchecked when the room opens.
  QAction *miHacker, *miNeto, *miMatrix, *miUpsideDown, *miReverse;
  QTimer tAviso, tiFocus;

 signals:
  void BodyCalled(const zumbio::BodyCallRequest& request);  // every accepted body callback

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildShortcutBar();
  void BuildUserList();
  void BuildMenus();
  void BuildEmoticonMenu();
  void BuildAwayItems();
  void BuildConverterItems();
  void BuildQueuePanel();
  void PullQueueBack(int bottomAllowance);
  void SaveMidiQueue();
  void WirePeople();
  void WireBody();
  void OnBodyCall(const BodyCallRequest& request);
  // F5, F6 and F9, from the window's own keys or caught in the body.
  void OnKey(int key, bool fromKeyPreview);
  void ShowBodyMenu(const QPoint& globalPos);
  void PrepareBodyMenu(const QString& selection);
  void OpenAddress(const QUrl& address);
  void SizeHint();
  void QuoteLine(const QString& quoted);
  void SaveLogThen(std::function<void()> next);
  void WatchSeen();
  bool LogWanted() const;
  void OpenMicroblog();
  // The "reservadamente" link: a private room with a nick still present.
  void InviteToPrivateRoom(const QString& nick);
  void RunSlashCommand(SlashCommand command);
  void FillIgnoreMenu(QMenu* ignore);
  void OnListClicked();
  void OnListMenu(const QPoint& pos);
  void OnNickCommand(NickMenu::Command command, const QString& nick);
  NickMenu::State StateOf(const QString& nick) const;

  FrameServices& frame_;
  ServerKind kind_;
  RoomVisit* visit_;
  QString bodyHead_;
  int bodyEntryCount_ = 0;
  bool markUnread_ = false;  // the frame counts this room's unread messages
  bool closeReady_ = false;  // the log is written; the next close goes through
  bool logDone_ = false;
  QString bodySelection_;
  QMenu* emoticonMenu_ = nullptr;
  QMenu* pmBody_ = nullptr;
  QMenu* pmMais_ = nullptr;
  QAction *miCopiar_ = nullptr, *miBuscar_ = nullptr;
  QAction *miAvatares_ = nullptr, *miEmoticons_ = nullptr, *miPerfil_ = nullptr, *miCores_ = nullptr,
          *miFormatos_ = nullptr, *miSugerirLimpar_ = nullptr;
  QPointer<BodyView> ew1_;  // the hidden view, made when first needed
  QTimer tSeen_;            // whether the room is seen, checked once after a burst of changes
  QPointer<QWidget> seenTop_, seenSub_;
  UserListView* userView_ = nullptr;
  NickMenu* pmUsuarios_ = nullptr;
  NickMenu* pmNick_ = nullptr;
  RoomAlerts* alerts_ = nullptr;
};

}  // namespace zumbio
