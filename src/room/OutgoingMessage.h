#pragma once
// What "Enviar" (or Enter) does with the composer's text, as one pure step:
// the slash commands, the restylings and the message handed to
// SendRoomMessage. The window applies the result: runs the command, adds to
// the history, empties the composer, resets the icon and sound, sends.
#include <QString>
#include <QStringList>

#include "room/SendRoomMessage.h"

namespace zumbio {

class CorrectorTable;

enum class SlashCommand {
  None,
  Away,           // "/awa": toggle away mode
  Leave,          // "/sai": leave the room ("Sair")
  Player,         // "/pla": the media player
  Radio,          // "/rad": the web radio
  Connector,      // "/con": bring the connector to the front
  Search,         // "/pro": the search window
  Converter,      // "/txc": the character converter
  Preferences,    // "/pre"
  StatusBar,      // "/sta": the main frame's status-bar command
  HideToTray,     // "/sys"
  SendMidiQueue,  // "/lst"
};

// The command named by the text's first four characters (letter case counts).
SlashCommand SlashCommandOf(const QString& text);

// The sent text goes to the top of the history; past maxCount items the
// oldest go (a maxCount below 0 counts as 0).
void AddToHistory(QStringList& history, const QString& text, int maxCount);

struct ComposerState {
  ServerKind kind = ServerKind::Uol;
  QString text;                          // the composer's text
  bool capitaliseFirst = false;          // "Primeira letra sempre Maiúscula"
  const CorrectorTable* corrector = nullptr;  // the table when "Corretor" is checked
  int iconIndexUol = 34;                 // IconIndexUol (UOL, classic)
  int iconIndexBol = 23;                 // IconIndexBol
  int soundIndex = 0;                    // the sound list's selection
  QString action = QStringLiteral("fala para");  // the action list's text
  bool upsideDown = false;               // converter "ıuʌǝɹʇıpo"
  bool reverse = false;                  // converter "oirártnoc oA"
  QString targetNick;                    // the current tab's Nick
  bool reserved = false;                 // the "Reservado" box
};

struct ComposedMessage {
  SlashCommand command = SlashCommand::None;  // when set: run it, empty the composer, send nothing
  QString historyText;  // the text for the history ("Msgs"), empty for none
  bool send = false;    // false: nothing is sent and the composer stays as it is
  RoomMessage message;  // for SendRoomMessage when send
};

ComposedMessage ComposeFromComposer(const ComposerState& state);

}  // namespace zumbio
