/*
 * Turns the composer's state into one ComposedMessage. A leading slash command short-circuits
 * everything. Otherwise the text is capitalised and corrected, and that form is kept for the
 * history. Then the icon, sound, action, format codes, restylings and target are set. AddToHistory
 * and SlashCommandOf are the helpers the window uses around it.
 */
#include "room/OutgoingMessage.h"

#include <array>

#include "base/LogLine.h"
#include "room/SendTables.h"
#include "text/Converters.h"
#include "text/Corrector.h"
#include "text/Entities.h"
#include "text/Markup.h"

namespace zumbio {

SlashCommand SlashCommandOf(const QString& text) {
  static const std::array<std::pair<const char*, SlashCommand>, 11> commands{{
      {"/awa", SlashCommand::Away},        {"/sai", SlashCommand::Leave},   {"/pla", SlashCommand::Player},
      {"/rad", SlashCommand::Radio},       {"/con", SlashCommand::Connector}, {"/pro", SlashCommand::Search},
      {"/txc", SlashCommand::Converter},   {"/pre", SlashCommand::Preferences}, {"/sta", SlashCommand::StatusBar},
      {"/sys", SlashCommand::HideToTray},  {"/lst", SlashCommand::SendMidiQueue},
  }};
  // Only a prefix is compared, so "/awayxyz" gives Away and a text shorter than four characters
  // gives None.
  const QStringView head = QStringView(text).left(4);
  for (const auto& [name, command] : commands)
    if (head == QLatin1String(name)) return command;
  return SlashCommand::None;
}

void AddToHistory(QStringList& history, const QString& text, int maxCount) {
  // Duplicates are kept, and a maxCount of 0 leaves the history empty.
  history.prepend(text);
  while (history.size() > std::max(0, maxCount)) history.removeLast();
}

ComposedMessage ComposeFromComposer(const ComposerState& s) {
  ComposedMessage out;
  QString text = s.text;
  if (!text.isEmpty()) {
    out.command = SlashCommandOf(text);
    // A command returns with send false and no history text.
    if (out.command != SlashCommand::None) return out;
    if (s.capitaliseFirst) text = CapitaliseFirst(text);
    if (s.corrector) text = CorrectSpelling(text, *s.corrector);
    // The history gets the text before format encoding and restyling.
    out.historyText = text;
  }
  const bool bol = s.kind == ServerKind::Bol;
  const int iconIndex = bol ? s.iconIndexBol : s.iconIndexUol;
  // An empty text is still sent when an icon other than the no-icon one or a sound is chosen. For
  // example, an empty text with soundIndex 2 is sent.
  if (text.isEmpty() && iconIndex == NoIconIndex(s.kind) && s.soundIndex == 0) return out;

  RoomMessage& m = out.message;
  m.icon = IconCode(s.kind, iconIndex);
  m.sound = SoundCode(s.soundIndex);
  m.action = s.action;
  // Format codes are encoded before the upside-down and reverse styles, so those styles act on the
  // encoded text.
  text = EncodeFormatCodes(text);
  // Lower-cased in A to Z only: letters the fold left alone (Ø, ß, ...) keep their case.
  if (s.upsideDown) text = UpsideDownText(LowerAsciiLetters(FoldAccents(text)));
  if (s.reverse) text = ReverseText(text);
  m.text = EncodeWideCharEntities(text, false, false);
  m.target = DecodeBasicEntities(s.targetNick);
  if (m.target.trimmed() == QStringLiteral("Todos")) m.target = QStringLiteral("+");
  m.reserved = s.reserved;
  m.userMessage = true;
  out.send = true;
  return out;
}

}  // namespace zumbio
