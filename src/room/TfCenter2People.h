#pragma once
// The people side of the room window: the list view lvUsers with its groups
// and counter, the list's menu and the body's menu for a nick, the "Ignore"
// submenu of "Mais...", this room's ignore list in the list editor, and the
// window's answers to what RoomPeople asks (notices, the send path, boxes).
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "room/NickMenu.h"
#include "room/RoomPeople.h"
#include "room/UserListView.h"

class QMenu;
class QPoint;

namespace zumbio {

class FrameServices;
class TfCenter2;

class TfCenter2People : public QObject, public PeopleHost {
  Q_OBJECT
 public:
  TfCenter2People(TfCenter2& room, FrameServices& frame);

  RoomPeople& People() { return people_; }
  const RoomPeople& People() const { return people_; }
  UserListView& View() { return view_; }
  NickMenu* ListMenu() const { return pmUsuarios_; }
  NickMenu* BodyNickMenu() const { return pmNick_; }

  // The "Ignore" submenu of "Mais...", filled here.
  void FillIgnoreMenu(QMenu* ignore);
  // The body's menu for a nick clicked in a message (only a nick still present).
  void ShowBodyNickMenu(const QString& nick, const QPoint& at);
  // A nick clicked in the body: its entry selected and made the target; the
  // user's own nick when no entry can be selected.
  void NickClicked(const QString& nick);
  // "Lista de Ignorados", "Lista de ignorados nesta sala": this room's list in the editor.
  void EditIgnoreList();

  // The boxes; a test may answer them.
  std::function<std::optional<QString>(const QString& preset)> AskReason;
  std::function<void(const QString& text)> ShowMessage;
  // "Adicionar à Fila de Midis": the MIDI queue sets it when it exists (until then the item is disabled).
  std::function<void(const QString& nick)> AddToMidiQueue;

  // PeopleHost
  void ShowNotice(const QString& html) override;
  void SendRoomMessage(const RoomMessage& message) override;
  void PostServiceCommand(const QString& body) override;
  void UserListChanged() override;
  void SelectEntry(const QString& nick) override;
  void TargetsChanged() override;
  void ProgramListsChanged() override;
  std::optional<QString> AskIgnoreReason(const QString& preset) override;
  void Refuse(const QString& text) override;

 signals:
  // An ignore command went to a send worker (its form body).
  void ServiceCommandPosted(const QString& body);

 private:
  void OnListClicked();
  void OnListMenu(const QPoint& pos);
  void OnCommand(NickMenu::Command command, const QString& nick);
  NickMenu::State StateOf(const QString& nick) const;

  TfCenter2& room_;
  FrameServices& frame_;
  RoomPeople people_;
  UserListView view_;
  NickMenu* pmUsuarios_;
  NickMenu* pmNick_;
};

}  // namespace zumbio
