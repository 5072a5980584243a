/*
 * Keeps one room's away state as two flags, manual_ and idle_, plus a seconds count that the
 * window advances with Tick. ManualOn, ManualOff and BossAway set or clear the manual flag through
 * On and Off. These reset the count and return the body notice with an optional announcement.
 * IdleAway changes only the idle flag. AutoReply builds the answer to messages addressed to the
 * user while either flag is set.
 */
#include "room/AwayMode.h"

#include "room/AwayTexts.h"
#include "room/Notice.h"
#include "text/Entities.h"
#include "text/Utilities.h"

namespace zumbio {

QString AwayOnNotice() {
  return QStringLiteral(
      "<b>Modo Away ligado!</b><br /> Agora você está impossibilitado de mandar mensagens, para voltar a mandar, "
      "apenas desligue o Modo Away.");
}

QString AwayOffNotice() {
  return QStringLiteral("<b>Modo Away desligado!</b><br /> Agora você pode mandar suas mensagens normalmente.");
}

AwayMode::AwayMode(bool announce, int answerIndex) : announce_(announce) { SetAnswerIndex(answerIndex); }

void AwayMode::SetAnswerIndex(int index) {
  // Out-of-range indexes are ignored, so the constructor leaves the default 0 in place.
  if (index >= 0 && index < kAnswers) answerIndex_ = index;
}

QString AwayMode::TimeText() const {
  TCronometro stopwatch;
  stopwatch.Set(seconds_);
  return stopwatch.Text();
}

RoomMessage AwayMode::ToEverybody(const QString& text, bool userMessage, const QString& action) const {
  // Every message built here goes to "+", with the given text and action.
  return RoomMessage{QStringLiteral("+"), text, userMessage, false, action};
}

// Going away by the user's hand or the boss key takes over from idle away,
// and coming back ends both: the user is at the keyboard either way.
AwayChange AwayMode::On(std::optional<RoomMessage> announcement) {
  manual_ = true;
  idle_ = false;
  seconds_ = 0;
  return AwayChange{true, AwayOnNotice(), std::move(announcement)};
}

AwayChange AwayMode::Off(std::optional<RoomMessage> announcement) {
  manual_ = false;
  idle_ = false;
  seconds_ = 0;
  return AwayChange{true, AwayOffNotice(), std::move(announcement)};
}

AwayChange AwayMode::ManualOn() { return On(std::nullopt); }

std::optional<RoomMessage> AwayMode::ManualOnAnnouncement(const std::optional<QString>& reason,
                                                          const QString& firstAction) const {
  if (!announce_) return std::nullopt;
  QString text = AwayOnAnnouncement();
  // A confirmed reason follows the announcement after one space; without one the text is left as
  // it is.
  if (reason) text += u' ' + *reason;
  return ToEverybody(text, true, firstAction);
}

AwayChange AwayMode::ManualOff(const QString& firstAction) {
  std::optional<RoomMessage> announcement;
  if (announce_)
    announcement = ToEverybody(BackAnnouncement() + QStringLiteral(" Tempo: ") + TimeText(), false, firstAction);
  return Off(std::move(announcement));
}

AwayChange AwayMode::BossAway(bool on, const QString& firstAction) {
  std::optional<RoomMessage> announcement;
  if (on) {
    // The boss-key announcement gets one trailing space and no reason.
    if (announce_) announcement = ToEverybody(AwayOnAnnouncement() + u' ', true, firstAction);
    return On(std::move(announcement));
  }
  if (announce_)
    announcement = ToEverybody(BackAnnouncement() + QStringLiteral(" Tempo: ") + TimeText(), true, firstAction);
  return Off(std::move(announcement));
}

AwayChange AwayMode::IdleAway(bool on) {
  // Nothing changes while manually away, or when the idle state is already the one asked for; the
  // returned change is then false.
  if (manual_ || idle_ == on) return {};
  idle_ = on;
  // Only leaving idle resets the count; going idle keeps it.
  if (!on) seconds_ = 0;
  // Idle switches carry no notice and no announcement.
  return AwayChange{true, QString(), std::nullopt};
}

bool IsAwayAnswer(const QString& text) {
  const QString plain = HtmlToPlainText(text).trimmed();
  // Tags are stripped first, so any text starting "[ " with " - Ausente ] " inside it matches,
  // including the answers AutoReply writes.
  return plain.startsWith(QStringLiteral("[ ")) && plain.contains(QStringLiteral(" - Ausente ] "));
}

std::optional<RoomMessage> AwayMode::AutoReply(const RoomEvent& event, const QString& serviceNick) const {
  // There is no answer to the user's own messages, to messages meant for somebody else, or to
  // another away answer.
  if (!Away() || event.FromMe || event.Target != serviceNick || IsAwayAnswer(event.Text)) return std::nullopt;
  const QString text = QStringLiteral("[ ") + ProgramName() + QStringLiteral(" 1.12 ®¹ - Ausente ] ") +
                       AwayAnswers().value(answerIndex_) + QStringLiteral(" (") + TimeText() + u')';
  // The answer goes back to the sender with the action "fala para". An index that has no text in
  // AwayAnswers adds an empty string.
  return RoomMessage{event.Sender, text, true, true, QStringLiteral("fala para")};
}

}  // namespace zumbio
