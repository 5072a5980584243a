/*
 * Pure functions that turn a room's settings and events into alert decisions. AlertItemsOf builds
 * the menu items from RoomSettings. MarkEntryExit flags entry and exit lines, and AlertsFor uses
 * those flags and items to choose the sound, popup and taskbar mark for one event. RenderedSound
 * picks the sound of a written entry, and InvitationPopup the popup of an invitation. Each
 * function falls back to the empty AlertSound or AlertPopup, which means nothing is played or
 * shown.
 */
#include "room/AlertRules.h"

#include <QFileInfo>
#include <algorithm>

#include "base/SettingsKeys.h"
#include "room/RenderEntry.h"
#include "room/RoomSettings.h"
#include "text/Avatars.h"
#include "text/Entities.h"

namespace zumbio {
namespace {

// Entries and exits are told apart by these substrings of the event's action.
const QString kEnters = QStringLiteral("entra na sala...");
const QString kLeaves = QStringLiteral("sai da sala...");

AlertSound FileSound(bool checked, const QString& file) {
  // A sound needs both its item checked and a file; anything else gives the empty AlertSound.
  if (!checked || file.isEmpty()) return {};
  return AlertSound{AlertSound::Source::File, file};
}

}  // namespace

AlertItems AlertItemsOf(const RoomSettings& s) {
  AlertItems items;
  items.soundReceive = s.soundReceive;
  items.receiveFile = s.soundReceiveFile;
  items.soundEnter = s.soundEnter;
  items.enterFile = s.soundEnterFile;
  items.soundLeave = s.soundLeave;
  items.leaveFile = s.soundLeaveFile;
  items.soundFriendEnter = s.soundFriendEnter;
  items.friendEnterFile = s.soundFriendEnterFile;
  items.soundFriendLeave = s.soundFriendLeave;
  items.friendLeaveFile = s.soundFriendLeaveFile;
  items.popReceive = s.popReceive;
  items.popEnter = s.popEnter;
  items.popLeave = s.popLeave;
  items.popFriendEnter = s.popFriendEnter;
  items.popFriendLeave = s.popFriendLeave;
  // "Pop_Delay" is 3 to 5000 seconds; other stored values are brought into that range.
  items.popDelayMs = std::clamp(s.popDelay, kPopDelayMin, kPopDelayMax) * 1000;
  items.desktopNotifications = s.desktopNotifications;
  return items;
}

QString ReceivedSoundFile(const QString& chosen) {
  const QFileInfo file(chosen);
  // An empty choice, or a chosen file that no longer exists, falls back to the default value of
  // Keys::Som::RecebeText.
  if (!chosen.isEmpty() && file.isFile()) return chosen;
  return Keys::Som::RecebeText().def;
}

QString ProgramSoundName(const QString& serviceName) { return serviceName.toUpper(); }

EntryExitFlags MarkEntryExit(const RoomEvent& e, const AlertItems& items) {
  // Lines that are not entries or exits, and the user's own lines, get no flags.
  if (!e.IsEntryOrExit() || e.FromMe) return {};
  EntryExitFlags flags;
  // The friend items count too: a user may want to hear only friends.
  flags.entry = e.Action.contains(kEnters) &&
                (items.soundEnter || items.popEnter || items.soundFriendEnter || items.popFriendEnter);
  flags.exit = e.Action.contains(kLeaves) &&
               (items.soundLeave || items.popLeave || items.soundFriendLeave || items.popFriendLeave);
  return flags;
}

// For example, with the program active and this room current, no popup shows. Either one in the
// background allows a popup, unless the boss key hides the program.
bool PopupAllowed(const AlertContext& c) { return (!c.applicationActive || !c.roomCurrent) && !c.bossHidden; }

AlertSound RenderedSound(const RenderedEntry& entry, const AlertItems& items, const AlertContext& context) {
  if (context.bossHidden) return {};
  // The service's sound of a message wins over the received-message sound.
  if (!entry.serviceSound.isEmpty())
    return AlertSound{AlertSound::Source::Program, ProgramSoundName(entry.serviceSound)};
  if (entry.receivedSound && items.soundReceive)
    return AlertSound{AlertSound::Source::File, ReceivedSoundFile(items.receiveFile)};
  return {};
}

StepAlerts AlertsFor(const RoomEvent& e, const EntryExitFlags& flags, bool senderIsFriend, const AlertItems& items,
                     const AlertContext& context) {
  StepAlerts out;
  const QString person = StripAvatarCode(e.Sender);
  if (!e.FromMe && !e.NotPersonal && items.popReceive) {
    // Text from the Bol server is used as it is; from other servers the HTML is turned into plain
    // text and trimmed.
    const QString text = e.server == ServerKind::Bol ? e.Text : HtmlToPlainText(e.Text).trimmed();
    out.popup = AlertPopup{true, person, text};
  }
  if (e.IsEntryOrExit() && !e.FromMe && (flags.entry || flags.exit)) {
    // When both flags are set, the entry's items are the ones used.
    const bool entry = flags.entry;
    const bool sound = senderIsFriend ? (entry ? items.soundFriendEnter : items.soundFriendLeave)
                                      : (entry ? items.soundEnter : items.soundLeave);
    const QString file = senderIsFriend ? (entry ? items.friendEnterFile : items.friendLeaveFile)
                                        : (entry ? items.enterFile : items.leaveFile);
    out.sound = FileSound(sound, file);
    const bool popup = senderIsFriend ? (entry ? items.popFriendEnter : items.popFriendLeave)
                                      : (entry ? items.popEnter : items.popLeave);
    // An entry or exit popup replaces a received-message popup chosen above.
    if (popup)
      out.popup = AlertPopup{true, person,
                             QStringLiteral("\r\n") + (entry ? QStringLiteral("Entra na sala...") : QStringLiteral("Sai da sala..."))};
  }
  // The boss key and PopupAllowed are applied last, so they override every choice above.
  if (context.bossHidden) out.sound = {};
  if (!PopupAllowed(context)) out.popup = {};
  // While the boss key hides the program its tray picture stays plain.
  out.markTaskbar = !context.applicationActive && !e.NotPersonal && !context.bossHidden;
  return out;
}

AlertPopup InvitationPopup(const RoomEvent& e, const AlertContext& context) {
  if (!PopupAllowed(context)) return {};
  // The service leaves the sender empty; the inviter is the invitation's first argument.
  const QString inviter = e.Sender.isEmpty() ? e.Invitation.section(QStringLiteral("','"), 0, 0).trimmed() : e.Sender;
  return AlertPopup{true, StripAvatarCode(inviter), QStringLiteral("Enviou um pedido de conversa privativa.")};
}

}  // namespace zumbio
