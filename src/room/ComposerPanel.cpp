/*
 * Builds the control panel in two rows under a room window, and the floating icon pickers and
 * sound list, which are parented to floatingParent so they can rise above the window's other
 * widgets. The panel keeps the composer's state in public fields: icon indices per server kind,
 * text and back colour tags, and the chosen sound row, which is read through SoundIndex. The
 * window reads these fields when it sends, because the panel itself only emits SendRequested and
 * its other signals. A single eventFilter handles the composer's keys, clicks on the lock
 * pictures, releases on the target tabs, and hover and clicks on the sixteen palette squares.
 */
#include "room/ComposerPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "room/IconPicker.h"
#include "room/RoomPictures.h"
#include "room/SendTables.h"
#include "text/Markup.h"

namespace zumbio {
namespace {

// The tag (message palette code) of shp1..shp16.
constexpr int kSquareTags[16] = {0, 8, 1, 9, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15};
// Also caps what the lTyped counter can show, since the counter reports the length of the
// composer's text.
constexpr int kComposerMaxLength = 1024;

// The fill comes from the square's "colour" property, so that property has to be set before the
// first call; BuildPalette sets it before the black outline.
void Outline(QFrame* square, const QColor& colour) {
  square->setStyleSheet(QStringLiteral("QFrame{background:%1;border:1px solid %2;}")
                            .arg(square->property("colour").toString(), colour.name()));
}

}  // namespace

ComposerPanel::ComposerPanel(ServerKind kind, QWidget* floatingParent, QWidget* parent)
    : QWidget(parent), kind_(kind), floating_(floatingParent) {
  setObjectName(QStringLiteral("pControle"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(4, 2, 4, 4);
  rows->setSpacing(3);

  // First row: nick, locks, composer, action, reserved, send and leave.
  auto* line = new QHBoxLayout;
  lNick = new QLabel(this);
  lNick->setObjectName(QStringLiteral("lNick"));
  lNick->setToolTip(QStringLiteral("Seu nick"));
  lNick->setStyleSheet(QStringLiteral("font-weight:bold"));
  imgUnlocked = new QLabel(this);
  imgUnlocked->setObjectName(QStringLiteral("imgUnlocked"));
  imgUnlocked->setPixmap(LockPicture(false));
  imgUnlocked->setToolTip(QStringLiteral("Reservado seletivo - Desativado"));
  imgLocked = new QLabel(this);
  imgLocked->setObjectName(QStringLiteral("imgLocked"));
  imgLocked->setPixmap(LockPicture(true));
  imgLocked->setToolTip(QStringLiteral("Reservado seletivo - Ativado"));
  imgLocked->hide();
  // Both pictures share the same filter; a release on either one swaps which of them is visible.
  for (QLabel* lock : {imgLocked, imgUnlocked}) {
    lock->setCursor(Qt::PointingHandCursor);
    lock->installEventFilter(this);
  }
  eASays = new QComboBox(this);
  eASays->setObjectName(QStringLiteral("eASays"));
  eASays->setEditable(true);
  eASays->setInsertPolicy(QComboBox::NoInsert);
  eASays->lineEdit()->setMaxLength(kComposerMaxLength);
  eASays->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Keys and focus go to the box (its line edit hands the focus to it), and the
  // box passes them to its line edit by a direct call that no filter sees: the
  // composer's keys are caught on the box itself.
  eASays->installEventFilter(this);
  // The counter updates on every change, including changes made through SetText, AppendText and
  // WrapSelection.
  connect(eASays->lineEdit(), &QLineEdit::textChanged, this, &ComposerPanel::ShowTyped);
  cbAction = new QComboBox(this);
  cbAction->setObjectName(QStringLiteral("cbAction"));
  // The first action is selected on start.
  cbAction->addItems(ActionList());
  cbAction->setCurrentIndex(0);
  cbRSV = new QCheckBox(QStringLiteral("Reservado"), this);
  cbRSV->setObjectName(QStringLiteral("cbRSV"));
  lTyped = new QLabel(QStringLiteral("0"), this);
  lTyped->setObjectName(QStringLiteral("lTyped"));
  lTyped->setToolTip(QStringLiteral("O número de toques da sua mensagem."));
  lTyped->setMinimumWidth(30);
  fbEnviar = new QPushButton(QStringLiteral("Enviar"), this);
  fbEnviar->setObjectName(QStringLiteral("fbEnviar"));
  fbSair = new QPushButton(QStringLiteral("Sair"), this);
  fbSair->setObjectName(QStringLiteral("fbSair"));
  connect(fbEnviar, &QPushButton::clicked, this, &ComposerPanel::SendRequested);
  connect(fbSair, &QPushButton::clicked, this, &ComposerPanel::LeaveRequested);
  line->addWidget(lNick);
  line->addWidget(imgUnlocked);
  line->addWidget(imgLocked);
  line->addWidget(eASays, 1);
  line->addWidget(lTyped);
  line->addWidget(cbAction);
  line->addWidget(cbRSV);
  line->addWidget(fbEnviar);
  line->addWidget(fbSair);
  rows->addLayout(line);

  // Second row: icon tool bar, palette, target tabs, MIDI buttons.
  auto* tools = new QHBoxLayout;
  auto makeTool = [this](const char* name, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
  };
  tbImagem = makeTool("tbImagem", QStringLiteral("Imagem"));
  tbSom = makeTool("tbSom", QStringLiteral("Som"));
  tbEmoticons = makeTool("tbEmoticons", QStringLiteral("Emoticons"));
  tbEmoticons->setText(QStringLiteral("☺"));
  tbEmoticons->setPopupMode(QToolButton::InstantPopup);
  // The tool button starts with the "no icon" picture of this server kind.
  tbImagem->setIcon(MessageIconPicture(kind_, NoIconIndex(kind_)));
  tbSom->setIcon(SoundPicture(false));
  connect(tbImagem, &QToolButton::clicked, this, &ComposerPanel::ToggleIconPicker);
  connect(tbSom, &QToolButton::clicked, this, &ComposerPanel::ToggleSoundList);
  tools->addWidget(tbImagem);
  tools->addWidget(tbSom);
  tools->addWidget(tbEmoticons);
  auto* squares = new QWidget(this);
  BuildPalette(squares);
  tools->addWidget(squares);
  pcWhoto = new QTabBar(this);
  pcWhoto->setObjectName(QStringLiteral("pcWhoto"));
  pcWhoto->setTabsClosable(true);
  pcWhoto->setExpanding(false);
  pcWhoto->setDrawBase(false);
  pcWhoto->addTab(UserMark(88), QStringLiteral("Todos"));
  pcWhoto->setTabButton(0, QTabBar::RightSide, nullptr);  // "Todos" cannot be closed
  // Filtered only to turn a mouse release on the bar into the queued TargetTabClicked signal.
  pcWhoto->installEventFilter(this);
  tools->addWidget(pcWhoto, 1);
  midiButtons = new QWidget(this);
  midiButtons->setObjectName(QStringLiteral("pMidi"));
  auto* midi = new QHBoxLayout(midiButtons);
  midi->setContentsMargins(0, 0, 0, 0);
  fbAnterior = new QPushButton(QStringLiteral("Anterior"), midiButtons);
  fbPlay = new QPushButton(QStringLiteral("Play"), midiButtons);
  fbProxima = new QPushButton(QStringLiteral("Próxima"), midiButtons);
  fbPause = new QPushButton(QStringLiteral("Pause"), midiButtons);
  fbPause->hide();
  for (QPushButton* b : {fbAnterior, fbPlay, fbProxima, fbPause}) midi->addWidget(b);
  midiButtons->hide();
  tools->addWidget(midiButtons);
  rows->addLayout(tools);

  // Floating panels, over the window.
  pImg = new IconPicker(kind == ServerKind::Bol ? ServerKind::Uol : kind, floating_);
  pImg->setObjectName(QStringLiteral("pImg"));
  pImgBOL = new IconPicker(ServerKind::Bol, floating_);
  pImgBOL->setObjectName(QStringLiteral("pImgBOL"));
  // Both pickers report through ChooseIcon, which stores the tag in the index field of the panel's
  // own kind.
  pImg->Chosen = pImgBOL->Chosen = [this](int tag) { ChooseIcon(tag); };
  flbSons = new QListWidget(floating_);
  flbSons->setObjectName(QStringLiteral("flbSons"));
  for (const SoundChoice& sound : SoundList()) flbSons->addItem(sound.caption);
  // Row 0 is taken as "no sound" by ChooseSound and by the tool button's picture.
  flbSons->setCurrentRow(0);
  // A fixed height is needed because ToggleSoundList places the list above the button by
  // subtracting its height.
  flbSons->setFixedSize(130, 200);
  flbSons->hide();
  connect(flbSons, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseSound(flbSons->row(item)); });
}

void ComposerPanel::BuildPalette(QWidget* holder) {
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  // Squares fill a grid of two rows by eight columns, column by column: i = 0 goes to row 0,
  // column 0; i = 1 to row 1, column 0; i = 2 to row 0, column 1; and i = 15 to row 1, column 7.
  for (int i = 0; i < 16; ++i) {
    auto* square = new QFrame(holder);
    square->setObjectName(QStringLiteral("shp%1").arg(i + 1));
    square->setFixedSize(10, 10);
    // The "tag" property also lets eventFilter recognise a frame as a palette square.
    square->setProperty("tag", kSquareTags[i]);
    square->setProperty("colour", PaletteColour(QString::number(kSquareTags[i])));
    // Without this attribute the frame would receive no HoverEnter or HoverLeave events for the
    // outline.
    square->setAttribute(Qt::WA_Hover);
    square->installEventFilter(this);
    Outline(square, Qt::black);
    palette[i] = square;
    grid->addWidget(square, i % 2, i / 2);
  }
}

// No current row, given as -1, counts as row 0, meaning no sound.
int ComposerPanel::SoundIndex() const { return qMax(0, flbSons->currentRow()); }
// isVisibleTo reads the lock state correctly even while the panel or its window is hidden.
bool ComposerPanel::SelectiveReserved() const { return imgLocked->isVisibleTo(this); }

void ComposerPanel::SetSelectiveReserved(bool on) {
  imgLocked->setVisible(on);
  imgUnlocked->setVisible(!on);
}

QString ComposerPanel::Text() const { return eASays->currentText(); }

// Putting the caret at the end means further typing continues after the inserted text.
void ComposerPanel::SetText(const QString& text) {
  eASays->setEditText(text);
  eASays->lineEdit()->setCursorPosition(int(text.size()));
}

void ComposerPanel::AppendText(const QString& text) { SetText(Text() + text); }

void ComposerPanel::FocusComposer() {
  if (window()->isActiveWindow()) eASays->setFocus();
}

// The newest text becomes item 0 and the oldest items are dropped from the end. With limit 3 and
// three items, the insert makes four and the last one is removed. A limit of 0 or less removes
// even the new text.
void ComposerPanel::RememberSent(const QString& text, int limit) {
  eASays->insertItem(0, text);
  while (eASays->count() > limit) eASays->removeItem(eASays->count() - 1);
  // Leaves no history item selected after the insert.
  eASays->setCurrentIndex(-1);
}

// Only the index field of the panel's own kind is reset; the other kind's field keeps its value.
void ComposerPanel::ResetIconAndSound() {
  if (kind_ == ServerKind::Bol) IconIndexBol = 23;
  else IconIndexUol = 34;
  tbImagem->setIcon(MessageIconPicture(kind_, NoIconIndex(kind_)));
  ChooseSound(0);
}

// Without a selection the text is left as it is. Otherwise the new text and the caret both come
// from WrapSelectionWithCodes.
void ComposerPanel::WrapSelection(const QString& opening, const QString& closing) {
  QLineEdit* edit = eASays->lineEdit();
  if (!edit->hasSelectedText()) return;
  const WrappedText wrapped =
      WrapSelectionWithCodes(edit->text(), edit->selectionStart(), edit->selectedText().size(), opening, closing);
  edit->setText(wrapped.text);
  edit->setCursorPosition(int(wrapped.caret));
}

void ComposerPanel::HidePickers() {
  pImg->hide();
  pImgBOL->hide();
  flbSons->hide();
}

void ComposerPanel::SetEmoticonMenu(QMenu* menu) { tbEmoticons->setMenu(menu); }

// Called by either picker. The pickers are hidden and the focus goes back to the composer before
// the choice is stored.
void ComposerPanel::ChooseIcon(int index) {
  HidePickers();
  eASays->setFocus();
  if (kind_ == ServerKind::Bol) IconIndexBol = index;
  else IconIndexUol = index;
  tbImagem->setIcon(MessageIconPicture(kind_, index));
}

// Row 0 shows the plain "Som" hint and the unselected picture, and any later row shows its
// caption. QList::value gives an empty caption for a row outside the list.
void ComposerPanel::ChooseSound(int row) {
  flbSons->setCurrentRow(row);
  flbSons->hide();
  const bool chosen = row > 0;
  tbSom->setToolTip(chosen ? QStringLiteral("Som: ") + SoundList().value(row).caption : QStringLiteral("Som"));
  tbSom->setIcon(SoundPicture(chosen));
}

// The sound list is hidden first, so only one floating panel is open at a time. A second click on
// the button closes the picker.
void ComposerPanel::ToggleIconPicker() {
  flbSons->hide();
  IconPicker* picker = kind_ == ServerKind::Bol ? pImgBOL : pImg;
  if (picker->isVisible()) {
    picker->hide();
    return;
  }
  // The picker's bottom edge is placed at the button's top, in floating_ coordinates: a button at
  // (40, 300) and a picker 200 high give (40, 100).
  const QPoint toolbar = tbImagem->mapTo(floating_, QPoint(0, 0));
  picker->move(toolbar.x(), toolbar.y() - picker->height());
  picker->show();
  picker->raise();
}

void ComposerPanel::ToggleSoundList() {
  pImg->hide();
  pImgBOL->hide();
  if (flbSons->isVisible()) {
    flbSons->hide();
    eASays->setFocus();
    return;
  }
  // The list is anchored at the button's right edge and sits above it. Closing it hands the focus
  // back to the composer.
  const QPoint at = tbSom->mapTo(floating_, QPoint(tbSom->width(), 0));
  flbSons->move(at.x(), at.y() - flbSons->height());
  flbSons->show();
  flbSons->raise();
  flbSons->setFocus();
}

// Counts UTF-16 code units in the composer's text.
void ComposerPanel::ShowTyped() { lTyped->setText(QString::number(Text().size())); }

void ComposerPanel::SetCompletionSource(std::function<QStringList()> nicks) {
  completionNicks_ = std::move(nicks);
}

// Returns whether Tab was used up. With no source, or with no match right after a blank or at the
// start of the line, it returns false and Tab moves the focus on. With "jo" before the caret and
// no match, it returns true and the focus stays in the composer.
bool ComposerPanel::CompleteNick() {
  if (!completionNicks_) return false;
  QLineEdit* edit = eASays->lineEdit();
  const auto done = completer_.Complete(edit->text(), edit->cursorPosition(), completionNicks_());
  const int caret = edit->cursorPosition();
  if (!done) return caret > 0 && !edit->text().at(caret - 1).isSpace();  // a word without a match: stay
  edit->setText(done->text);
  edit->setCursorPosition(done->cursor);
  return true;
}

bool ComposerPanel::eventFilter(QObject* watched, QEvent* event) {
  // Composer events that are not handled here return false, so the box still receives ordinary
  // typing.
  if (watched == eASays) {
    if (event->type() == QEvent::FocusIn) HidePickers();
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter is consumed, so the combo box does not act on it as well as the send.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        emit SendRequested();
        return true;
      }
      // Only a bare Tab completes; Shift+Tab and other combinations pass through to normal focus
      // handling.
      if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && CompleteNick()) return true;
      // The modifiers must be exactly Ctrl, so Ctrl+Shift+B is not treated as a code.
      if (key->modifiers() == Qt::ControlModifier) {
        static const struct { int key; const char* open; const char* close; } kCodes[] = {
            {Qt::Key_B, "[b]", "[/b]"}, {Qt::Key_I, "[i]", "[/i]"}, {Qt::Key_U, "[u]", "[/u]"}};
        for (const auto& code : kCodes) {
          if (key->key() == code.key) {
            WrapSelection(QLatin1String(code.open), QLatin1String(code.close));
            return true;
          }
        }
      }
    }
    return false;
  }
  // A click on the unlocked picture turns selective reserved on, and a click on the locked one
  // turns it off. The signal carries the same value as the new state.
  if ((watched == imgLocked || watched == imgUnlocked) && event->type() == QEvent::MouseButtonRelease) {
    SetSelectiveReserved(watched == imgUnlocked);
    emit SelectiveReservedChanged(watched == imgUnlocked);
    return true;
  }
  if (watched == pcWhoto && event->type() == QEvent::MouseButtonRelease) {
    // The queued call runs after the tab bar has handled this release, which returning false lets
    // through, so handlers of the signal see the tab bar's updated state.
    QMetaObject::invokeMethod(this, &ComposerPanel::TargetTabClicked, Qt::QueuedConnection);
    return false;
  }
  // Any filtered QFrame carrying a "tag" property is one of the palette squares.
  if (auto* square = qobject_cast<QFrame*>(watched); square && square->property("tag").isValid()) {
    switch (event->type()) {
      case QEvent::HoverEnter: Outline(square, palette[0]->palette().color(QPalette::Button)); break;
      case QEvent::HoverLeave: Outline(square, Qt::black); break;
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int tag = square->property("tag").toInt();
        const QString colour = square->property("colour").toString();
        QLineEdit* edit = eASays->lineEdit();
        QPalette p = edit->palette();
        // A left click sets the text colour and a right click sets the background colour, each
        // shown in the composer's palette. Other buttons change nothing but are still consumed.
        if (mouse->button() == Qt::LeftButton) {
          TextColorIndex = tag;
          p.setColor(QPalette::Text, QColor(colour));
        } else if (mouse->button() == Qt::RightButton) {
          BackColorIndex = tag;
          p.setColor(QPalette::Base, QColor(colour));
        }
        edit->setPalette(p);
        FocusComposer();
        return true;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zumbio
