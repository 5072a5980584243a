#include "room/TfCenter2People.h"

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
#include "uisupport/FrameServices.h"

namespace zumbio {

TfCenter2People::TfCenter2People(TfCenter2& room, FrameServices& frame)
    : QObject(&room),
      room_(room),
      frame_(frame),
      people_(*this, *room.session_, room.targets_, frame.Lists(), room.tAutoIgnore),
      view_(room.lvUsers, room.lPessoas, this),
      pmUsuarios_(new NickMenu(NickMenu::Place::UserList, &room)),
      pmNick_(new NickMenu(NickMenu::Place::Body, &room)) {
  QTreeWidget* list = room.lvUsers;
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QTreeWidget::itemClicked, this, &TfCenter2People::OnListClicked);
  connect(list, &QTreeWidget::customContextMenuRequested, this, &TfCenter2People::OnListMenu);
  for (NickMenu* menu : {pmUsuarios_, pmNick_}) connect(menu, &NickMenu::Chosen, this, &TfCenter2People::OnCommand);
  // A click on the tab strip selects the entry of the tab's nick.
  connect(room.pControle->pcWhoto, &QTabBar::tabBarClicked, this,
          [this](int index) { if (index >= 0) view_.Select(room_.targets_.CurrentTab().nick); });
  connect(room.fsbIgnorados, &QToolButton::clicked, this, &TfCenter2People::EditIgnoreList);
}

// ---- the window's answers ----

void TfCenter2People::ShowNotice(const QString& html) { room_.ShowNotice(html); }

void TfCenter2People::SendRoomMessage(const RoomMessage& message) { room_.Session().SendRoomMessage(message); }

void TfCenter2People::PostServiceCommand(const QString& body) {
  const RoomSession& s = room_.Session();
  PostRoomMessage(ServiceIgnoreRequest(s.Kind, s.EntryToken, s.SendToken, s.StreamCookie, body, s.Settings().sendPriority));
  emit ServiceCommandPosted(body);
}

void TfCenter2People::UserListChanged() { view_.Mirror(people_.List()); }

void TfCenter2People::SelectEntry(const QString& nick) { view_.Select(nick); }

void TfCenter2People::TargetsChanged() { room_.MirrorTargetTabs(); }

void TfCenter2People::ProgramListsChanged() { frame_.ListsEdited(); }

std::optional<QString> TfCenter2People::AskIgnoreReason(const QString& preset) {
  if (AskReason) return AskReason(preset);
  bool ok = false;
  const QString reason = QInputDialog::getText(&room_, QStringLiteral("Zumbio - Motivo do Ignore"),
                                               QStringLiteral("Mensagem ao ignorado."), QLineEdit::Normal, preset, &ok);
  return ok ? std::optional<QString>(reason) : std::nullopt;
}

void TfCenter2People::Refuse(const QString& text) {
  if (ShowMessage) ShowMessage(text);
  else QMessageBox::information(&room_, QStringLiteral("Zumbio"), text);
}

// ---- the list and its menu ----

void TfCenter2People::OnListClicked() {
  // With no entry selected the first one is.
  if (view_.SelectedNick().isEmpty()) view_.Select(people_.List().Entries().first().nick);
  room_.pControle->FocusComposer();
  room_.SelectTarget(view_.SelectedNick());
}

void TfCenter2People::OnListMenu(const QPoint& pos) {
  QTreeWidget* list = room_.lvUsers;
  if (QTreeWidgetItem* item = list->itemAt(pos); item && item->parent()) list->setCurrentItem(item);
  const QString nick = view_.SelectedNick();
  if (nick.isEmpty() || !list->hasFocus()) return;
  pmUsuarios_->Prepare(StateOf(nick));
  pmUsuarios_->popup(list->viewport()->mapToGlobal(pos));
}

void TfCenter2People::ShowBodyNickMenu(const QString& nick, const QPoint& at) {
  if (!room_.Session().PresentNicks.contains(nick)) return;
  pmNick_->Prepare(StateOf(nick));
  pmNick_->popup(at);
}

void TfCenter2People::NickClicked(const QString& nick) {
  const QString previous = view_.SelectedNick();
  if (view_.Select(nick)) {
    room_.SelectTarget(nick);
    return;
  }
  if (!previous.isEmpty()) view_.Select(previous);
  room_.SelectTarget(room_.Session().ServiceNick);
}

NickMenu::State TfCenter2People::StateOf(const QString& nick) const {
  NickMenu::State s;
  s.nick = nick;
  s.ignored = people_.IsIgnored(nick);
  s.isFriend = people_.IsFriend(nick);
  s.blackListed = people_.IsBlackListed(nick);
  s.friendsOnly = people_.FriendsOnly;
  s.midiQueue = bool(AddToMidiQueue);
  return s;
}

void TfCenter2People::OnCommand(NickMenu::Command command, const QString& nick) {
  const bool reserved = room_.pControle->cbRSV->isChecked();
  const ProgramLists& lists = frame_.Lists();
  auto phrase = [&](const QStringList& phrases) {
    if (const auto message = PhraseMessage(nick, reserved, phrases)) SendRoomMessage(*message);
  };
  switch (command) {
    case NickMenu::Command::Message:
      view_.Select(nick);
      room_.SelectTarget(nick);
      break;
    case NickMenu::Command::Ignore: people_.ToggleIgnore(nick); break;
    case NickMenu::Command::Friend: people_.AddToFriends(nick); break;
    case NickMenu::Command::Black: people_.AddToBlackList(nick); break;
    case NickMenu::Command::MidiQueue:
      if (AddToMidiQueue) AddToMidiQueue(nick);
      break;
    case NickMenu::Command::Tagline: phrase(lists.Tags()); break;
    case NickMenu::Command::Cantada: phrase(lists.Cantadas()); break;
    case NickMenu::Command::Machista: phrase(lists.Machista()); break;
    case NickMenu::Command::Onario: phrase(lists.Onario()); break;
    case NickMenu::Command::DownloadLink: SendRoomMessage(DownloadLinkMessage(nick, reserved)); break;
    case NickMenu::Command::FriendsOnly: people_.SetFriendsOnly(!people_.FriendsOnly); break;
  }
}

// ---- the "Ignore" submenu and the room's ignore list ----

void TfCenter2People::FillIgnoreMenu(QMenu* ignore) {
  ignore->addAction(QStringLiteral("Lista de Ignorados"), this, &TfCenter2People::EditIgnoreList);
  FilterSwitches& s = people_.Switches;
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

void TfCenter2People::EditIgnoreList() {
  const RoomSession& s = room_.Session();
  TfPoly editor(&room_);
  editor.SetTexts(TfPoly::kRoomCaption, TfPoly::kRoomListLabel);
  editor.HideAddArea();
  editor.SetLines(people_.IgnoredNicks);
  editor.ReceiveAgain = [&s](const QString& nick) {
    PostRoomMessage(ReceiveAgainRequest(s.Kind, s.EntryToken, s.SendToken, s.StreamCookie, nick));
  };
  if (editor.exec() == QDialog::Accepted) people_.SetIgnoredNicks(editor.Lines());
  else people_.RefreshUserList();
}

}  // namespace zumbio

// ---- the room window's steps that belong to the people side ----

namespace zumbio {

void TfCenter2::RefreshUserList() { people_->People().RefreshUserList(); }
void TfCenter2::EditIgnoreList() { people_->EditIgnoreList(); }
void TfCenter2::RefreshUserList(const QString& participants) { people_->People().RefreshUserList(participants); }
TargetTabs::Room TfCenter2::TabRoom() const { return people_->People().TabRoom(); }
SenderFilter TfCenter2::FilterSender(const RoomEvent& event) { return people_->People().FilterSender(event); }
bool TfCenter2::CheckSpam(const RoomEvent& event) { return people_->People().CheckSpam(event, event.Rendered); }
void TfCenter2::CheckFlood(const RoomEvent& event) { people_->People().CheckFlood(event); }
void TfCenter2::RestartFloodWindow() { people_->People().RestartFloodWindow(); }

}  // namespace zumbio
