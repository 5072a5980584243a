/*
 * Carries out a room window's alerts once the visit has decided them. The constructor loads the
 * built-in sounds and builds the check menu, whose items write straight into the shared
 * AlertItems, so later sounds and popups read the user's latest choices. Alert runs popup, sound
 * and taskbar mark in that order. ShowPopup uses the desktop's notifications when the items ask
 * for them, and the program's own DesktopAlert, made on first use, otherwise or as fallback.
 * Activating a desktop notice or clicking the own popup's picture brings the room to the front.
 */
#include "room/RoomAlerts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "platform/DesktopAlert.h"
#include "platform/DesktopNotifications.h"
#include "platform/SoundPlayer.h"
#include "platform/TaskbarMark.h"
#include "uisupport/ProgramIcons.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this free function; without it the
// ":/som/" paths of ProgramSoundPath find nothing.
static void InitRoomSounds() { Q_INIT_RESOURCE(RoomSounds); }

namespace zumbio {

RoomAlerts::RoomAlerts(QWidget& room, AlertItems& items, ServerKind kind)
    : QObject(&room),
      room_(room),
      items_(items),
      pictureKind_(kind == ServerKind::Bol ? ServerKind::Bol : ServerKind::Uol),
      player_(new SoundPlayer(this)) {
  InitRoomSounds();
  BuildMenu();
}

RoomAlerts::~RoomAlerts() = default;

// Example: "S07" becomes ":/som/S07.wav".
QString RoomAlerts::ProgramSoundPath(const QString& name) { return QStringLiteral(":/som/") + name + QStringLiteral(".wav"); }

DesktopAlert* RoomAlerts::Popup() const { return popup_.get(); }

void RoomAlerts::BuildMenu() {
  pmAvisos_ = new QMenu(QStringLiteral("Aviso sonoro e popup (Opções)"), &room_);
  pmAvisos_->setObjectName(QStringLiteral("pmAvisos"));
  // Each check item starts from its bool in items_ and writes back on every toggle. The slot keeps
  // a pointer into items_, so the AlertItems must outlive the menu.
  auto item = [this](QMenu* menu, const QString& caption, bool* value) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    a->setChecked(*value);
    connect(a, &QAction::toggled, this, [value](bool on) { *value = on; });
    return a;
  };
  item(pmAvisos_, QStringLiteral("Aviso sonoro ao receber mensagens"), &items_.soundReceive);
  QMenu* more = pmAvisos_->addMenu(QStringLiteral("Mais..."));
  more->addAction(QStringLiteral("Testar som"), this, &RoomAlerts::TestSound);
  more->addAction(QStringLiteral("Escolher arquivo..."), this, &RoomAlerts::ChooseReceivedSound);
  more->addAction(QStringLiteral("Usar arquivo remoto"))->setVisible(false);  // does nothing
  pmAvisos_->addSeparator();
  item(pmAvisos_, QStringLiteral("Entra na sala"), &items_.soundEnter);
  item(pmAvisos_, QStringLiteral("Sai da sala"), &items_.soundLeave);
  item(pmAvisos_, QStringLiteral("Amigo entra na sala"), &items_.soundFriendEnter);
  item(pmAvisos_, QStringLiteral("Amigo sai da sala"), &items_.soundFriendLeave);
  pmAvisos_->addSeparator();
  item(pmAvisos_, QStringLiteral("Aviso popup ao receber mensagens"), &items_.popReceive);
  item(pmAvisos_, QStringLiteral("Entra na sala"), &items_.popEnter);
  item(pmAvisos_, QStringLiteral("Sai da sala"), &items_.popLeave);
  item(pmAvisos_, QStringLiteral("Amigo entra na sala"), &items_.popFriendEnter);
  item(pmAvisos_, QStringLiteral("Amigo sai da sala"), &items_.popFriendLeave);
}

void RoomAlerts::Alert(const StepAlerts& alerts) {
  ShowPopup(alerts.popup);
  Play(alerts.sound);
  // The mark goes on the room's top-level window, not on the room widget.
  if (alerts.markTaskbar) TaskbarMark::Of(room_.window()).Mark(TrayIcon(TrayPicture::Attention));
}

void RoomAlerts::Play(const AlertSound& sound) {
  switch (sound.source) {
    case AlertSound::Source::None: break;
    // Program sounds resolve inside the built-in resources; File names are played as the paths
    // they hold.
    case AlertSound::Source::Program: player_->Play(ProgramSoundPath(sound.name)); break;
    case AlertSound::Source::File: player_->Play(sound.name); break;
  }
}

void RoomAlerts::TestSound() { player_->Play(ReceivedSoundFile(items_.receiveFile)); }

void RoomAlerts::ChooseReceivedSound() {
  QFileDialog dialog(&room_, QString(), QString(), QStringLiteral("Arquivo de áudio (*.wav)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("wav"));
  // A cancelled dialog or an empty selection leaves the previous file in place.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    items_.receiveFile = dialog.selectedFiles().first();
}

void RoomAlerts::ShowPopup(const AlertPopup& popup) {
  if (!popup.show) return;
  if (!items_.desktopNotifications) return ShowOwnPopup(popup);
  // Created and connected only once, so the Activated connection is never doubled.
  if (!notifications_) {
    notifications_ = new DesktopNotifications(this);
    connect(notifications_, &DesktopNotifications::Activated, this, &RoomAlerts::BringRoomToFront);
  }
  // Only the desktop notice gets the trimmed text; the fallback below passes the popup as
  // received.
  const DesktopNotice notice{popup.caption, popup.text.trimmed(), room_.windowTitle(), items_.popDelayMs};
  // The popup is captured by value, so the fallback does not depend on the caller's object.
  notifications_->Show(notice, [this, popup] { ShowOwnPopup(popup); });
}

void RoomAlerts::ShowOwnPopup(const AlertPopup& popup) {
  // Made once; its picture is set only here, from pictureKind_.
  if (!popup_) {
    popup_ = std::make_unique<DesktopAlert>();
    popup_->SetPicture(ServerIcon(static_cast<int>(pictureKind_)).pixmap(32, 32));
    connect(popup_.get(), &DesktopAlert::PictureClicked, this, &RoomAlerts::BringRoomToFront);
  }
  popup_->Popup(popup.caption, popup.text, room_.windowTitle(), items_.popDelayMs);
}

void RoomAlerts::BringRoomToFront() {
  QWidget* frame = room_.window();
  // The frame is restored before it is raised and activated. When the room sits in an MDI
  // subwindow, that subwindow is restored and made active too, and the own popup is then hidden.
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  frame->raise();
  frame->activateWindow();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(room_.parentWidget())) {
    if (sub->isMinimized()) sub->showNormal();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  }
  if (popup_) popup_->hide();
}

}  // namespace zumbio
