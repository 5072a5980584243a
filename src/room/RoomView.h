#pragma once
// What a room visit asks of its window: the narrow view RoomVisit and its
// people side write to. The room window implements it; the visit's tests
// record it.
#include <QString>
#include <QStringList>
#include <optional>

#include "room/AlertRules.h"
#include "room/SendRoomMessage.h"

namespace zumbio {

class RoomView {
 public:
  virtual ~RoomView() = default;

  // The body: a text as it is (the socket's error), an entry in its box, a
  // notice of the program.
  virtual void WriteBody(const QString& html, bool autoScroll) = 0;
  virtual void AppendEntry(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe) = 0;
  virtual void ShowNotice(const QString& html) = 0;

  // The user list changed (the view mirrors RoomPeople::List()); no entry is
  // the composer's target any more (the view selects the nick's); the target
  // tabs changed (the view mirrors RoomVisit::Targets()).
  virtual void UserListChanged() = 0;
  virtual void SelectEntry(const QString& nick) = 0;
  virtual void TargetsChanged() = 0;

  // Whichever of a sound, a popup and the taskbar mark the alerts hold, and
  // where the program stands for them.
  virtual void Alert(const StepAlerts& alerts) = 0;
  virtual AlertContext AlertPlace() const = 0;
  // A message of somebody else's reached the body (addressed or reserved to
  // the user when `forUser`): the frame counts it while the room is not in
  // front. A view that counts nothing leaves it as it is.
  virtual void MessageReceived(bool /*forUser*/) {}

  // Away mode switched: "Enviar" works only while not away; the away mark
  // shows while away by hand or by the boss key.
  virtual void SetAwayControls(bool away, bool manual) = 0;

  // The boxes of the people commands: the reason sent to an ignored nick
  // (nothing when cancelled), a message that refuses a command.
  virtual std::optional<QString> AskIgnoreReason(const QString& preset) = 0;
  virtual void Refuse(const QString& text) = 0;

  // The friend or black list changed (every open room redraws its marks);
  // the room was recorded in the history.
  virtual void ProgramListsChanged() = 0;
  virtual void HistoryRecorded() = 0;

  // What the composer adds to the user's own messages (prefix, suffix, colours).
  virtual SendStyle CurrentSendStyle() const = 0;

  // A message's MIDI link for the media player, with its sender and
  // recipient (the window adds its caption as the room).
  virtual void HandMidiToPlayer(const QString& link, const QString& sender, const QString& recipient) = 0;

  // The room was joined and the room's saved MIDI queue ("SalvarFila") was
  // read: it replaces the queue and the queue shows.
  virtual void RestoreMidiQueue(const QStringList& lines) { (void)lines; }

  // The visit ends by itself (a refusal, no token): the window closes.
  virtual void Close() = 0;
};

}  // namespace zumbio
