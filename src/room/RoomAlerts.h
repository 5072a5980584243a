#pragma once
// Alerts in a room window: the menu "Aviso sonoro e popup (Opções)" over the
// visit's alert items, the room's sounds (the service's sounds built into
// the program, the files of the settings), its desktop alert and the main
// frame's taskbar mark. What happens for an event is decided by the visit
// (AlertRules); this class plays, shows and marks.
#include <QObject>
#include <memory>

#include "base/ServerKind.h"
#include "room/AlertRules.h"

class QMenu;
class QWidget;

namespace zumbio {

class DesktopAlert;
class DesktopNotifications;
class SoundPlayer;

class RoomAlerts : public QObject {
  Q_OBJECT
 public:
  // room: the room window, which the popup names and brings to the front;
  // BOL rooms show the BOL picture in their popups, the others UOL's.
  RoomAlerts(QWidget& room, AlertItems& items, ServerKind kind);
  ~RoomAlerts() override;

  AlertItems& Items() { return items_; }

  // Whichever of a sound, a popup and the taskbar mark the alerts hold.
  void Alert(const StepAlerts& alerts);
  void Play(const AlertSound& sound);
  // "Testar som": the received-message sound, whatever the items say.
  void TestSound();
  // "Escolher arquivo...": the file becomes this window's received-message sound.
  void ChooseReceivedSound();
  // The popup: the program's window, or the desktop's notification when the
  // item says so (the window again when the desktop has none).
  void ShowPopup(const AlertPopup& popup);

  QMenu* Menu() const { return pmAvisos_; }
  SoundPlayer& Sounds() { return *player_; }
  DesktopAlert* Popup() const;  // null until the first popup

  // The resource path of one of the program's sounds.
  static QString ProgramSoundPath(const QString& name);

 private:
  void BuildMenu();
  void BringRoomToFront();
  void ShowOwnPopup(const AlertPopup& popup);

  QWidget& room_;
  AlertItems& items_;
  ServerKind pictureKind_;
  SoundPlayer* player_;
  std::unique_ptr<DesktopAlert> popup_;
  DesktopNotifications* notifications_ = nullptr;
  QMenu* pmAvisos_ = nullptr;
};

}  // namespace zumbio
