// The room window's away and alert parts: the shortcut "Ausente", the items
// "Ausente (Away)" and "Mensagem de ausente..." of "Mais...", the away
// dialog and the reason box; the alerts the visit asks for and where the
// program stands for them. What away mode does is RoomVisit's (AwayMode).
#include <QAction>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "room/AwayTexts.h"
#include "room/ComposerPanel.h"
#include "room/RoomAlerts.h"
#include "room/TfAway.h"
#include "room/TfCenter2.h"

namespace zumbio {

void TfCenter2::BuildAwayItems() {
  miAway = pmMais_->addAction(QStringLiteral("Ausente (Away)"));
  miAway->setObjectName(QStringLiteral("miAway"));
  miAway->setCheckable(true);
  miMensagem = pmMais_->addAction(QStringLiteral("Mensagem de ausente..."));
  miMensagem->setObjectName(QStringLiteral("miMensagemAway"));
  connect(miAway, &QAction::triggered, this, &TfCenter2::ToggleAway);
  connect(miMensagem, &QAction::triggered, this, &TfCenter2::ChooseAwayAnswer);
  connect(fsbAway, &QToolButton::clicked, this, &TfCenter2::ToggleAway);
}

void TfCenter2::ToggleAway() {
  // A second toggle while away was set by hand switches away off at once, with no dialog. Only the
  // tool button is unchecked here; the menu item is left for SetAwayControls to update.
  if (visit_->Away().Manual()) {
    fsbAway->setChecked(false);
    visit_->SwitchAwayOff();
    return;
  }
  // On cancel it is unchecked again below, together with the tool button.
  miAway->setChecked(true);  // while the dialog shows
  TfAway dialog(AwayAnswers(), visit_->Away().AnswerIndex(), this);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The dialog's selection is stored whether or not it was accepted. Only acceptance switches away
  // mode on.
  visit_->SetAwayAnswer(dialog.Selected());
  if (!ok) {
    miAway->setChecked(false);
    fsbAway->setChecked(false);
    return;
  }
  visit_->SwitchAwayOn();
  fsbAway->setChecked(true);
  // The reason box appears only when the away state announces itself. Cancelling it passes
  // nullopt. Accepting an empty box passes an empty string, so the visit can tell the two cases
  // apart.
  if (!visit_->Away().Announces()) return;
  bool confirmed = false;
  const QString reason = QInputDialog::getText(this, QStringLiteral("Zumbio - Motivo do Away"),
                                               QStringLiteral("Mensagem à sala."), QLineEdit::Normal, QString(),
                                               &confirmed);
  visit_->AnnounceAway(confirmed ? std::optional<QString>(reason) : std::nullopt);
}

void TfCenter2::ChooseAwayAnswer() {
  TfAway dialog(AwayAnswers(), visit_->Away().AnswerIndex(), this);
  if (dialog.exec() == QDialog::Accepted) visit_->SetAwayAnswer(dialog.Selected());
}

// Sending is blocked for any kind of away. The menu item follows only manual away, so automatic
// away leaves it unchecked.
void TfCenter2::SetAwayControls(bool away, bool manual) {
  pControle->fbEnviar->setEnabled(!away);
  miAway->setChecked(manual);
}

void TfCenter2::Alert(const StepAlerts& alerts) { alerts_->Alert(alerts); }

void TfCenter2::MessageReceived(bool forUser) {
  // When markUnread_ is off, arrivals are not passed to the frame at all.
  if (markUnread_) frame_.MessageArrived(this, forUser);
}

AlertContext TfCenter2::AlertPlace() const {
  AlertContext c;
  c.applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
  // Inside an MDI area, "current" means the area's current subwindow. A room without a subwindow
  // parent falls back to being the active window.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    c.roomCurrent = sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
  else
    c.roomCurrent = isActiveWindow();
  c.bossHidden = frame_.BossHidden();
  return c;
}

}  // namespace zumbio
