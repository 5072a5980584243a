#pragma once
// The connector: the window in which the user prepares an identity (nick,
// avatar, colours, entry phrase, UOL+) and a target (service and NodeID)
// and enters rooms. Its middle pages are the room list's place (page 0), the
// security check (page 1) and the subscriber page (page 2); its foot is the
// panel where the system log docks.
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "entry/RoomEntry.h"
#include "entry/SubscriberLogin.h"
#include "uisupport/FrameServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QPushButton;

namespace zumbio {

class SecurityCheckPage;
class TXMLConfig;

class TfConector : public QWidget, public FrameChild, public EntryWindow, public RoomEntering {
  Q_OBJECT
 public:
  static constexpr int kDesignedWidth = 420;
  static constexpr int kCodePageHeight = 440;
  enum MiddlePage { RoomListPage = 0, CodePage = 1, SubscriberPage = 2 };

  explicit TfConector(FrameServices& frame, QWidget* parent = nullptr);
  ~TfConector() override;  // writes the settings
  ChildKind Kind() const override { return ChildKind::Connector; }

  // The foot panel where the system log docks.
  QWidget* LogPanel() const { return pLog; }
  void HideLogPanel();
  // The room list's place on page 0 (an empty widget with a layout).
  QWidget* RoomListPlace() const { return tsSalas; }

  // Entering: the enter button ("Entrar na sala atual") and everything that
  // acts like it.
  void EnterRoom();
  // Sets the service and NodeID (room list, favourites, command line, spy), then enters.
  void EnterRoom(ServerKind kind, const QString& nodeId) override;
  // Sets the service and NodeID, then fetches the entry page at once (the search).
  void FetchEntryPage(ServerKind kind, const QString& nodeId) override;
  void EnterRoomAs(ServerKind kind, const QString& nodeId, const QString& nick) override;
  // The spy buttons: a spy window for the service and NodeID shown (the
  // classic chat is spied as UOL).
  void SpyRoom();
  // The subscriber page (favourites and history for UOL-account subscribers).
  void ShowSubscriberPage();
  // The subscriber dialog; withStop: the caption with the final full stop
  // (main frame, "Sou Assinante UOL", "clique aqui").
  void OpenSubscriberDialog(bool withStop);
  // "Cancelar conexão": to the frame's top-left corner.
  void MoveToCorner() override;

  // The "Histórico" settings again (the preferences were confirmed): a
  // history switched off empties its box, the nick box showing "Anônimo".
  void ApplyHistorySettings();

  void SetNick(const QString& nick);
  // "Gerenciar nicks", "Gerenciar frases": the box's list in the list editor.
  void EditNicks();
  void EditPhrases();
  void ApplyAvatar(int avatar);  // -1: none
  int AvatarIndex() const { return avatarIndex_; }
  void SetService(ServerKind kind) override;
  ServerKind Service() const;
  void ShowMiddlePage(MiddlePage page);
  MiddlePage CurrentMiddlePage() const;
  bool HeightPending() const { return heightTimer_.isActive(); }  // the page's height not yet applied
  int SavedHeight() const { return savedHeight_; }

  // Parts, for the windows that work with the connector and for tests.
  RoomEntry& Entry() { return *entry_; }
  SubscriberLogin& Login() { return *login_; }
  SecurityCheckPage* CodeCheck() const { return codePage_; }
  QComboBox* NickBox() const { return cbNick; }
  QComboBox* PhraseBox() const { return cbFrase; }
  QComboBox* ServiceBox() const { return cbServidor; }
  QSpinBox* NodeIdBox() const { return seNodeID; }
  QCheckBox* UolPlusBox() const { return fcbUOLK; }
  QCheckBox* AutoRetryBox() const { return fcbAutoRetry; }
  QLabel* NickCounter() const { return lbContador; }
  QLabel* PhraseCounter() const { return lbContadorFrase; }
  QLabel* UolPlusPicture() const { return imUOLK; }
  QMenu* AvatarMenu() const { return pmAvatar; }
  QMenu* NickMenu() const { return pmNick; }
  QMenu* UolColourMenu() const { return pmCorUOL; }
  QMenu* BolColourMenu() const { return pmCorBOL; }
  QToolButton* EnterButton() const { return fbEntrar; }
  int UolColour() const { return uolColour_; }
  int BolColour() const { return bolColour_; }
  QColor NickColour() const;
  const QList<QAction*>& AvatarActions() const { return avatarActions_; }

  // EntryWindow
  ConnectorInputs Inputs() const override;
  void OpenSubscriberDialog() override { OpenSubscriberDialog(false); }
  int OpenRooms() const override;
  void UpdateHistories() override;
  void ShowCodePage(const QString& imageUrl) override;
  void OpenRoom(const RoomOpening& opening) override;
  void EntryEnded() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTop();
  void BuildMiddle();
  void BuildMenus();
  void BuildAvatarMenu();
  void BuildColourMenu(QMenu* menu, ServerKind table, QToolButton* button);
  void PrepareNickMenu();
  void ChooseColour(ServerKind table, int index);
  void ReadSettings();
  void ReadHistorySettings(const TXMLConfig& cfg);
  void WriteSettings();
  void LoadSubscriberLogin();
  void RefreshCounters();
  void AdjustHeight();
  void PressEnter();
  QWidget* SubWindow() const;

  FrameServices& frame_;
  std::unique_ptr<SubscriberLogin> login_;
  std::unique_ptr<RoomEntry> entry_;

  // Top.
  QStackedWidget* pcTopo;
  QComboBox* cbNick;
  QLabel* lbContador;
  QToolButton* fbNickMais;
  QToolButton* fbCorUOL;
  QToolButton* fbCorBOL;
  QComboBox* cbFrase;
  QLabel* lbContadorFrase;
  QToolButton* fbFraseMais;
  QLabel* imAvatar;
  QCheckBox* fcbUOLK;
  QLabel* imUOLK;
  QComboBox* cbServidor;
  QSpinBox* seNodeID;
  QToolButton* fbEspiar;
  QToolButton* fbEntrar;
  QToolButton* fbCancelar;
  QCheckBox* fcbAutoRetry;
  // Middle and foot.
  QStackedWidget* pcMeio;
  QWidget* tsSalas;
  SecurityCheckPage* codePage_;
  QSplitter* splitter_;
  QWidget* pLog;
  // Menus.
  QMenu* pmAvatar;
  QMenu* pmNick;
  QMenu* pmCorUOL;
  QMenu* pmCorBOL;
  QAction *mi_Hacker, *mi_Neto, *mi_Matrix, *mi_Zorimba;
  QList<QAction*> avatarActions_;

  int avatarIndex_ = -1;
  int uolColour_ = 0;
  int bolColour_ = 0;
  bool nickHistoryOn_ = true;
  bool phraseHistoryOn_ = true;
  int nickHistoryCount_ = 10;
  int phraseHistoryCount_ = 10;
  int savedHeight_ = 500;
  int windowHeight_ = 500;  // the child window's, kept as it changes (it is gone when settings are written)
  QTimer heightTimer_;
};

}  // namespace zumbio
