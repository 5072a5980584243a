// The main frame's menus, tool bar and tray menu, and what their entries do.
// Entries whose windows are not part of the program yet stay disabled; each
// is switched on by one Wire(...) line in WireActions().
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QUrl>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "frame/TMainForm.h"
#include "frame/TaskStrip.h"
#include "frame/TfLog.h"
#include "listeditor/ListEditors.h"
#include "media/TfSobre106.h"
#include "platform/DesktopOpener.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// Tag passed to LogNotYetAvailable when Run() is asked for a command whose entry is still
// disabled.
const QString kFrameTag = QStringLiteral("zumbio");

// The program's licence: "Licença de uso" and the about window open it.
QUrl LicencePage() { return MakerPage(HostRole::MakerSite, QStringLiteral("licenca")); }

// Each entry is created disabled, and the shortcut is set only when one is given. Only Wire()
// enables an entry, so an entry that never gets a handler stays greyed out and Offers() reports it
// as unavailable.
QAction* Entry(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setEnabled(false);  // until Wire() gives it something to do
  return action;
}

}  // namespace

// Fills actions_ with every entry. BuildToolBar, BuildTray and WireActions all read these
// pointers, so this must run before any of them.
void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  MainActions& a = actions_;

  QMenu* arquivo = bar->addMenu(QStringLiteral("&Arquivo"));
  a.conector = Entry(arquivo, QStringLiteral("Conector"));
  arquivo->addSeparator();
  a.log = Entry(arquivo, QStringLiteral("Log do sistema"));
  // Unlike the other separators, the one after the log entry is kept in actions_.
  a.logSeparator = arquivo->addSeparator();
  a.sair = Entry(arquivo, QStringLiteral("S&air"));

  QMenu* exibir = bar->addMenu(QStringLiteral("Exibir"));
  a.toolBar = Entry(exibir, QStringLiteral("Barra de Ferramentas"));
  // Qt flips the checked state before it emits triggered, so the handlers in WireActions read the
  // new state through isChecked().
  a.toolBar->setCheckable(true);
  a.statusBar = Entry(exibir, QStringLiteral("Barra de Status"));
  a.statusBar->setCheckable(true);
  QMenu* tarefas = exibir->addMenu(QStringLiteral("Barra de Tarefas"));
  a.tasksTop = Entry(tarefas, QStringLiteral("Na parte superior"));
  a.tasksBottom = Entry(tarefas, QStringLiteral("Na parte inferior"));
  // A QActionGroup is exclusive by default, so checking one side unchecks the other. Nothing here
  // checks either side at first.
  auto* side = new QActionGroup(this);
  for (QAction* action : {a.tasksTop, a.tasksBottom}) {
    action->setCheckable(true);
    side->addAction(action);
  }

  favouritesMenu_ = bar->addMenu(QStringLiteral("Favoritos"));
  favouritesMenu_->setObjectName(QStringLiteral("mnFavoritos"));
  a.manageFavourites = Entry(favouritesMenu_, QStringLiteral("Gerenciar Favoritos"));
  favouritesMenu_->addSeparator();

  historyMenu_ = bar->addMenu(QStringLiteral("Histórico"));
  historyMenu_->setObjectName(QStringLiteral("mnHistorico"));
  a.manageHistory = Entry(historyMenu_, QStringLiteral("Gerenciar Histórico"));
  a.openLogFolder = Entry(historyMenu_, QStringLiteral("Abrir Pasta de Logs..."));
  historyMenu_->addSeparator();

  QMenu* ferramentas = bar->addMenu(QStringLiteral("Ferramentas"));
  a.search = Entry(ferramentas, QStringLiteral("Procurar pessoas/salas"), QKeySequence(Qt::Key_F3));
  ferramentas->addSeparator();
  a.antiSpam = Entry(ferramentas, QStringLiteral("Anti-Spam"));
  a.friends = Entry(ferramentas, QStringLiteral("Lista de Amigos"));
  a.black = Entry(ferramentas, QStringLiteral("Lista Negra"));
  a.ignoreList = Entry(ferramentas, QStringLiteral("Lista de Ignorados"));
  // Hidden until a room window becomes active; the subWindowActivated connection in WireActions
  // switches both entries on and off.
  a.ignoreList->setVisible(false);
  a.midiQueue = Entry(ferramentas, QStringLiteral("Fila de Midis"));
  a.midiQueue->setVisible(false);
  ferramentas->addSeparator();
  a.login = Entry(ferramentas, QStringLiteral("Identificação no UOL"));
  ferramentas->addSeparator();
  a.radio = Entry(ferramentas, QStringLiteral("Rádio UOL"));
  a.player = Entry(ferramentas, QStringLiteral("Player"), QKeySequence(Qt::Key_F8));
  ferramentas->addSeparator();
  a.converter = Entry(ferramentas, QStringLiteral("Conversor"));
  ferramentas->addSeparator();
  a.preferences = Entry(ferramentas, QStringLiteral("Preferências"));

  // FillWindowMenu treats the first four actions of this menu as fixed and starts removing at
  // index 4. Adding or removing a fixed entry here means changing that index too.
  windowMenu_ = bar->addMenu(QStringLiteral("&Janela"));
  a.tileHorizontal = Entry(windowMenu_, QStringLiteral("Lado a Lado &Horizontalmente"));
  a.tileVertical = Entry(windowMenu_, QStringLiteral("Lado a Lado &Verticalmente"));
  a.minimizeAll = Entry(windowMenu_, QStringLiteral("&Minimizar Tudo"));
  a.defaultLayout = Entry(windowMenu_, QStringLiteral("&Default"));
  // The list of child windows is rebuilt each time the menu is about to open, so it never needs
  // updating when windows open or close.
  connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);

  QMenu* ajuda = bar->addMenu(QStringLiteral("&Ajuda"));
  a.site = Entry(ajuda, QStringLiteral("Zumbio - Site"));
  a.forum = Entry(ajuda, QStringLiteral("Zumbio - Fórum"));
  a.microblog = Entry(ajuda, QStringLiteral("Zumbio - Twitter"));
  ajuda->addSeparator();
  a.help = Entry(ajuda, QStringLiteral("Ajuda Online"));
  a.faq = Entry(ajuda, QStringLiteral("FAQ (Perguntas Frequentes)"));
  a.license = Entry(ajuda, QStringLiteral("Licença de uso"));
  ajuda->addSeparator();
  a.rulesUol = Entry(ajuda, QStringLiteral("Regras: Bate-Papo UOL"));
  a.rulesBol = Entry(ajuda, QStringLiteral("Regras: Bate-Papo BOL"));
  a.uolPlus = Entry(ajuda, QStringLiteral("Página Inicial do UOL+"));
  ajuda->addSeparator();
  a.about = Entry(ajuda, QStringLiteral("&Sobre"));

  // F7 has no menu entry: it brings the video window (or the video player) to the front.
  a.video = new QAction(this);
  // An action that is never in a menu must still be added to a widget before its shortcut can
  // fire. That is why it is added to the frame below.
  a.video->setShortcut(QKeySequence(Qt::Key_F7));
  a.video->setEnabled(false);
  addAction(a.video);
}

// Removes whatever the last call added, then lists the child windows in the MDI area's order. The
// entry of the active window is checked.
void TMainForm::FillWindowMenu() {
  // The fixed entries, then one checkable entry per child window.
  const QList<QAction*> entries = windowMenu_->actions();
  // Index 4 skips the four fixed entries. Everything after them is the separator and window
  // entries from the previous call.
  for (qsizetype i = 4; i < entries.size(); ++i) {
    windowMenu_->removeAction(entries[i]);
    // Only actions parented to the menu, which are the ones this method creates, are deleted. Any
    // other action is only taken off the menu. The deletion is deferred rather than immediate.
    if (entries[i]->parent() == windowMenu_) entries[i]->deleteLater();
  }
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
  if (windows.isEmpty()) return;
  // The separator is parented to the menu so that the next call deletes it along with the window
  // entries.
  windowMenu_->addSeparator()->setParent(windowMenu_);
  int number = 1;
  for (QMdiSubWindow* window : windows) {
    const QString caption = EscapeMnemonics(window->windowTitle());
    // The number becomes a keyboard mnemonic. For example, the third window titled "Sala X" gives
    // "&3 Sala X", which is reachable with the 3 key while the menu is open.
    QAction* entry = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption));
    entry->setParent(windowMenu_);
    entry->setCheckable(true);
    entry->setChecked(window == mdiArea_->activeSubWindow());
    // The window is held through a QPointer, so an entry for a window closed after the menu was
    // built does nothing when triggered.
    connect(entry, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
      if (!window) return;
      // A hidden window is shown first and a minimized one restored before it is made active, so
      // activation always lands on a visible window.
      if (window->isHidden()) window->show();
      if (window->isMinimized()) window->showNormal();
      mdiArea_->setActiveSubWindow(window);
    });
  }
}

// Each button mirrors one menu entry. The toolbar can be built before or after WireActions,
// because each button follows its entry's changed signal.
void TMainForm::BuildToolBar() {
  tbPrincipal_ = addToolBar(QStringLiteral("tbPrincipal"));
  tbPrincipal_->setObjectName(QStringLiteral("tbPrincipal"));
  tbPrincipal_->setMovable(false);
  tbPrincipal_->setIconSize(QSize(24, 24));
  const MainActions& a = actions_;
  // A tool button triggers the menu entry of the same name and follows its state.
  auto button = [this](QAction* entry, const QString& hint, const QIcon& icon, const QString& caption = {}) {
    QAction* tool = tbPrincipal_->addAction(icon, caption.isEmpty() ? hint : caption);
    tool->setToolTip(hint);
    tool->setStatusTip(hint);
    tool->setEnabled(entry->isEnabled());
    // The button triggers the entry instead of running its own handler, so each command's
    // behaviour lives only in WireActions.
    connect(tool, &QAction::triggered, entry, &QAction::trigger);
    tool->setVisible(entry->isVisible());
    connect(entry, &QAction::changed, tool, [tool, entry] {
      tool->setEnabled(entry->isEnabled());
      tool->setVisible(entry->isVisible());
    });
    // Only buttons with a caption, which here means the UOL login button, get the "caption"
    // property on their tool button widget.
    if (!caption.isEmpty()) tbPrincipal_->widgetForAction(tool)->setProperty("caption", caption);
  };
  // The buttons in order; an entry without an action is a separator.
  const QColor blue(0x1f, 0x6f, 0xd1), green(0x2e, 0x8b, 0x3a), red(0xc0, 0x39, 0x2b), grey(0x60, 0x60, 0x60),
      orange(0xe0, 0x8a, 0x00), purple(0x7b, 0x3f, 0xa0), black(0x20, 0x20, 0x20);
  // A value-initialized Button has a null entry, so each {} in the table below produces a
  // separator.
  struct Button {
    QAction* entry;
    const char* hint;
    const char* letters;
    QColor color;
    const char* caption = "";
  };
  // The table's order is the order on the bar.
  const Button buttons[] = {
      {a.conector, "Conector", "C", blue},
      {a.log, "Log", "L", grey},
      {},
      {a.search, "Procurar pessoas (F3)", "?", blue},
      {},
      {a.antiSpam, "Anti-Spam", "S", red},
      {a.friends, "Lista de Amigos", "A", green},
      {a.black, "Lista Negra", "N", black},
      {a.ignoreList, "Lista de Ignorados", "I", grey},
      {a.manageHistory, "Gerenciar Histórico", "H", purple},
      {a.manageFavourites, "Gerenciar Favoritos", "F", orange},
      {},
      {a.login, "Identificação no UOL", "UOL", orange, "UOL"},
      {},
      {a.radio, "Rádio UOL", "R", purple},
      {a.player, "Player", "P", green},
      {},
      {a.preferences, "Preferências", "Pr", grey},
      {},
      {a.help, "Ajuda", "Aj", blue},
      {a.license, "Licença de uso", "Li", grey},
      {},
      {a.tileHorizontal, "Lado a lado Horizontalmente", "=", blue},
      {a.tileVertical, "Lado a lado Verticalmente", "||", blue},
  };
  for (const Button& b : buttons) {
    if (!b.entry) {
      tbPrincipal_->addSeparator();
      continue;
    }
    // The icon is drawn from the short letters and the colour. The caption stays empty for every
    // row except the login row.
    button(b.entry, QString::fromUtf8(b.hint), GlyphIcon(QString::fromUtf8(b.letters), b.color),
           QString::fromUtf8(b.caption));
  }
}

// Builds the tray icon and its menu. The player items are inserted afterwards by
// BuildTrayPlayerItems, which relies on the positions of the entries added here.
void TMainForm::BuildTray() {
  tiCool_ = new QSystemTrayIcon(TrayIcon(TrayPicture::Normal), this);
  tiCool_->setToolTip(QStringLiteral("Zumbio"));
  pmSystray_ = new QMenu(this);
  pmSystray_->setObjectName(QStringLiteral("pmSystray"));
  // The disabled title entry must stay first: BuildTrayPlayerItems inserts its items in front of
  // the entry at index 1, which is "Restaurar".
  pmSystray_->addAction(QStringLiteral("Zumbio 1.06"))->setEnabled(false);
  pmSystray_->addAction(QStringLiteral("Restaurar"), this, &TMainForm::ShowApplication);
  pmSystray_->addAction(QStringLiteral("Visitar o site"), this, [] { OpenUrl(MakerPage(HostRole::MakerSite)); });
  pmSystray_->addAction(QStringLiteral("Ocultar"), this, &TMainForm::HideApplication);
  pmSystray_->addSeparator();
  // These two tray entries trigger the menu entries of the same names, and they follow those
  // entries' enabled state.
  QAction* about = pmSystray_->addAction(QStringLiteral("Sobre"), actions_.about, &QAction::trigger);
  QAction* prefs = pmSystray_->addAction(QStringLiteral("Preferências"), actions_.preferences, &QAction::trigger);
  for (auto [tray, entry] : {std::pair{about, actions_.about}, std::pair{prefs, actions_.preferences}}) {
    tray->setEnabled(entry->isEnabled());
    // Structured bindings are copied into named captures, because a lambda cannot capture them
    // before C++20.
    connect(entry, &QAction::changed, tray, [tray = tray, entry = entry] { tray->setEnabled(entry->isEnabled()); });
  }
  pmSystray_->addSeparator();
  pmSystray_->addAction(QStringLiteral("Fechar"), this, &QWidget::close);
  // This must come after the title and "Restaurar" entries exist, because the player items are
  // placed between them.
  BuildTrayPlayerItems();
  tiCool_->setContextMenu(pmSystray_);
  connect(tiCool_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Only a double-click toggles the window; the context menu handles other clicks.
    if (reason != QSystemTrayIcon::DoubleClick) return;
    if (isVisible()) {
      HideApplication();
      // While the frame is hidden, the tray shows the attention picture. Showing the frame again
      // restores the normal picture.
      tiCool_->setIcon(TrayIcon(TrayPicture::Attention));
    } else {
      ShowApplication();
      tiCool_->setIcon(TrayIcon(TrayPicture::Normal));
    }
  });
  connect(tiCool_, &QSystemTrayIcon::messageClicked, this, &TMainForm::ShowApplication);
}

// Enables the entry and connects the handler. Calling this twice for the same entry connects two
// handlers, and both run on every trigger.
void TMainForm::Wire(QAction* action, std::function<void()> handler) {
  action->setEnabled(true);
  // The handler is moved into the connection. With the frame as context, the connection ends when
  // the frame is destroyed.
  connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void TMainForm::WireActions() {
  const MainActions& a = actions_;
  Wire(a.conector, [this] { BringConnectorToFront(); });
  Wire(a.log, [this] {
    // The entry does nothing while there is no log window.
    if (!logWindow_) return;
    logWindow_->show();
    if (logWindow_->isMinimized()) logWindow_->showNormal();
    mdiArea_->setActiveSubWindow(logWindow_);
  });
  Wire(a.sair, [this] { close(); });
  Wire(a.search, [this] { OpenSearch(); });
  Wire(a.radio, [this] { OpenRadio(); });
  Wire(a.toolBar, [this] { tbPrincipal_->setVisible(actions_.toolBar->isChecked()); });
  Wire(a.statusBar, [this] { statusBar()->setVisible(actions_.statusBar->isChecked()); });
  Wire(a.tasksTop, [this] { SetTasksOnTop(true); });
  Wire(a.tasksBottom, [this] { SetTasksOnTop(false); });
  Wire(a.openLogFolder, [] { OpenUrl(QUrl::fromLocalFile(Folders::Log())); });
  Wire(a.tileHorizontal, [this] { TileChildren(Qt::Horizontal); });
  Wire(a.tileVertical, [this] { TileChildren(Qt::Vertical); });
  Wire(a.minimizeAll, [this] { MinimizeAll(); });
  Wire(a.defaultLayout, [this] { DefaultLayout(); });
  Wire(a.site, [] { OpenUrl(MakerPage(HostRole::MakerSite)); });
  Wire(a.forum, [] { OpenUrl(MakerPage(HostRole::MakerForum)); });
  Wire(a.microblog, [] { OpenUrl(MakerPage(HostRole::MakerMicroblog)); });
  Wire(a.help, [] { OpenUrl(MakerPage(HostRole::MakerSite, QStringLiteral("ajuda"))); });
  Wire(a.faq, [] { OpenUrl(MakerPage(HostRole::MakerSite, QStringLiteral("faq"))); });
  Wire(a.license, [] { OpenUrl(LicencePage()); });
  Wire(a.rulesUol, [] { OpenUrl(MakerPage(HostRole::MakerSite, QStringLiteral("regras/uol"))); });
  Wire(a.rulesBol, [] { OpenUrl(MakerPage(HostRole::MakerSite, QStringLiteral("regras/bol"))); });
  Wire(a.uolPlus, [] { OpenUrl(MakerPage(HostRole::UolPlus)); });
  Wire(a.about, [this] {
    // The about dialog lives on the stack, and exec() blocks until the user closes it.
    TfSobre106 about(LicencePage(), this);
    about.exec();
  });
  Wire(a.login, [this] {
    // Without a connector, the login entry does nothing.
    if (connector_) connector_->OpenSubscriberDialog(true);
  });
  Wire(a.antiSpam, [this] { EditProgramList(*this, ProgramList::Spam, this); });
  Wire(a.friends, [this] { EditProgramList(*this, ProgramList::Friends, this); });
  Wire(a.black, [this] { EditProgramList(*this, ProgramList::Black, this); });
  Wire(a.converter, [this] { OpenConverter({}); });
  Wire(a.preferences, [this] { OpenPreferences(); });
  Wire(a.manageFavourites, [this] { ManageFavourites(); });
  Wire(a.player, [this] { OpenPlayer(PlayerSource::Local); });
  Wire(a.manageHistory, [this] { ManageHistory(); });
  // The ignore list of the room in front: entry and button only while a room window is active.
  Wire(a.ignoreList, [this] {
    // dynamic_cast yields null for any child window that is not a room, so the entry does nothing
    // in that case.
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow())
      if (auto* room = dynamic_cast<RoomChild*>(active->widget())) room->EditIgnoreList();
  });
  Wire(a.midiQueue, [this] {
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow())
      if (auto* room = dynamic_cast<RoomChild*>(active->widget())) room->ShowMidiQueue();
  });
  // The window is null when no child window is active, which hides both entries. Their toolbar
  // button follows through the changed signal.
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    const bool room = window && dynamic_cast<RoomChild*>(window->widget());
    actions_.ignoreList->setVisible(room);
    actions_.midiQueue->setVisible(room);
  });
  Wire(a.video, [this] { BringVideoToFront(); });
}

// Maps frame commands onto menu entries. HideToTray has no entry, so it yields nullptr.
QAction* TMainForm::ActionOf(FrameCommand command) const {
  const MainActions& a = actions_;
  switch (command) {
    case FrameCommand::Connector: return a.conector;
    case FrameCommand::Search: return a.search;
    case FrameCommand::Player: return a.player;
    case FrameCommand::Radio: return a.radio;
    case FrameCommand::Converter: return a.converter;
    case FrameCommand::Preferences: return a.preferences;
    case FrameCommand::StatusBar: return a.statusBar;
    case FrameCommand::Friends: return a.friends;
    case FrameCommand::Black: return a.black;
    case FrameCommand::AntiSpam: return a.antiSpam;
    case FrameCommand::HideToTray: break;
  }
  return nullptr;
}

bool TMainForm::Offers(FrameCommand command) const {
  // HideToTray is the only command without an entry. It is answered here before ActionOf's result
  // is dereferenced.
  if (command == FrameCommand::HideToTray) return true;
  return ActionOf(command)->isEnabled();
}

void TMainForm::Run(FrameCommand command) {
  // HideToTray is routed directly because it has no entry to trigger.
  if (command == FrameCommand::HideToTray) return HideToTray();
  QAction* action = ActionOf(command);
  // A disabled entry is logged rather than triggered, with ampersands removed from its text. For
  // example, "S&air" would be logged as "Sair".
  if (action->isEnabled()) action->trigger();
  else LogNotYetAvailable(kFrameTag, QString(action->text()).remove(u'&'));
}

}  // namespace zumbio
