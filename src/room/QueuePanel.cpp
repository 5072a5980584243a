/*
 * The floating MIDI-queue panel: a draggable title row with collapse and close, and a lower part
 * with the list, the next line, the editing buttons, the separator box and "Enviar". queue_ is the
 * only source of truth. Every button changes it and then calls Refresh, which rebuilds the list
 * from queue_.Lines(). The SendMessage, ShowMessage and SaveSeparators callbacks are optional:
 * SendMessage and SaveSeparators are skipped when unset, and ShowMessage falls back to a message
 * box. An event filter on the title label and on the list's viewport handles moving the panel and
 * swapping lines.
 */
#include "room/QueuePanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "room/RoomTexts.h"
#include "uisupport/FlatButton.h"

namespace zumbio {

QueuePanel::QueuePanel(const QueueSeparators& separators, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fpFila"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  // The title row is kept so that SetCollapsed can measure its height.
  title_ = new QHBoxLayout;
  auto* title = title_;
  lTitulo = new QLabel(QStringLiteral("  Fila de Midis"), this);
  lTitulo->setCursor(Qt::SizeAllCursor);
  lTitulo->installEventFilter(this);
  fbRecolher = FlatButton(this, QStringLiteral("-"), QStringLiteral("Recolher"));
  fbFechar = FlatButton(this, QStringLiteral("x"), QStringLiteral("Fechar"));
  title->addWidget(lTitulo, 1);
  title->addWidget(fbRecolher);
  title->addWidget(fbFechar);
  layout->addLayout(title);

  auto* lower = new QWidget(this);
  // SetCollapsed finds this widget by this name and dereferences it, so the name must not change.
  lower->setObjectName(QStringLiteral("lowerPart"));
  auto* body = new QVBoxLayout(lower);
  body->setContentsMargins(0, 0, 0, 0);
  auto* next = new QHBoxLayout;
  next->addWidget(new QLabel(QStringLiteral("Pr\u00f3ximo:"), lower));
  lProximo = new QLabel(lower);
  lProximo->setObjectName(QStringLiteral("lProximo"));
  next->addWidget(lProximo, 1);
  body->addLayout(next);
  lstFila = new QListWidget(lower);
  lstFila->setObjectName(QStringLiteral("lstFila"));
  // Mouse events land on the viewport, and their positions are the viewport coordinates that
  // indexAt expects.
  lstFila->viewport()->installEventFilter(this);
  body->addWidget(lstFila, 1);

  auto* edit = new QHBoxLayout;
  fbSubir = FlatButton(lower, QStringLiteral("\u25B2"), QStringLiteral("Mover selecionado"));
  fbDescer = FlatButton(lower, QStringLiteral("\u25BC"), QStringLiteral("Mover selecionado"));
  fbRemover = FlatButton(lower, QStringLiteral("Remover"), QStringLiteral("Remover selecionado"));
  fbLimpar = FlatButton(lower, QStringLiteral("Limpar"), QStringLiteral("Limpar fila"));
  for (QToolButton* b : {fbSubir, fbDescer, fbRemover, fbLimpar}) edit->addWidget(b);
  body->addLayout(edit);

  auto* send = new QHBoxLayout;
  send->addWidget(new QLabel(QStringLiteral("Sep:"), lower));
  fcbSeparador = new QComboBox(lower);
  fcbSeparador->setObjectName(QStringLiteral("fcbSeparador"));
  fcbSeparador->setEditable(true);
  // A typed separator is never added to the list by Enter. Only Send adds it, through
  // RememberSeparator.
  fcbSeparador->setInsertPolicy(QComboBox::NoInsert);
  fcbSeparador->lineEdit()->setMaxLength(kMaxSeparatorLength);
  fcbSeparador->setToolTip(QStringLiteral("A\u00e7\u00e3o"));
  fcbSeparador->addItems(separators.known);
  fcbSeparador->setCurrentText(separators.current);
  send->addWidget(fcbSeparador, 1);
  fbSalvarSep = FlatButton(lower, QStringLiteral("Salvar"), QStringLiteral("Salvar separadores"));
  fbEnviar = FlatButton(lower, QStringLiteral("Enviar"), QStringLiteral("Envia a fila de midis na sala atual"));
  send->addWidget(fbSalvarSep);
  send->addWidget(fbEnviar);
  body->addLayout(send);
  layout->addWidget(lower, 1);

  tmrFila.setSingleShot(true);
  tmrFila.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the lock early
  tmrFila.setInterval(kSendLockMs);
  // The single-shot timer re-enables "Enviar" once, and each Send starts it again.
  connect(&tmrFila, &QTimer::timeout, this, [this] { fbEnviar->setEnabled(true); });
  connect(fbFechar, &QToolButton::clicked, this, &QWidget::hide);
  connect(fbRecolher, &QToolButton::clicked, this, [this] { SetCollapsed(!collapsed_); });
  // The row that MoveUp returns becomes the selection after the rebuild.
  connect(fbSubir, &QToolButton::clicked, this, [this] { Refresh(queue_.MoveUp(Selected())); });
  connect(fbDescer, &QToolButton::clicked, this, [this] { Refresh(queue_.MoveDown(Selected())); });
  connect(fbRemover, &QToolButton::clicked, this, [this] {
    if (!queue_.Remove(Selected())) return Tell(QStringLiteral("Selecione um nick para deletar"));
    // After a removal, nothing is selected.
    Refresh(-1);
  });
  connect(fbLimpar, &QToolButton::clicked, this, [this] {
    const auto answer = QMessageBox::question(this, QStringLiteral("Zumbio - Fila de midis"),
                                              QStringLiteral("Tem certeza que deseja apagar a fila de midis?"),
                                              QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) return;
    queue_.Clear();
    Refresh(-1);
  });
  connect(fbSalvarSep, &QToolButton::clicked, this, [this] {
    QStringList known;
    for (int i = 0; i < fcbSeparador->count(); ++i) known << fcbSeparador->itemText(i);
    // The current text is saved beside the known items, but it is not added to them.
    if (SaveSeparators) SaveSeparators(fcbSeparador->currentText(), known);
  });
  connect(fbEnviar, &QToolButton::clicked, this, [this] {
    const QString refusal = Send();
    if (!refusal.isEmpty()) Tell(refusal);
  });
  connect(lstFila, &QListWidget::itemDoubleClicked, this, [this] { AnnounceJustPasted(); });
  // The first Refresh fills the empty list and the "Próximo" label.
  Refresh(-1);
}

QString QueuePanel::AddNick(const QString& nick) {
  const MidiQueue::AddResult result = queue_.Add(nick);
  // A refused nick leaves the panel hidden or unchanged.
  if (result != MidiQueue::AddResult::Added) return AddRefusalText(result);
  // Selected() is read before Refresh clears the list, so the selected row survives the rebuild.
  Refresh(Selected());
  show();
  raise();
  return {};
}

QString QueuePanel::Send() {
  // A queue with fewer than two lines is refused, and it is not marked as sent.
  if (queue_.Lines().size() < 2) return TooShortToSendText();
  queue_.MarkSent();
  const QString separator = fcbSeparador->currentText();
  if (SendMessage) SendMessage(QueueAnnouncement(QueueHeading(), queue_.Lines(), separator), true);
  // "Enviar" stays disabled for kSendLockMs (3000 ms) until tmrFila fires.
  fbEnviar->setEnabled(false);
  tmrFila.start();
  QStringList known;
  for (int i = 0; i < fcbSeparador->count(); ++i) known << fcbSeparador->itemText(i);
  const QStringList remembered = RememberSeparator(known, separator);
  // The combo is rebuilt only when RememberSeparator changed the list. clear() empties the current
  // text, so it is set back afterwards.
  if (remembered != known) {
    fcbSeparador->clear();
    fcbSeparador->addItems(remembered);
    fcbSeparador->setCurrentText(separator);
  }
  return {};
}

void QueuePanel::AnnounceJustPasted() {
  const int row = Selected();
  // With no selection or fewer than two lines, nothing moves and nothing is announced.
  if (row < 0 || queue_.Lines().size() < 2) return;
  // The row moves to the end of the queue and stays selected there before the announcement is
  // built.
  Refresh(queue_.MoveToEnd(row));
  if (SendMessage)
    SendMessage(JustPastedAnnouncement(QueueHeading(), queue_.Lines(), fcbSeparador->currentText()), false);
}

void QueuePanel::Restore(const QStringList& lines) {
  queue_.Replace(lines);
  Refresh(-1);
}

void QueuePanel::SetCollapsed(bool collapsed) {
  collapsed_ = collapsed;
  QWidget* lower = findChild<QWidget*>(QStringLiteral("lowerPart"));
  lower->setVisible(!collapsed);
  // Collapsed, the title bar and one pixel below it stay.
  const int titleBar = layout()->contentsMargins().top() + title_->sizeHint().height();
  resize(width(), collapsed ? titleBar + 1 : kExpandedHeight);
}

void QueuePanel::Refresh(int selected) {
  lstFila->clear();
  lstFila->addItems(queue_.Lines());
  if (selected >= 0) lstFila->setCurrentRow(selected);
  lProximo->setText(queue_.Next());
}

// A current item can exist without being selected, and that case counts as no selection (-1).
int QueuePanel::Selected() const { return lstFila->currentItem() && lstFila->currentItem()->isSelected() ? lstFila->currentRow() : -1; }

void QueuePanel::Tell(const QString& text) {
  if (ShowMessage) ShowMessage(text);
  else QMessageBox::information(this, QStringLiteral("Zumbio"), text);
}

// The title drags the panel; a line dragged over another swaps the two.
bool QueuePanel::eventFilter(QObject* watched, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (watched == lTitulo) {
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      // The offset from the panel's position to the cursor is stored so that each move keeps the
      // grab point under the cursor.
      dragFrom_ = mouse->globalPosition().toPoint() - pos();
      // Returning true keeps the label from handling the press, the moves and the release.
      return true;
    }
    if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
      move(mouse->globalPosition().toPoint() - dragFrom_);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
      emit Dragged();
      return true;
    }
  } else if (watched == lstFila->viewport()) {
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
      dragRow_ = lstFila->indexAt(mouse->position().toPoint()).row();
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
      const int over = lstFila->indexAt(mouse->position().toPoint()).row();
      // A release on the same row, or outside any row, swaps nothing.
      if (dragRow_ >= 0 && over >= 0 && over != dragRow_) {
        queue_.Swap(dragRow_, over);
        Refresh(over);
      }
      // The reset makes a later release without a press on a row swap nothing.
      dragRow_ = -1;
    }
  }
  // List presses and releases still reach the base filter, so the list keeps its own selection
  // handling.
  return QFrame::eventFilter(watched, event);
}

}  // namespace zumbio
