/*
 * Builds and runs the window of one chat room. The constructor creates the RoomVisit with settings
 * read once, then lays out the shortcut bar, the body with its find bar, the user list and the
 * composer panel. It then pushes the settings into the widgets and the visit's render options, and
 * calls the Build and Wire helpers. User actions from the composer and tab bar go to the visit,
 * and TargetsChanged copies the visit's TargetTabs model back into the tab bar. Closing goes
 * through closeEvent, which may hold the close until the log is saved or kLogReadBoundMs passes.
 * The destructor covers a close that had no close event.
 */
#include "room/TfCenter2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QTabBar>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "body/BodyFindBar.h"
#include "body/BodyView.h"
#include "room/BodyHead.h"
#include "room/ComposerPanel.h"
#include "room/ConversationLog.h"
#include "room/RenderPieces.h"
#include "room/RoomAlerts.h"
#include "room/RoomPictures.h"
#include "room/UserListView.h"
#include "text/Utilities.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

// Ten minutes, 600000 ms: the repeating interval at which tAviso calls SizeHint.
constexpr int kSizeHintMs = 10 * 60 * 1000;
constexpr int kFocusDelayMs = 200;

// Flat, auto-raised buttons used for the hide and show arrows.
QToolButton* SmallButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

TfCenter2::TfCenter2(FrameServices& frame, ServerKind kind, QWidget* parent)
    : QWidget(parent), frame_(frame), kind_(kind) {
  setObjectName(QStringLiteral("fCenter2"));
  setWindowTitle(QStringLiteral("Carregando..."));
  setMinimumSize(600, 404);
  resize(810, 470);
  setWindowIcon(ServerIcon(static_cast<int>(kind)));

  // The visit with this room's settings, and the window's timers: the size hint, the composer's focus.
  visit_ = new RoomVisit(*this, frame.Lists(), ReadRoomSettings(), this);
  // Settings are read from the visit, so they can only be taken after visit_ exists.
  const RoomSettings& s = visit_->Settings();
  tAviso.setInterval(kSizeHintMs);
  connect(&tAviso, &QTimer::timeout, this, &TfCenter2::SizeHint);
  // tAviso is not single-shot, so SizeHint keeps running every interval for the life of the
  // window.
  tAviso.start();
  tiFocus.setSingleShot(true);
  tiFocus.setInterval(kFocusDelayMs);
  // tiFocus is not started here, so pControle, created further down, exists by the time this runs.
  // Focus moves only if the window is still active.
  connect(&tiFocus, &QTimer::timeout, this, [this] {
    tiFocus.stop();
    if (isActiveWindow()) pControle->FocusComposer();
  });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  // Creates pAtalhos and fbHideBar, which the next lines and the toggle wiring below use.
  BuildShortcutBar();
  fbShowBar = SmallButton(this, "fbShowBar", QStringLiteral(">"), QStringLiteral("Mostrar barra de atalhos"));
  // Of each hide/show pair, only one button is visible at a time. The bar starts shown, so its
  // show button starts hidden.
  fbShowBar->hide();
  middle->addWidget(pAtalhos);
  middle->addWidget(fbShowBar, 0, Qt::AlignTop);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  auto* bodyBox = new QWidget(splitter);
  auto* bodyLayout = new QVBoxLayout(bodyBox);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);
  wbBody = new BodyView(bodyBox);
  wbBody->setObjectName(QStringLiteral("wbBody"));
  pProcurar = new BodyFindBar(*wbBody, bodyBox);
  bodyLayout->addWidget(pProcurar);
  bodyLayout->addWidget(wbBody, 1);
  splitter->addWidget(bodyBox);
  // The widget-with-children context makes Find fire only while focus is inside this room, so
  // several open rooms don't compete for it.
  auto* find = new QShortcut(QKeySequence::Find, this);
  find->setContext(Qt::WidgetWithChildrenShortcut);
  connect(find, &QShortcut::activated, pProcurar, &BodyFindBar::Open);
  // Closing the find bar returns focus to the composer.
  connect(pProcurar, &BodyFindBar::Closed, this, [this] { pControle->FocusComposer(); });
  // Creates pUsers and fbHideList, which are used just below.
  BuildUserList();
  splitter->addWidget(pUsers);
  // The body takes any extra width and can't be collapsed; the user list can.
  splitter->setStretchFactor(0, 1);
  splitter->setCollapsible(0, false);
  middle->addWidget(splitter, 1);
  fbShowList = SmallButton(this, "fbShowList", QStringLiteral("<"), QStringLiteral("Mostrar lista de nicks"));
  middle->addWidget(fbShowList, 0, Qt::AlignTop);
  outer->addLayout(middle, 1);
  auto* panelButtons = new QHBoxLayout;
  panelButtons->setContentsMargins(0, 0, 0, 0);
  fbHidePanel = SmallButton(this, "fbHidePanel", QStringLiteral("˅"), QStringLiteral("Esconder painel"));
  fbShowPanel = SmallButton(this, "fbShowPanel", QStringLiteral("^"), QStringLiteral("Mostrar painel"));
  fbShowPanel->hide();
  panelButtons->addStretch(1);
  panelButtons->addWidget(fbHidePanel);
  panelButtons->addWidget(fbShowPanel);
  outer->addLayout(panelButtons);
  pControle = new ComposerPanel(kind, this, this);
  outer->addWidget(pControle);

  // The panel toggles.
  connect(fbHideBar, &QToolButton::clicked, this, [this] {
    pAtalhos->hide();
    fbShowBar->show();
  });
  connect(fbShowBar, &QToolButton::clicked, this, [this] {
    pAtalhos->show();
    fbShowBar->hide();
  });
  // The checked state of fsbListaICQ is the single switch for the list. fbHideList and fbShowList
  // only change it, and this handler keeps pUsers and fbShowList in step.
  connect(fsbListaICQ, &QToolButton::toggled, this, [this](bool down) {
    pUsers->setVisible(down);
    fbShowList->setVisible(!down);
  });
  connect(fbHideList, &QToolButton::clicked, this, [this] { fsbListaICQ->setChecked(false); });
  connect(fbShowList, &QToolButton::clicked, this, [this] { fsbListaICQ->setChecked(true); });
  connect(fbHidePanel, &QToolButton::clicked, this, [this] {
    pControle->hide();
    fbHidePanel->hide();
    fbShowPanel->show();
  });
  connect(fbShowPanel, &QToolButton::clicked, this, [this] {
    pControle->show();
    fbHidePanel->show();
    fbShowPanel->hide();
  });

  // Applying the settings: panels, toggles.
  fsbListaICQ->setChecked(s.nickListVisible);
  // setChecked emits toggled only on a change, and the button starts unchecked. When the setting
  // is off, no signal fires, so visibility is set here directly.
  pUsers->setVisible(s.nickListVisible);
  fbShowList->setVisible(!s.nickListVisible);
  fsbRolagem->setChecked(s.autoScroll);
  fsbMid->setChecked(s.allowMidi);
  fsbImg->setChecked(s.allowImages);
  RenderOptions& options = visit_->Options();
  // The whole options object is replaced from the settings. playerExists is therefore set after
  // this line, or the replacement would overwrite it.
  options = RenderOptionsOf(s, QString(), ScrambledMessageKey(TXMLConfig()));
  options.playerExists = frame_.Player().open;
  // These toggles write straight into the visit's options, which later rendering reads.
  connect(fsbMid, &QToolButton::toggled, this, [this](bool down) { visit_->Options().midiAllowed = down; });
  connect(fsbImg, &QToolButton::toggled, this, [this](bool down) { visit_->Options().picturesAllowed = down; });
  pControle->SetSelectiveReserved(s.selectiveReserved);

  // Enter does not send while away ("Enviar" is disabled then).
  connect(pControle, &ComposerPanel::SendRequested, this, [this] {
    if (!visit_->Away().Away()) SendFromComposer();
  });
  // The target tabs mirror their model.
  connect(pControle, &ComposerPanel::SelectiveReservedChanged, this,
          [this](bool on) { visit_->Targets().SetSelectiveReserved(on); });
  // TargetsChanged blocks cbRSV's signals when it writes the model back, so this connection does
  // not loop.
  connect(pControle->cbRSV, &QCheckBox::toggled, this, [this](bool on) { visit_->Targets().SetReserved(on); });
  // The tab bar reports -1 when the click lands outside any tab.
  connect(pControle->pcWhoto, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    visit_->Targets().SetCurrent(index);
    TargetsChanged();
    pControle->FocusComposer();
  });
  // The model ignores index 0; the bar is rebuilt from the model either way.
  connect(pControle->pcWhoto, &QTabBar::tabCloseRequested, this, [this](int index) {
    visit_->Targets().Close(index);
    TargetsChanged();
  });
  connect(pControle, &ComposerPanel::LeaveRequested, this, &TfCenter2::Leave);
  markUnread_ = s.markUnread;
  // The completion source asks the visit for nicks on each call, so it follows arrivals and
  // departures.
  if (s.completeNicks) pControle->SetCompletionSource([this] { return visit_->CompletionNicks(); });
  WirePeople();
  BuildMenus();
  BuildAwayItems();
  BuildConverterItems();
  // The alert control wraps the visit's alert decisions, and fsbAvisos opens its menu at the
  // cursor.
  alerts_ = new RoomAlerts(*this, visit_->Alerts(), kind);
  connect(fsbAvisos, &QToolButton::clicked, this, [this] { alerts_->Menu()->popup(QCursor::pos()); });
  BuildEmoticonMenu();
  WireBody();
  BuildQueuePanel();
  // The body keeps the newest entries; the older ones stay for the log.
  wbBody->Entries().SetLimit(s.bodyLimit);
  wbBody->Entries().SetSpilling(s.saveLog);
  // Single-shot with a zero interval: several triggers within one event-loop pass collapse into
  // one SeenByUser check.
  tSeen_.setSingleShot(true);
  tSeen_.setInterval(0);
  connect(&tSeen_, &QTimer::timeout, this, [this] { wbBody->SetShown(SeenByUser()); });
  // The body opens with its head, without scrolling.
  bodyHead_ = BuildBodyHead(BodyHeadSettingsOf(s, windowTitle()));
  wbBody->Start(bodyHead_, false);
  // The MIDI buttons show only while the media player exists.
  ShowMidiButtons(frame_.Player().open);
  // Play and Pause swap visibility, so only the button that fits the player's state shows.
  ShowPlayerPlaying(frame_.Player().playing);
  connect(pControle->fbAnterior, &QPushButton::clicked, this, [this] { frame_.RunPlayer(PlayerCommand::Previous); });
  connect(pControle->fbPlay, &QPushButton::clicked, this, [this] { frame_.RunPlayer(PlayerCommand::PlayPause); });
  // Both buttons send the same PlayPause command; only their visibility differs.
  connect(pControle->fbPause, &QPushButton::clicked, this, [this] { frame_.RunPlayer(PlayerCommand::PlayPause); });
  connect(pControle->fbProxima, &QPushButton::clicked, this, [this] { frame_.RunPlayer(PlayerCommand::Next); });
  // What each source played as the window opened is not announced again.
  for (NowPlayingSource source : {NowPlayingSource::Winamp, NowPlayingSource::ZumbioPlayer, NowPlayingSource::Plugin})
    visit_->RememberNowPlaying(source, frame_.NowPlayingTitle(source));
}

// The session is marked as closing before anything else is torn down.
TfCenter2::~TfCenter2() {
  visit_->Session().SetClosing();
  // Runs only when closeEvent did not finish the log first.
  if (!logDone_ && LogWanted()) {
    // Closed without a close event (the program is ending): wait here, within the bound.
    QEventLoop wait;
    // SaveLogThen may call back at once. The loop is entered only if it didn't, because a quit
    // issued before exec would not end the loop.
    bool done = false;
    SaveLogThen([&] {
      done = true;
      wait.quit();
    });
    if (!done) {
      // Bounds the wait to kLogReadBoundMs, 5000 ms, in case the callback never comes.
      QTimer::singleShot(kLogReadBoundMs, &wait, &QEventLoop::quit);
      wait.exec();
    }
  }
  // The MIDI queue is saved after the log, on every destruction.
  SaveMidiQueue();
  LogLine(QStringLiteral("sala"), windowTitle() + QStringLiteral(" fechada."));
}

void TfCenter2::Open(const RoomOpening& opening) {
  setWindowTitle(opening.caption);
  // Inside an MDI area, the subwindow's frame shows the title, so it gets the caption too.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(opening.caption);
  pControle->lNick->setText(opening.nickLabel);
  // Maximised once the hand-over is over (the connector may still arrange its own window).
  if (visit_->Settings().maximised)
    QTimer::singleShot(0, this, [this] {
      // Queued with no delay, so it runs after Open returns and after the visit has started.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
    });
  // The visit opens last, once the caption and nick label are in place.
  visit_->Open(opening);
}

void TfCenter2::BuildShortcutBar() {
  pAtalhos = new QWidget(this);
  pAtalhos->setObjectName(QStringLiteral("pAtalhos"));
  auto* column = new QVBoxLayout(pAtalhos);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(1);
  // Makes an icon button in the bar; toggle makes it checkable.
  auto add = [this, column](const char* name, const QString& letters, const QColor& colour, const QString& hint,
                            bool toggle) {
    auto* b = new QToolButton(pAtalhos);
    b->setObjectName(QLatin1String(name));
    b->setIcon(GlyphIcon(letters, colour));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setCheckable(toggle);
    column->addWidget(b);
    return b;
  };
  fbHideBar = SmallButton(pAtalhos, "fbHideBar", QStringLiteral("<"), QStringLiteral("Esconder barra de atalhos"));
  column->addWidget(fbHideBar);
  fsbRolagem = add("fsbRolagem", QStringLiteral("R"), QColor(60, 120, 200), QStringLiteral("Rolagem automatica"), true);
  fsbMid = add("fsbMid", QStringLiteral("M"), QColor(150, 80, 190), QStringLiteral("Permitir midi"), true);
  fsbImg = add("fsbImg", QStringLiteral("I"), QColor(40, 150, 120), QStringLiteral("Permitir imagens"), true);
  fsbListaICQ = add("fsbListaICQ", QStringLiteral("L"), QColor(90, 90, 160), QStringLiteral("Lista lateral de nicks"), true);
  fsbAway = add("fsbAway", QStringLiteral("Z"), QColor(200, 120, 30), QStringLiteral("Ausente"), true);
  fsbPlayer = add("fsbPlayer", QStringLiteral("P"), QColor(200, 60, 60), QStringLiteral("Player"), false);
  fsbRadio = add("fsbRadio", QStringLiteral("Rá"), QColor(200, 60, 120), QStringLiteral("Rádio UOL"), false);
  fsbAvisos = add("fsbAvisos", QStringLiteral("A"), QColor(220, 170, 20), QStringLiteral("Aviso sonoro e popup (Opções)"), false);
  fsbMais = add("fsbMais", QStringLiteral("+"), QColor(100, 100, 100), QStringLiteral("Mais..."), false);
  fsbAmigos = add("fsbAmigos", QStringLiteral("Am"), QColor(40, 160, 60), QStringLiteral("Lista de amigos"), false);
  fsbIgnorados = add("fsbIgnorados", QStringLiteral("Ig"), QColor(150, 150, 150), QStringLiteral("Lista de ignorados nesta sala"), false);
  fsbNegra = add("fsbNegra", QStringLiteral("N"), QColor(30, 30, 30), QStringLiteral("Lista negra"), false);
  fsbAntiSpam = add("fsbAntiSpam", QStringLiteral("S"), QColor(180, 40, 40), QStringLiteral("Lista anti-spam"), false);
  fsbTwitter = add("fsbTwitter", QStringLiteral("T"), QColor(40, 160, 220), QStringLiteral("Twitter"), false);
  column->addStretch(1);
  // Buttons that call the frame's commands; one whose window is still to come is switched off.
  const std::pair<QToolButton*, FrameCommand> commands[] = {
      {fsbPlayer, FrameCommand::Player}, {fsbRadio, FrameCommand::Radio},   {fsbAmigos, FrameCommand::Friends},
      {fsbNegra, FrameCommand::Black},   {fsbAntiSpam, FrameCommand::AntiSpam}};
  // Each button is enabled only if the frame offers its command.
  for (const auto& [button, command] : commands) {
    button->setEnabled(frame_.Offers(command));
    // command is copied into a named capture, because a structured binding can't be captured
    // directly before C++20.
    connect(button, &QToolButton::clicked, this, [this, command = command] { frame_.Run(command); });
  }
  connect(fsbTwitter, &QToolButton::clicked, this, &TfCenter2::OpenMicroblog);
}

void TfCenter2::BuildUserList() {
  pUsers = new QWidget(this);
  pUsers->setObjectName(QStringLiteral("pUsers"));
  auto* column = new QVBoxLayout(pUsers);
  column->setContentsMargins(2, 2, 2, 2);
  auto* head = new QHBoxLayout;
  lPessoas = new QLabel(QStringLiteral("Pessoas"), pUsers);
  lPessoas->setObjectName(QStringLiteral("lPessoas"));
  fbHideList = SmallButton(pUsers, "fbHideList", QStringLiteral(">"), QStringLiteral("Esconder lista de nicks"));
  head->addWidget(lPessoas, 1);
  head->addWidget(fbHideList);
  column->addLayout(head);
  lvUsers = new QTreeWidget(pUsers);  // groups, entries and counter: TfCenter2People.cpp
  lvUsers->setObjectName(QStringLiteral("lvUsers"));
  column->addWidget(lvUsers, 1);
  // The side list stays between 120 and 220 pixels wide.
  pUsers->setMinimumWidth(120);
  pUsers->setMaximumWidth(220);
}

// ---- keys and panels ----

void TfCenter2::keyPressEvent(QKeyEvent* event) {
  // Only F5, F6 and F9 are taken here; all other keys go to the default handling. fromKeyPreview
  // is true on this path.
  if (event->key() == Qt::Key_F5 || event->key() == Qt::Key_F6 || event->key() == Qt::Key_F9) {
    OnKey(event->key(), true);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfCenter2::OnKey(int key, bool fromKeyPreview) {
  switch (key) {
    case Qt::Key_F9: TogglePanels(); break;
    case Qt::Key_F5: ClearBody(); break;
    case Qt::Key_F6: ShowQueuePanel(fromKeyPreview); break;
    default: break;
  }
}

void TfCenter2::TogglePanels() {
  // All three areas count as hidden when the bar is hidden and both show buttons are visible.
  // Example: with only the list hidden, allHidden is false, so everything is hidden. isVisibleTo
  // checks against this window, so the test still works while the window itself is not shown.
  const bool allHidden = pAtalhos->isHidden() && fbShowList->isVisibleTo(this) && fbShowPanel->isVisibleTo(this);
  pAtalhos->setVisible(allHidden);
  fbShowBar->setVisible(!allHidden);
  // The list follows through fsbListaICQ's toggled handler.
  fsbListaICQ->setChecked(allHidden);
  pControle->setVisible(allHidden);
  fbHidePanel->setVisible(allHidden);
  fbShowPanel->setVisible(!allHidden);
}

void TfCenter2::ShowMidiButtons(bool show) {
  pControle->midiButtons->setVisible(show);
  visit_->Options().playerExists = show;  // the MIDI links' hint names the player while it exists
}

void TfCenter2::ShowPlayerPlaying(bool playing) {
  pControle->fbPause->setVisible(playing);
  pControle->fbPlay->setVisible(!playing);
}

// A clicked MIDI link (playmidi) and the automatic hand-over take the same
// road: the player, created when missing, gets the room's caption, the
// sender, the link and the recipient, all trimmed.
void TfCenter2::HandMidiToPlayer(const QString& link, const QString& sender, const QString& recipient) {
  // A blank recipient or link, after trimming, hands over nothing.
  if (recipient.trimmed().isEmpty() || link.trimmed().isEmpty()) return;
  frame_.AddRoomMusic(windowTitle().trimmed(), sender.trimmed(), link.trimmed(), recipient.trimmed());
}

// ---- closing ----

void TfCenter2::Leave() {
  const QString question = QStringLiteral("Tem certeza que deseja sair, ") + visit_->Session().ServiceNick + u'?';
  // When ConfirmLeave is set, it replaces the message box.
  const bool ok = ConfirmLeave ? ConfirmLeave(question)
                               : QMessageBox::question(this, QStringLiteral("Zumbio - Sair da Sala"), question,
                                                       QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  if (!ok) return;
  // The visit leaves before the window closes.
  visit_->Leave();
  Close();
}

void TfCenter2::Close() {
  // The session is marked as closing at once, even though the actual close is queued.
  visit_->Session().SetClosing();
  // After the current event: the caller may still be on the stack.
  QMetaObject::invokeMethod(this, [this] {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
  }, Qt::QueuedConnection);
}

// A log is written only for a room that was joined, and only when saveLog is on.
bool TfCenter2::LogWanted() const { return visit_->Session().Joined && visit_->Settings().saveLog; }

void TfCenter2::closeEvent(QCloseEvent* event) {
  visit_->Session().SetClosing();
  // These timers stop on every close attempt, including one that ends up deferred.
  visit_->People().FloodWindow.stop();
  visit_->AwayClock().stop();
  // The close goes through on the second pass, after the log is done, or when no log is wanted.
  if (closeReady_ || logDone_ || !LogWanted()) {
    event->accept();
    return;
  }
  // The body's HTML comes asynchronously: close again once the log is written.
  event->ignore();
  // A further close while the log is pending is accepted at once. The QPointer lets finish do
  // nothing if the window is gone by then.
  closeReady_ = true;
  QPointer<TfCenter2> self(this);
  auto finish = [self] {
    if (!self) return;
    self->logDone_ = true;  // written, or given up after the bound
    if (auto* sub = qobject_cast<QMdiSubWindow*>(self->parentWidget())) sub->close();
    else self->close();
  };
  // The timer and SaveLogThen each hold a copy of once, and the shared flag makes only the first
  // of them run finish.
  auto fired = std::make_shared<bool>(false);
  auto once = [fired, finish] {
    if (*fired) return;
    *fired = true;
    finish();
  };
  // The timer has this window as its context, so it does not fire after the window is destroyed.
  QTimer::singleShot(kLogReadBoundMs, this, once);
  SaveLogThen(once);
}

void TfCenter2::TargetsChanged() {
  const TargetTabs& targets = visit_->Targets();
  QTabBar* bar = pControle->pcWhoto;
  // Blocks the bar's signals while it is rebuilt, so the tab-click and close handlers don't run on
  // these changes.
  const QSignalBlocker block(bar);
  const QList<TargetTabs::Tab>& tabs = targets.Tabs();
  while (bar->count() > tabs.size()) bar->removeTab(bar->count() - 1);
  // Existing tabs are reused by index, and only missing ones are added. Text, stored nick and icon
  // are rewritten for every tab.
  for (int i = 0; i < tabs.size(); ++i) {
    if (i >= bar->count()) bar->addTab(QString());
    bar->setTabText(i, EscapeMnemonics(tabs[i].caption));
    bar->setTabData(i, tabs[i].nick);
    bar->setTabIcon(i, UserMark(tabs[i].image));
  }
  bar->setTabButton(0, QTabBar::RightSide, nullptr);
  bar->setCurrentIndex(targets.Current());
  const QSignalBlocker blockBox(pControle->cbRSV);
  // The box is written with its signals blocked, so SetReserved is not called back into the model.
  pControle->cbRSV->setChecked(targets.Reserved());
}

}  // namespace zumbio
