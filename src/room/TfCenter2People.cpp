// The room window's people side: the list view lvUsers with its groups and
// counter, the list's menu and the body's menu for a nick, the "Ignore"
// submenu of "Mais...", this room's ignore list in the list editor, and the
// boxes the people commands ask for. What the commands do is RoomPeople's.
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include "datafiles/ProgramLists.h"
#include "listeditor/TfPoly.h"
#include "room/ComposerPanel.h"
#include "room/IgnoreCommands.h"
#include "room/OneClickMessages.h"
#include "room/TfCenter2.h"
#include "room/UserListView.h"

namespace zumbio {

void TfCenter2::WirePeople() {
  // One NickMenu per place, both reporting to OnNickCommand. The custom menu policy is what makes
  // customContextMenuRequested fire.
  userView_ = new UserListView(lvUsers, lPessoas, this);
  pmUsuarios_ = new NickMenu(NickMenu::Place::UserList, this);
  pmNick_ = new NickMenu(NickMenu::Place::Body, this);
  lvUsers->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvUsers, &QTreeWidget::itemClicked, this, &TfCenter2::OnListClicked);
  connect(lvUsers, &QTreeWidget::customContextMenuRequested, this, &TfCenter2::OnListMenu);
  for (NickMenu* menu : {pmUsuarios_, pmNick_}) connect(menu, &NickMenu::Chosen, this, &TfCenter2::OnNickCommand);
  // A click on the tab strip selects the entry of the tab's nick.
  connect(pControle->pcWhoto, &QTabBar::tabBarClicked, this, [this](int index) {
    // A negative index means the click hit no tab.
    if (index >= 0) userView_->Select(visit_->Targets().CurrentTab().nick);
  });
  connect(fsbIgnorados, &QToolButton::clicked, this, &TfCenter2::EditIgnoreList);
}

// ---- what the visit shows ----

void TfCenter2::UserListChanged() { userView_->Mirror(visit_->People().List()); }

void TfCenter2::SelectEntry(const QString& nick) { userView_->Select(nick); }

void TfCenter2::RefreshUserList() { visit_->People().RefreshUserList(); }

void TfCenter2::RefreshUserList(const QString& participants) { visit_->People().RefreshUserList(participants); }

// When the AskReason hook is set, it answers instead of the box. Cancelling the box gives nullopt,
// and the preset fills the box at first.
std::optional<QString> TfCenter2::AskIgnoreReason(const QString& preset) {
  if (AskReason) return AskReason(preset);
  bool ok = false;
  const QString reason = QInputDialog::getText(this, QStringLiteral("Zumbio - Motivo do Ignore"),
                                               QStringLiteral("Mensagem ao ignorado."), QLineEdit::Normal, preset, &ok);
  return ok ? std::optional<QString>(reason) : std::nullopt;
}

void TfCenter2::Refuse(const QString& text) {
  // The ShowMessage hook likewise replaces the information box when set.
  if (ShowMessage) ShowMessage(text);
  else QMessageBox::information(this, QStringLiteral("Zumbio"), text);
}

// ---- the list and its menu ----

void TfCenter2::OnListClicked() {
  // With no entry selected the first one is.
  if (userView_->SelectedNick().isEmpty()) userView_->Select(visit_->People().List().Entries().first().nick);
  pControle->FocusComposer();
  SelectTarget(userView_->SelectedNick());
}

void TfCenter2::OnListMenu(const QPoint& pos) {
  // Only items with a parent (entries, not group rows) become current. A click on a group or on
  // blank space keeps the previous selection.
  if (QTreeWidgetItem* item = lvUsers->itemAt(pos); item && item->parent()) lvUsers->setCurrentItem(item);
  const QString nick = userView_->SelectedNick();
  // The menu appears only when a nick is selected and the list has focus.
  if (nick.isEmpty() || !lvUsers->hasFocus()) return;
  pmUsuarios_->Prepare(StateOf(nick));
  pmUsuarios_->popup(lvUsers->viewport()->mapToGlobal(pos));
}

void TfCenter2::ShowBodyNickMenu(const QString& nick, const QPoint& at) {
  if (!visit_->People().PresentNicks.contains(nick)) return;
  pmNick_->Prepare(StateOf(nick));
  pmNick_->popup(at);
}

void TfCenter2::NickClicked(const QString& nick) {
  const QString previous = userView_->SelectedNick();
  // When the nick has no entry, the earlier selection is restored and the user's own service nick
  // becomes the target.
  if (userView_->Select(nick)) {
    SelectTarget(nick);
    return;
  }
  if (!previous.isEmpty()) userView_->Select(previous);
  SelectTarget(visit_->Session().ServiceNick);
}

NickMenu::State TfCenter2::StateOf(const QString& nick) const {
  const RoomPeople& people = visit_->People();
  NickMenu::State s;
  s.nick = nick;
  s.ignored = people.IsIgnored(nick);
  s.isFriend = people.IsFriend(nick);
  s.blackListed = people.IsBlackListed(nick);
  s.friendsOnly = people.FriendsOnly;
  return s;
}

void TfCenter2::OnNickCommand(NickMenu::Command command, const QString& nick) {
  RoomPeople& people = visit_->People();
  const bool reserved = pControle->cbRSV->isChecked();
  const ProgramLists& lists = frame_.Lists();
  // Nothing is sent when PhraseMessage returns no message.
  auto phrase = [&](const QStringList& phrases) {
    if (const auto message = PhraseMessage(nick, reserved, phrases)) visit_->SendRoomMessage(*message);
  };
  switch (command) {
    case NickMenu::Command::Message:
      userView_->Select(nick);
      SelectTarget(nick);
      break;
    case NickMenu::Command::Ignore: people.ToggleIgnore(nick); break;
    case NickMenu::Command::Friend: people.AddToFriends(nick); break;
    case NickMenu::Command::Black: people.AddToBlackList(nick); break;
    case NickMenu::Command::MidiQueue: AddToMidiQueue(nick); break;
    case NickMenu::Command::Tagline: phrase(lists.Tags()); break;
    case NickMenu::Command::Cantada: phrase(lists.Cantadas()); break;
    case NickMenu::Command::Machista: phrase(lists.Machista()); break;
    case NickMenu::Command::Onario: phrase(lists.Onario()); break;
    case NickMenu::Command::DownloadLink: visit_->SendRoomMessage(DownloadLinkMessage(nick, reserved)); break;
    case NickMenu::Command::FriendsOnly: people.SetFriendsOnly(!people.FriendsOnly); break;
  }
}

// ---- the "Ignore" submenu and the room's ignore list ----

void TfCenter2::FillIgnoreMenu(QMenu* ignore) {
  ignore->addAction(QStringLiteral("Lista de Ignorados"), this, &TfCenter2::EditIgnoreList);
  FilterSwitches& s = visit_->People().Switches;
  // The null entry keeps its menu slot but stays hidden and unconnected. Every other item is
  // checked before it is connected, so the initial state does not fire its handler. Each handler
  // writes straight into the visit's switches.
  const std::pair<QString, bool*> marks[] = {
      {QStringLiteral("Flood"), &s.flood},
      {QStringLiteral("Caps Lock"), nullptr},  // kept hidden; it never did anything
      {QStringLiteral("Spam"), &s.spam},
      {QStringLiteral("Auto resposta - Flood"), &s.replyFlood},
      {QStringLiteral("Auto resposta - Spam"), &s.replySpam},
      {QStringLiteral("Enviar mensagem ao ignorar"), &s.replyOnIgnore},
  };
  for (const auto& [caption, mark] : marks) {
    QAction* a = ignore->addAction(caption);
    a->setCheckable(true);
    if (!mark) {
      a->setVisible(false);
      continue;
    }
    a->setChecked(*mark);
    connect(a, &QAction::toggled, this, [mark](bool on) { *mark = on; });
  }
}

void TfCenter2::EditIgnoreList() {
  RoomPeople& people = visit_->People();
  const RoomSession& s = visit_->Session();
  TfPoly editor(this);
  editor.SetTexts(TfPoly::kRoomCaption, TfPoly::kRoomListLabel);
  editor.HideAddArea();
  editor.SetLines(people.IgnoredNicks);
  // The request carries this session's kind and tokens for the nick chosen in the editor.
  editor.ReceiveAgain = [&s](const QString& nick) {
    s.Post(ReceiveAgainRequest(s.Kind, s.EntryToken, s.SendToken, s.StreamCookie, nick));
  };
  // Accepting replaces the room's ignored nicks with the edited lines. Cancelling only refreshes
  // the user list.
  if (editor.exec() == QDialog::Accepted) people.SetIgnoredNicks(editor.Lines());
  else people.RefreshUserList();
}

}  // namespace zumbio
