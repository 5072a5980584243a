#pragma once
// The window of one open chat room, a child window of the main frame: the
// shortcut bar on the left, the body in the centre, the user list on the
// right and the control panel at the foot. It owns the visit (RoomSession:
// the stream, the state, the dispatch) and answers the session's steps that
// belong to a window. The per-room settings are read once, at creation.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "room/OutgoingMessage.h"
#include "room/RenderEntry.h"
#include "room/RoomSession.h"
#include "room/TargetTabs.h"
#include "uisupport/FrameServices.h"

class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;

namespace zumbio {

class BodyView;
class ComposerPanel;
class RoomAlerts;
class RoomAway;
class TfCenter2People;
struct BodyCallRequest;

class TfCenter2 : public QWidget, public RoomChild, public RoomHost {
  Q_OBJECT
 public:
  static constexpr int kRoomLimit = 15;
  static constexpr int kEmoticonsPerColumn = 18;
  // How long a closing window waits for the body's HTML for its log.
  static constexpr int kLogReadBoundMs = 5000;

  TfCenter2(FrameServices& frame, ServerKind kind, QWidget* parent = nullptr);
  ~TfCenter2() override;

  // The connector's hand-over: values, caption, nick label, then the stream.
  void Open(const RoomOpening& opening);

  // RoomChild
  void SetIdleAway(bool away) override;
  void SetBossAway(bool away) override;
  void RefreshUserList() override;
  void EditIgnoreList() override;  // TfCenter2People.cpp

  // RoomHost: the window's part of the visit.
  void ShowNotice(const QString& html) override;
  void WriteBody(const QString& html, bool autoScroll) override;
  void CloseRoom() override;
  QString Caption() const override { return windowTitle(); }
  void ShowInvitation(const RoomEvent& event) override;
  void MarkEntryExitAlerts(RoomEvent& event) override;  // TfCenter2Away.cpp
  void AwayAutoReply(const RoomEvent& event) override;
  void RenderEntry(RoomEvent& event) override;
  void Alerts(const RoomEvent& event) override;
  void JoinedRoom() override;
  void HistoryRecorded() override { frame_.HistoryChanged(); }
  SendStyle CurrentSendStyle() const override;
  void RefreshUserList(const QString& participants) override;
  // The filters' steps (TfCenter2People.cpp).
  SenderFilter FilterSender(const RoomEvent& event) override;
  bool CheckSpam(const RoomEvent& event) override;
  void CheckFlood(const RoomEvent& event) override;
  void RestartFloodWindow() override;

  // Wraps an entry in its box, writes it and counts it.
  void AppendEntry(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe);
  void ClearBody();
  void SelectTarget(const QString& nick);
  void SetComposerText(const QString& text);
  void ShowMidiButtons(bool show);
  // "Sair": confirmation, farewell, close.
  void Leave();
  // Sending from the composer ("Enviar" or Enter).
  void SendFromComposer();
  // F9: all three side areas shown, or all hidden.
  void TogglePanels();

  RoomSession& Session() { return *session_; }
  RoomAway& AwayControl() { return *away_; }
  RoomAlerts& AlertControl() { return *alerts_; }
  // The user list, the filters and the people commands.
  TfCenter2People& People() { return *people_; }
  const TargetTabs& Targets() const { return targets_; }
  const RoomSettings& Settings() const { return session_->Settings(); }
  const RenderOptions& Options() const { return options_; }
  int BodyEntryCount() const { return bodyEntryCount_; }
  QString BodyHead() const { return bodyHead_; }
  // Where the session's farewell, entry and messages go; tests and later work read it.
  QMenu* EmoticonMenu() const { return emoticonMenu_; }
  QMenu* BodyMenu() const { return pmBody_; }
  QMenu* MoreMenu() const { return pmMais_; }
  // The confirmation of "Sair"; a test may answer it.
  std::function<bool(const QString& text)> ConfirmLeave;

  // Controls by name.
  QWidget* pAtalhos;
  QToolButton *fsbRolagem, *fsbMid, *fsbImg, *fsbListaICQ, *fsbAway;
  QToolButton *fsbPlayer, *fsbRadio, *fsbAvisos, *fsbMais, *fsbAmigos, *fsbIgnorados, *fsbNegra, *fsbAntiSpam,
      *fsbTwitter;
  QToolButton *fbHideBar, *fbShowBar, *fbHideList, *fbShowList, *fbHidePanel, *fbShowPanel;
  BodyView* wbBody;
  QWidget* pUsers;
  QLabel* lPessoas;
  QTreeWidget* lvUsers;
  ComposerPanel* pControle;
  QTimer tAviso, tiFocus, tAutoIgnore, tAway;

 signals:
  void BodyCalled(const zumbio::BodyCallRequest& request);  // every accepted body callback

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildShortcutBar();
  void BuildUserList();
  void BuildMenus();
  void BuildEmoticonMenu();
  void WireBody();
  void OnBodyCall(const BodyCallRequest& request);
  void OnKey(int key);
  void ShowBodyMenu(const QPoint& globalPos);
  void PrepareBodyMenu(const QString& selection);
  void OpenAddress(const QUrl& address);
  void SizeHint();
  void QuoteLine(const QString& quoted);
  void SaveLogThen(std::function<void()> next);
  bool LogWanted() const;
  void OpenMicroblog();
  void RunSlashCommand(SlashCommand command);
  void MirrorTargetTabs();
  TargetTabs::Room TabRoom() const;

  friend class TfCenter2People;

  FrameServices& frame_;
  ServerKind kind_;
  RoomSession* session_;
  TfCenter2People* people_ = nullptr;
  QString bodyHead_;
  TargetTabs targets_;
  RenderOptions options_;  // the body menu's marks and the shortcut toggles, as the assembly reads them
  int bodyEntryCount_ = 0;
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
  RoomAway* away_ = nullptr;
  RoomAlerts* alerts_ = nullptr;
};

}  // namespace zumbio
