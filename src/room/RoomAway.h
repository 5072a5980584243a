#pragma once
// Away mode in a room window: the shortcut "Ausente", the items "Ausente
// (Away)" and "Mensagem de ausente..." of "Mais...", the away dialog and the
// reason box, the timer tAway and "Enviar". What happens is AwayMode's.
#include <QObject>

#include "room/AwayMode.h"

class QAction;

namespace zumbio {

class TfCenter2;

class RoomAway : public QObject {
  Q_OBJECT
 public:
  explicit RoomAway(TfCenter2& room);

  const AwayMode& Mode() const { return mode_; }
  bool Away() const { return mode_.Away(); }
  bool Manual() const { return mode_.Manual(); }

  // The shortcut "Ausente", the item "Ausente (Away)" and "/awa".
  void Toggle();
  // "Mensagem de ausente...": the dialog picks the answer; the mode stays.
  void ChooseAnswer();
  // The main frame's boss key and idle detection.
  void SetBossAway(bool on);
  void SetIdleAway(bool on);
  // Step 6 of the dispatch: the answer to a message for the user while away.
  void AutoReply(const RoomEvent& event);

  QAction* miAway;      // "Ausente (Away)"
  QAction* miMensagem;  // "Mensagem de ausente..."

 private:
  void SwitchOn();
  void SwitchOff();
  void Apply(const AwayChange& change);
  void Send(const std::optional<RoomMessage>& message);
  QString FirstAction() const;

  TfCenter2& room_;
  AwayMode mode_;
};

}  // namespace zumbio
