/*
 * Connects the room window's away controls to an AwayMode and carries out the changes it returns.
 * Toggle goes to SwitchOn or SwitchOff depending on whether manual away is on; boss and idle
 * detection come in through SetBossAway and SetIdleAway. Every change passes through Apply, which
 * shows the notice, sends the announcement, keeps tAway running only while away and disables
 * "Enviar" during that time.
 */
#include "room/RoomAway.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "room/AwayTexts.h"
#include "room/ComposerPanel.h"
#include "room/TfAway.h"
#include "room/TfCenter2.h"

namespace zumbio {

RoomAway::RoomAway(TfCenter2& room)
    : QObject(&room), room_(room), mode_(room.Settings().announceAway, room.Settings().awayMessage) {
  miAway = room.MoreMenu()->addAction(QStringLiteral("Ausente (Away)"));
  miAway->setObjectName(QStringLiteral("miAway"));
  miAway->setCheckable(true);
  miMensagem = room.MoreMenu()->addAction(QStringLiteral("Mensagem de ausente..."));
  miMensagem->setObjectName(QStringLiteral("miMensagemAway"));
  connect(miAway, &QAction::triggered, this, &RoomAway::Toggle);
  connect(miMensagem, &QAction::triggered, this, &RoomAway::ChooseAnswer);
  connect(room.fsbAway, &QToolButton::clicked, this, &RoomAway::Toggle);
  // Each tAway timeout advances the mode; Apply decides whether the timer runs.
  connect(&room.tAway, &QTimer::timeout, this, [this] { mode_.Tick(); });
}

// The first entry of the action box, handed to the mode for the messages it builds.
QString RoomAway::FirstAction() const { return room_.pControle->cbAction->itemText(0); }

void RoomAway::Toggle() {
  if (mode_.Manual()) SwitchOff();
  else SwitchOn();
}

void RoomAway::SwitchOn() {
  // The item is checked before the dialog and unchecked together with the shortcut on cancel; the
  // chosen answer index is kept even when the dialog is cancelled.
  miAway->setChecked(true);
  TfAway dialog(AwayAnswers(), mode_.AnswerIndex(), &room_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  mode_.SetAnswerIndex(dialog.Selected());
  if (!ok) {
    miAway->setChecked(false);
    room_.fsbAway->setChecked(false);
    return;
  }
  Apply(mode_.ManualOn());
  room_.fsbAway->setChecked(true);
  if (!mode_.Announces()) return;
  bool confirmed = false;
  const QString reason = QInputDialog::getText(&room_, QStringLiteral("Zumbio - Motivo do Away"),
                                               QStringLiteral("Mensagem à sala."), QLineEdit::Normal, QString(),
                                               &confirmed);
  // A cancelled reason box gives nullopt, not an empty reason, so the mode can tell the two apart.
  Send(mode_.ManualOnAnnouncement(confirmed ? std::optional<QString>(reason) : std::nullopt, FirstAction()));
}

void RoomAway::SwitchOff() {
  room_.fsbAway->setChecked(false);
  miAway->setChecked(false);
  Apply(mode_.ManualOff(FirstAction()));
}

void RoomAway::ChooseAnswer() {
  TfAway dialog(AwayAnswers(), mode_.AnswerIndex(), &room_);
  if (dialog.exec() == QDialog::Accepted) mode_.SetAnswerIndex(dialog.Selected());
}

void RoomAway::SetBossAway(bool on) {
  miAway->setChecked(on);
  Apply(mode_.BossAway(on, FirstAction()));
}

void RoomAway::SetIdleAway(bool on) { Apply(mode_.IdleAway(on)); }

void RoomAway::AutoReply(const RoomEvent& event) { Send(mode_.AutoReply(event, room_.Session().ServiceNick)); }

void RoomAway::Apply(const AwayChange& change) {
  // An unchanged mode touches nothing: no notice, message, timer or button.
  if (!change.changed) return;
  if (!change.notice.isEmpty()) room_.ShowNotice(change.notice);
  Send(change.announcement);
  if (mode_.Away()) {
    // Started only when idle, so a second change while away does not restart the running period.
    if (!room_.tAway.isActive()) room_.tAway.start();
  } else {
    room_.tAway.stop();
  }
  room_.pControle->fbEnviar->setEnabled(!mode_.Away());
}

void RoomAway::Send(const std::optional<RoomMessage>& message) {
  if (message) room_.Session().SendRoomMessage(*message);
}

}  // namespace zumbio
