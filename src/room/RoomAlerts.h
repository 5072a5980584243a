#pragma once
// Alerts in a room window: the menu "Aviso sonoro e popup (Opções)", the
// room's sounds (the service's sounds built into the program, the files of
// the settings), its desktop alert and the main frame's taskbar mark. What
// happens for an event is AlertRules'; this class plays, shows and marks.
#include <QObject>
#include <QPointer>
#include <memory>

#include "base/ServerKind.h"
#include "room/AlertRules.h"

class QAction;
class QMenu;

namespace zumbio {

class DesktopAlert;
class FrameServices;
class SoundPlayer;
class TfCenter2;
struct RenderedEntry;

class RoomAlerts : public QObject {
  Q_OBJECT
 public:
  RoomAlerts(TfCenter2& room, FrameServices& frame);
  ~RoomAlerts() override;

  AlertItems& Items() { return items_; }
  // Where the program stands now.
  AlertContext Context() const;

  // The dispatch's steps: 2, 4, 7 (after the entry is written) and 8.
  void MarkEntryExit(const RoomEvent& event);
  void Invitation(const RoomEvent& event);
  void EntryRendered(const RenderedEntry& entry);
  void Step(const RoomEvent& event);
  // The room was joined: BOL rooms show the BOL picture in their alerts.
  void Joined(ServerKind kind);

  void Play(const AlertSound& sound);
  // "Testar som": the received-message sound, whatever the items say.
  void TestSound();
  // "Escolher arquivo...": the file becomes this window's received-message sound.
  void ChooseReceivedSound();
  void ShowPopup(const AlertPopup& popup);

  QMenu* Menu() const { return pmAvisos_; }
  SoundPlayer& Sounds() { return *player_; }
  DesktopAlert* Popup() const;  // null until the first popup

  // The resource path of one of the program's sounds.
  static QString ProgramSoundPath(const QString& name);

 private:
  void BuildMenu();
  void BringRoomToFront();

  TfCenter2& room_;
  FrameServices& frame_;
  AlertItems items_;
  EntryExitFlags flags_;
  ServerKind pictureKind_ = ServerKind::Uol;
  SoundPlayer* player_;
  std::unique_ptr<DesktopAlert> popup_;
  QMenu* pmAvisos_ = nullptr;
};

}  // namespace zumbio
