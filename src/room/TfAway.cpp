/*
 * Dialog for choosing an away answer. It shows a label, a drop-down filled with the given answers
 * and preselected at the given index, and Ok/Cancel buttons wired to accept and reject. After exec
 * returns, the caller reads the chosen index through Selected.
 */
#include "room/TfAway.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zumbio {

TfAway::TfAway(const QStringList& answers, int selected, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fAway"));
  setWindowTitle(QStringLiteral("Zumbio - Modo Away"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Mensagem de ausente (resposta automática):"), this));
  cbAway = new QComboBox(this);
  cbAway->setObjectName(QStringLiteral("cbAway"));
  cbAway->addItems(answers);
  cbAway->setCurrentIndex(selected);
  layout->addWidget(cbAway);
  auto* buttons = new QDialogButtonBox(this);
  fbOk = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  // Ok is the default button, so Enter accepts the dialog.
  fbOk->setDefault(true);
  fbCancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(380, 110);
}

// Returns -1 when the combo box has no items.
int TfAway::Selected() const { return cbAway->currentIndex(); }

}  // namespace zumbio
