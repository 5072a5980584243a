#pragma once
// When a room alerts the user, and how: the sound/popup menu's items, the
// entry and exit flags of the dispatch, which sound plays, whether a popup
// shows and with what, and when the taskbar is marked. Pure decisions; the
// window plays, shows and marks (RoomAlerts).
#include <QString>

#include "room/RoomEvent.h"

namespace zumbio {

struct RenderedEntry;
struct RoomSettings;

// The items of the menu "Aviso sonoro e popup (Opções)": they start from the
// room's settings; clicking one toggles it for this window only (nothing is
// saved).
struct AlertItems {
  bool soundReceive = false;    // "Aviso sonoro ao receber mensagens"
  QString receiveFile;          // "Recebe_Text", or the file chosen with "Escolher arquivo..."
  bool soundEnter = false, soundLeave = false, soundFriendEnter = false, soundFriendLeave = false;
  QString enterFile, leaveFile, friendEnterFile, friendLeaveFile;
  bool popReceive = true;       // "Aviso popup ao receber mensagens"
  bool popEnter = false, popLeave = false, popFriendEnter = false, popFriendLeave = false;
  int popDelayMs = 7000;        // "Pop_Delay" seconds
  bool desktopNotifications = false;  // popups as the desktop's notifications ("NotificacoesDoSistema")
};

inline constexpr int kPopDelayMin = 3, kPopDelayMax = 5000;  // seconds
AlertItems AlertItemsOf(const RoomSettings& settings);

// The received-message sound actually played: the file when it exists, else
// the program folder's "som/bipbip.wav".
QString ReceivedSoundFile(const QString& chosen);

// A sound to play: one of the program's own (the service's sounds) or a file.
struct AlertSound {
  enum class Source { None, Program, File };
  Source source = Source::None;
  QString name;  // the program's sound ("S07", "VUVU") or the file's path
  bool operator==(const AlertSound&) const = default;
};

// The program's sound for the service's name of it ("s07" and "S07" are "S07").
QString ProgramSoundName(const QString& serviceName);

// Step 2 of the dispatch: an entry or exit line of somebody else is flagged
// when an item that could alert for it is checked.
struct EntryExitFlags {
  bool entry = false;
  bool exit = false;
};
EntryExitFlags MarkEntryExit(const RoomEvent& event, const AlertItems& items);

// Where the program stands when the event arrives.
struct AlertContext {
  bool applicationActive = true;  // one of the program's windows is the active one
  bool roomCurrent = true;        // this room is the frame's current child window
  bool bossHidden = false;        // the boss key hid the program
};

// Popups show only while the program or the room is in the background, and
// never while the boss key hides the program.
bool PopupAllowed(const AlertContext& context);

// Step 7 of the dispatch: the sound of the entry just written: the service's sound of the
// message, else the received-message sound for a message to the user.
AlertSound RenderedSound(const RenderedEntry& entry, const AlertItems& items, const AlertContext& context);

struct AlertPopup {
  bool show = false;
  QString caption;
  QString text;
};

// Step 8 of the dispatch: popups and sounds for messages to the user and for entries and
// exits, and the taskbar mark.
struct StepAlerts {
  AlertSound sound;
  AlertPopup popup;
  bool markTaskbar = false;  // mark and flash the main frame's taskbar button
};
StepAlerts AlertsFor(const RoomEvent& event, const EntryExitFlags& flags, bool senderIsFriend,
                     const AlertItems& items, const AlertContext& context);

// Step 4 of the dispatch: the popup of a private-room invitation.
AlertPopup InvitationPopup(const RoomEvent& event, const AlertContext& context);

}  // namespace zumbio
