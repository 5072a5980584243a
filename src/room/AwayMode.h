#pragma once
// Away mode of one room: the three ways in (the user, the boss key, idle
// time), what the room is told when the user goes and comes back, and the
// automatic answer to every message addressed to the user while away.
//
// Pure logic: the window shows the notice, sends the announcement through
// SendRoomMessage, runs the one-second timer tAway while Away() and keeps
// "Enviar" enabled only while not Away().
#include <QString>
#include <optional>

#include "room/RoomEvent.h"
#include "room/SendRoomMessage.h"

namespace zumbio {

// What one switch of the mode asks of the window.
struct AwayChange {
  bool changed = false;                     // false: nothing happened
  QString notice;                           // the body notice, or empty
  std::optional<RoomMessage> announcement;  // to everybody, or none
};

class AwayMode {
 public:
  static constexpr int kAnswers = 18;

  // `announce` is "AvisarAway"; `answerIndex` is "MsgAway" (outside 0..17 it reads as 0).
  AwayMode(bool announce, int answerIndex);

  bool Manual() const { return manual_; }  // the user or the boss key (ManualAway)
  bool Idle() const { return idle_; }      // idle time (IdleAway)
  bool Away() const { return manual_ || idle_; }
  bool Announces() const { return announce_; }

  int Seconds() const { return seconds_; }  // AwaySeconds
  void Tick() { ++seconds_; }               // tAway: one more second

  int AnswerIndex() const { return answerIndex_; }  // AwayMessageIndex
  void SetAnswerIndex(int index);                    // outside 0..17: unchanged

  // The user switched away on and closed TfAway with OK. The announcement
  // comes apart: the window asks for a reason first (with "AvisarAway").
  AwayChange ManualOn();
  // With "AvisarAway": the announcement of ManualOn, with the reason box's
  // text when the box was confirmed; none without "AvisarAway".
  std::optional<RoomMessage> ManualOnAnnouncement(const std::optional<QString>& reason,
                                                  const QString& firstAction) const;
  AwayChange ManualOff(const QString& firstAction);
  // The boss key hid (true) or showed (false) the program.
  AwayChange BossAway(bool on, const QString& firstAction);
  // Idle time began (true) or ended; ignored while Manual().
  AwayChange IdleAway(bool on);

  // The reserved answer to a message from somebody else to the user while
  // away; none otherwise, and none to another program's away answer, so that
  // two users away do not answer each other for ever.
  std::optional<RoomMessage> AutoReply(const RoomEvent& event, const QString& serviceNick) const;

  // The stopwatch text of the time away ("N/A" for none).
  QString TimeText() const;

 private:
  AwayChange On(std::optional<RoomMessage> announcement);
  AwayChange Off(std::optional<RoomMessage> announcement);
  RoomMessage ToEverybody(const QString& text, bool userMessage, const QString& action) const;

  bool announce_;
  int answerIndex_ = 0;
  bool manual_ = false;
  bool idle_ = false;
  int seconds_ = 0;
};

// Whether a message text (HTML) is an away answer ("[ Name 1.12 ... - Ausente ] ...").
bool IsAwayAnswer(const QString& text);

// The body notices of switching away on and off.
QString AwayOnNotice();
QString AwayOffNotice();

}  // namespace zumbio
