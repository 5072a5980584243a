// The room window's MIDI queue: its floating panel, where it is placed, what
// it sends and its file at the end of the window.
#include <QCheckBox>
#include <QResizeEvent>
#include <QToolButton>

#include "base/FileTrouble.h"
#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "room/ComposerPanel.h"
#include "room/QueuePanel.h"
#include "room/RoomFiles.h"
#include "room/TfCenter2.h"

namespace zumbio {
namespace {
constexpr int kQueueTop = 30;
constexpr int kQueueWidth = 190;
// The menus and F6 in the body place the panel this much further left than
// F6 from the window's own keys.
constexpr int kMenuPlacementShift = 10;
}  // namespace

void TfCenter2::BuildQueuePanel() {
  fpFila = new QueuePanel(Settings().queueSeparators, this);
  fpFila->resize(kQueueWidth, QueuePanel::kExpandedHeight);
  fpFila->hide();
  fpFila->SendMessage = [this](const QString& text, bool reservable) {
    const bool reserved = reservable && pControle->cbRSV->isChecked();
    visit_->SendRoomMessage(QueueAnnouncementMessage(text, Targets().CurrentTab().nick, reserved));
  };
  fpFila->ShowMessage = [this](const QString& text) { Refuse(text); };
  fpFila->SaveSeparators = [](const QString& current, const QStringList& known) {
    TXMLConfig cfg;
    SaveQueueSeparators(cfg, current, known);
  };
  connect(fpFila, &QueuePanel::Dragged, this, [this] { PullQueueBack(2); });
}

void TfCenter2::AddToMidiQueue(const QString& nick) {
  const QString refusal = fpFila->AddNick(nick);
  if (!refusal.isEmpty()) return Refuse(refusal);
  ShowQueuePanel(false);
}

void TfCenter2::ShowQueuePanel(bool fromKeyPreview) {
  if (!QueuePlaced) {
    QueuePlaced = true;
    const int userListWidth = pUsers->isVisible() ? pUsers->width() : 0;
    const int left = width() - userListWidth - fpFila->width() - (fromKeyPreview ? 0 : kMenuPlacementShift);
    fpFila->move(left, kQueueTop);
  }
  fpFila->show();
  fpFila->raise();
}

void TfCenter2::SendMidiQueue() {
  if (!fpFila->fbEnviar->isEnabled()) return;  // the 3-second lock holds for "/lst" as for the button
  const QString refusal = fpFila->Send();
  if (!refusal.isEmpty()) Refuse(refusal);
}

void TfCenter2::RestoreMidiQueue(const QStringList& lines) {
  fpFila->Restore(lines);
  ShowQueuePanel(false);
}

void TfCenter2::SaveMidiQueue() {
  if (!fpFila->Queue().ShouldSave(Settings().saveQueue)) return;
  const QString path = QueueFilePath(visit_->Session().NodeID);
  // The file could not be read on joining: what the user had there stays.
  if (IsHeldFile(path)) {
    LogLine(QStringLiteral("erro"), QStringLiteral("a fila de midis não foi gravada: ") + path +
                                        QStringLiteral(" não pôde ser lido ao entrar na sala"));
    return;
  }
  if (WriteQueueFile(visit_->Session().NodeID, fpFila->Queue().Lines())) NoteSaved(path);
  else ReportSaveFailure(path, QStringLiteral("não foi possível gravar a fila de midis ") + path);
}

// The panel stays inside the client area, left of the user list and above
// the control panel.
void TfCenter2::PullQueueBack(int bottomAllowance) {
  const int userListWidth = pUsers->isVisible() ? pUsers->width() : 0;
  QPoint at = fpFila->pos();
  at.setX(std::min(at.x(), width() - userListWidth - fpFila->width()));
  const int panelTop = pControle->mapTo(this, QPoint(0, 0)).y();
  if (at.y() > height() - pControle->height() + bottomAllowance) at.setY(panelTop - fpFila->height());
  fpFila->move(at);
}

void TfCenter2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fpFila) PullQueueBack(0);
}

}  // namespace zumbio
