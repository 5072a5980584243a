#pragma once
// A room event as one entry of the room's body, and the forms in which
// entries are written into the body document.
//
// The service's parts of an entry (nicks, action, time, message, pictures)
// pass SafeHtml; the program's own links are added afterwards and are the
// only markup of an entry that calls the window (window.external) or the
// body's scripts.
#include <QString>

#include "base/SettingsKeys.h"
#include "room/RoomEvent.h"

namespace zumbio {

struct RoomSettings;

// The body menu's check marks and the shortcut toggles the assembly reads.
struct RenderOptions {
  QString serviceNick;            // the user's nick as the service names it
  bool showAvatars = true;        // "Visualizar avatares"
  bool showEmoticons = true;      // "Visualizar emoticons"
  bool showProfile = true;        // "Visualizar Perfil UOL (antigo UOLK)"
  bool oldProfile = true;         // "Perfil_UOL_Antigo": a plain profile link, not the service's widget
  bool showColours = true;        // "Visualizar mensagens coloridas"
  bool showFormats = true;        // "Visualizar mensagens formatadas"
  bool midiAllowed = false;       // "Permitir midi" down
  bool picturesAllowed = false;   // "Permitir imagens" down
  bool playerExists = false;      // the media player window exists (the MIDI link's hint)
  QString scrambleKey = Keys::Sala::ChaveCrypt.def;  // ScrambledMessageKey(): the key of "ZmbCrypt(" messages
};

// The options as the room window starts with them: its settings snapshot
// and the scrambled-message key (ScrambledMessageKey); the window keeps them
// and toggles the marks.
RenderOptions RenderOptionsOf(const RoomSettings& settings, const QString& serviceNick, const QString& scrambleKey);

struct RenderedEntry {
  QString html;          // the entry, for AppendEntryHtml
  QString profile;       // the sender's profile link or widget, as shown
  QString avatar;        // the sender's avatar picture, as shown
  // A message to the user from somebody else without a sound of its own: the
  // window plays the received-message sound when "Aviso sonoro ao receber
  // mensagens" is checked and the program is not hidden by the boss key.
  bool receivedSound = false;
  QString serviceSound;  // the program's sound for the service's sound of the message ("S07"), or empty
  QString midi;          // the message's MIDI link, for the player and its auto-play, or empty
  QString picture;       // the picture address of the message's extra block (UOL), or empty
};

// One event of kind UOL, BOL or classic (not an invitation: those go to
// InvitationNotice) as an entry.
RenderedEntry RenderEntry(const RoomEvent& event, const RenderOptions& options);

// "pessoal" (the user's own), "recebida" (to the user), "aviso" (a third
// party's entry or exit line) or "generica" (any other message).
QString EntryClass(bool notPersonal, bool isEntryOrExit, bool fromMe);

// The entry in its box with the delete button, as AppendEntry writes it.
QString AppendEntryHtml(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe);

}  // namespace zumbio
