#include "listeditor/TfPoly.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "listeditor/ListEditing.h"

namespace zumbio {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

}  // namespace

TfPoly::TfPoly(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fPoly"));
  // A single border and only the system menu's icon.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  lDefinicao = Label(this, "lDefinicao", QString());
  lbWords = new QListWidget(this);
  lbWords->setObjectName(QStringLiteral("lbWords"));
  btdel = Button(this, "btdel", QStringLiteral("Deletar"));
  btclear = Button(this, "btclear", QStringLiteral("Limpar"));
  btOk = Button(this, "btOk", QStringLiteral("OK"));
  btCancel = Button(this, "btCancel", QStringLiteral("Cancelar"));

  addArea_ = new QWidget(this);
  lAdicionar = Label(addArea_, "lAdicionar", QString());
  lNomeSala = Label(addArea_, "lNomeSala", QStringLiteral("Nome da Sala"));
  lNode = Label(addArea_, "lNode", QStringLiteral("NodeID"));
  cbbServer = new QComboBox(addArea_);
  cbbServer->setObjectName(QStringLiteral("cbbServer"));
  cbbServer->addItems({QStringLiteral("UOL"), QStringLiteral("BOL"), QStringLiteral("CLA")});
  feWord = new QLineEdit(addArea_);
  feWord->setObjectName(QStringLiteral("feWord"));
  feNodeID = new QLineEdit(addArea_);
  feNodeID->setObjectName(QStringLiteral("feNodeID"));
  btadd = Button(addArea_, "btadd", QStringLiteral("Adicionar"));
  auto* add = new QGridLayout(addArea_);
  add->setContentsMargins(0, 0, 0, 0);
  add->addWidget(lAdicionar, 0, 0, 1, 3);
  add->addWidget(feWord, 1, 0, 1, 3);
  add->addWidget(btadd, 1, 3);
  for (QWidget* w : {static_cast<QWidget*>(lNomeSala), static_cast<QWidget*>(lNode), static_cast<QWidget*>(cbbServer),
                     static_cast<QWidget*>(feNodeID)})
    w->hide();

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(lDefinicao);
  outer->addWidget(lbWords, 1);
  outer->addWidget(addArea_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btdel);
  buttons->addWidget(btclear);
  buttons->addStretch(1);
  buttons->addWidget(btOk);
  buttons->addWidget(btCancel);
  outer->addLayout(buttons);
  lbWords->setMinimumSize(260, 160);

  connect(btadd, &QPushButton::clicked, this, &TfPoly::Add);
  connect(btdel, &QPushButton::clicked, this, &TfPoly::Delete);
  connect(btclear, &QPushButton::clicked, this, &TfPoly::Clear);
  connect(btOk, &QPushButton::clicked, this, &TfPoly::AcceptWithAdd);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(feWord, &QLineEdit::returnPressed, this, &TfPoly::Add);
}

void TfPoly::SetTexts(const QString& caption, const QString& listLabel, const QString& addLabel) {
  setWindowTitle(caption);
  lDefinicao->setText(listLabel);
  lAdicionar->setText(addLabel);
}

void TfPoly::SetLines(const QStringList& lines) {
  lbWords->clear();
  lbWords->addItems(lines);
}

QStringList TfPoly::Lines() const {
  QStringList lines;
  lines.reserve(lbWords->count());
  for (int i = 0; i < lbWords->count(); ++i) lines << lbWords->item(i)->text();
  return lines;
}

void TfPoly::ShowFavouriteFields(const QString& server, const QString& name, const QString& node) {
  // "Servidor" over the server box, the name right of it, the node last.
  auto* add = static_cast<QGridLayout*>(addArea_->layout());
  add->removeWidget(lAdicionar);
  add->removeWidget(feWord);
  add->addWidget(lAdicionar, 0, 0);
  add->addWidget(lNomeSala, 0, 1);
  add->addWidget(lNode, 0, 2);
  add->addWidget(cbbServer, 1, 0);
  add->addWidget(feWord, 1, 1);
  add->addWidget(feNodeID, 1, 2);
  // The room's name takes the room ("BOL - theme - room"); a NodeID needs a dozen digits.
  feWord->setMinimumWidth(feWord->fontMetrics().averageCharWidth() * 30);
  feNodeID->setMaximumWidth(feNodeID->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 12);
  add->setColumnStretch(1, 1);
  for (QWidget* w : {static_cast<QWidget*>(lNomeSala), static_cast<QWidget*>(lNode), static_cast<QWidget*>(cbbServer),
                     static_cast<QWidget*>(feNodeID)})
    w->show();
  const int at = cbbServer->findText(server);
  cbbServer->setCurrentIndex(at < 0 ? 0 : at);
  feWord->setText(name);
  feNodeID->setText(node);
}

void TfPoly::HideAddArea(bool tallList) {
  addArea_->hide();
  if (!tallList) return;
  lbWords->setFixedHeight(kTallListHeight);
  // The delete and clear buttons go to the top, beside the list.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  const int at = outer->indexOf(lbWords);
  outer->removeWidget(lbWords);
  auto* row = new QHBoxLayout;
  row->addWidget(lbWords, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(btdel);
  side->addWidget(btclear);
  side->addStretch(1);
  row->addLayout(side);
  outer->insertLayout(at, row, 1);
}

bool TfPoly::RoomModeForDeleting() const { return lDefinicao->text() == kRoomListLabel; }
bool TfPoly::RoomModeForClearing() const { return windowTitle() == kRoomCaption; }
bool TfPoly::FavouritesMode() const { return cbbServer->isVisibleTo(this) && feNodeID->isVisibleTo(this); }

void TfPoly::Add() {
  QStringList lines = Lines();
  if (FavouritesMode()) {
    const FavouriteAdd result = AddFavouriteLine(lines, cbbServer->currentText(), feWord->text(), feNodeID->text());
    if (result == FavouriteAdd::Refused) return;
    feWord->setText(FavouriteName(feWord->text()));
    if (result == FavouriteAdd::Added) lbWords->addItem(lines.last());
    feWord->clear();
    feNodeID->clear();
    return;
  }
  if (!AddPlainLine(lines, feWord->text())) return;  // too short, or there already: the field keeps it
  lbWords->addItem(lines.last());
  feWord->clear();
}

void TfPoly::Delete() {
  const int row = lbWords->currentRow();
  QListWidgetItem* item = lbWords->item(row);
  if (!item || !item->isSelected()) return;
  if (RoomModeForDeleting()) Receive(item->text());
  delete lbWords->takeItem(row);
}

void TfPoly::Clear() {
  const QString question = QStringLiteral("Tem certeza que deseja deletar todos os itens?");
  const bool yes = ConfirmClear ? ConfirmClear(question)
                                : QMessageBox::question(this, QStringLiteral("Deletar Itens"), question,
                                                        QMessageBox::Yes | QMessageBox::No,
                                                        QMessageBox::No) == QMessageBox::Yes;
  if (!yes) return;
  if (RoomModeForClearing())
    for (const QString& nick : Lines()) Receive(nick);
  lbWords->clear();
  feWord->clear();
  feNodeID->clear();
}

void TfPoly::AcceptWithAdd() {
  Add();
  QApplication::processEvents();
  accept();
}

void TfPoly::Receive(const QString& nick) {
  if (ReceiveAgain) ReceiveAgain(nick);
}

void TfPoly::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (sized_) return;
  sized_ = true;
  // A fixed size: the one it has when first shown, with the caller's layout.
  adjustSize();
  setFixedSize(size());
  if (feWord->isVisibleTo(this)) feWord->setFocus();
}

}  // namespace zumbio
