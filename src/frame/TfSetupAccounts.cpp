// The preferences dialog's pages "Ortografia" (the corrector table, edited
// in place) and "Logins e Senhas" (the accounts; passwords go to the keyring).
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>

#include "frame/SetupWidgets.h"
#include "frame/TfSetup.h"
#include "text/CorrectorEdit.h"

namespace zumbio {

using namespace setup;

// Builds the "Ortografia" page: two checkboxes bound elsewhere, then two lists side by side. The
// lists hold the wrong and right halves of each corrector pair at the same row. Two edits take a
// new pair, and three buttons change the table at once.
QWidget* TfSetup::SpellingPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  fcbUpper = Check(page, "fcbUpper", QStringLiteral("Primeira letra sempre Maiúscula"));
  fcbCorretor = Check(page, "fcbCorretor", QStringLiteral("Ativar corretor"));
  layout->addWidget(fcbUpper);
  layout->addWidget(fcbCorretor);

  lbDe = new QListWidget(page);
  lbDe->setObjectName(QStringLiteral("lbDe"));
  lbPara = new QListWidget(page);
  lbPara->setObjectName(QStringLiteral("lbPara"));
  feDE = Edit(page, "feDE");
  fePARA = Edit(page, "fePARA");
  btAdd = Button(page, "btAdd", QStringLiteral("Adicionar"));
  btDel = Button(page, "btDel", QStringLiteral("Deletar"));
  btLimpar = Button(page, "btLimpar", QStringLiteral("Limpar"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Errado"), page), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Certo"), page), 0, 1);
  grid->addWidget(lbDe, 1, 0);
  grid->addWidget(lbPara, 1, 1);
  grid->addWidget(feDE, 2, 0);
  grid->addWidget(fePARA, 2, 1);
  layout->addLayout(grid, 1);
  layout->addLayout(Row({btAdd, btDel, btLimpar}));

  // A line chosen in one box is chosen in the other; "Deletar" needs one.
  for (auto [from, to] : {std::pair{lbDe, lbPara}, std::pair{lbPara, lbDe}}) {
    // Setting the other list to the same row again emits nothing, since an unchanged row sends no
    // signal, so the two connections do not loop; -1 (no row) disables "Deletar".
    connect(from, &QListWidget::currentRowChanged, to, [this, to = to](int row) {
      to->setCurrentRow(row);
      btDel->setEnabled(row >= 0);
    });
  }
  // "Adicionar" needs both halves: "teh" with an empty right side keeps it disabled.
  auto pairTyped = [this] { btAdd->setEnabled(!feDE->text().isEmpty() && !fePARA->text().isEmpty()); };
  connect(feDE, &QLineEdit::textChanged, this, pairTyped);
  connect(fePARA, &QLineEdit::textChanged, this, pairTyped);
  // Both start disabled because no text is typed and no row is chosen yet.
  btAdd->setEnabled(false);
  btDel->setEnabled(false);
  connect(btAdd, &QPushButton::clicked, this, &TfSetup::AddCorrectorPair);
  connect(btDel, &QPushButton::clicked, this, &TfSetup::RemoveCorrectorPair);
  connect(btLimpar, &QPushButton::clicked, this, &TfSetup::ClearCorrector);
  return page;
}

void TfSetup::FillCorrectorLists() {
  // Rebuilt from scratch so that row i of each list is pair i of the table.
  lbDe->clear();
  lbPara->clear();
  lbDe->addItems(corrector_.Wrong());
  lbPara->addItems(corrector_.Right());
}

namespace {

bool AskOkCancel(QWidget* parent, const QString& title, const QString& question) {
  return QMessageBox::question(parent, title, question, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace

void TfSetup::AddCorrectorPair() {
  const CorrectorOutcome outcome = AddCorrectorEntry(corrector_, feDE->text(), fePARA->text());
  if (outcome.changed) {
    // A new pair goes to the end of the table, so it is appended at the end of each list. The
    // edits are cleared only on success, which leaves a rejected pair in place to be corrected.
    lbDe->addItem(corrector_.Wrong().constLast());
    lbPara->addItem(corrector_.Right().constLast());
    feDE->clear();
    fePARA->clear();
  }
  // The message shows whether or not the table changed.
  ShowCorrectorMessage(outcome.message);
}

void TfSetup::RemoveCorrectorPair() {
  // The lists share their current row, so lbDe's row also names lbPara's line; with none chosen it
  // is -1.
  const int row = lbDe->currentRow();
  const CorrectorOutcome outcome = RemoveCorrectorEntry(
      corrector_, row, [this](const QString& title, const QString& question) { return AskOkCancel(this, title, question); });
  if (outcome.changed) {
    // takeItem hands the item over to the caller, so it is deleted here.
    delete lbDe->takeItem(row);
    delete lbPara->takeItem(row);
  }
  ShowCorrectorMessage(outcome.message);
}

void TfSetup::ClearCorrector() {
  const CorrectorOutcome outcome = ClearCorrectorTable(
      corrector_, [this](const QString& title, const QString& question) { return AskOkCancel(this, title, question); });
  // A cleared table is redrawn from the table itself.
  if (outcome.changed) FillCorrectorLists();
  ShowCorrectorMessage(outcome.message);
}

void TfSetup::ShowCorrectorMessage(const QString& message) {
  if (!message.isEmpty()) QMessageBox::information(this, CorrectorTitle(), message);
}

QWidget* TfSetup::LoginsPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);

  auto* uol = new QGroupBox(QStringLiteral("Assinante UOL"), page);
  auto* uolForm = new QFormLayout(uol);
  feAssUOLName = Edit(uol, "feAssUOLName");
  feAssUOLPass = Edit(uol, "feAssUOLPass");
  feAssUOLPass->setEchoMode(QLineEdit::Password);
  fbLimparUOL = Button(uol, "fbLimparUOL", QStringLiteral("Limpar"));
  uolForm->addRow(QStringLiteral("E-Mail:"), feAssUOLName);
  uolForm->addRow(QStringLiteral("Senha:"), feAssUOLPass);
  uolForm->addRow(QString(), fbLimparUOL);
  layout->addWidget(uol);

  auto* microblog = new QGroupBox(QStringLiteral("Twitter"), page);
  auto* microblogForm = new QFormLayout(microblog);
  feAssTwitterName = Edit(microblog, "feAssTwitterName");
  feAssTwitterPass = Edit(microblog, "feAssTwitterPass");
  feAssTwitterPass->setEchoMode(QLineEdit::Password);
  fbLimparTwitter = Button(microblog, "fbLimparTwitter", QStringLiteral("Limpar"));
  microblogForm->addRow(QStringLiteral("Usuário:"), feAssTwitterName);
  microblogForm->addRow(QStringLiteral("Senha:"), feAssTwitterPass);
  microblogForm->addRow(QString(), fbLimparTwitter);
  feTextoTwitter = Edit(microblog, "feTextoTwitter");
  fbLimparTexto = Button(microblog, "fbLimparTexto", QStringLiteral("Limpar"));
  microblogForm->addRow(QStringLiteral("Texto padrão Twitter:"), feTextoTwitter);
  // Each code shown is added to the text by a click.
  QList<QWidget*> codes;
  for (const QString& code : {QStringLiteral("[NOMEDASALA]"), QStringLiteral("[SERVIDOR]"), QStringLiteral("[NICK]")}) {
    // Each click appends at the end of the text, wherever the cursor is: "Estou em " followed by a
    // click on "[NICK]" gives "Estou em [NICK]".
    auto* label = new ClickLabel(code, microblog, [this, code] { feTextoTwitter->setText(feTextoTwitter->text() + code); });
    codeLabels.append(label);
    codes.append(label);
  }
  // Exactly three labels were made above, so indices 0 to 2 cover them.
  auto* codeRow = Row({codes[0], codes[1], codes[2]});
  codeRow->addWidget(fbLimparTexto);
  microblogForm->addRow(QString(), codeRow);
  layout->addWidget(microblog);
  layout->addWidget(new QLabel(QStringLiteral("As senhas ficam no chaveiro do sistema, nunca no arquivo de configuração."),
                               page));

  // A cleared password counts as changed: "OK" forgets the kept one.
  auto clearAccount = [](QLineEdit* user, QLineEdit* password) {
    user->clear();
    password->clear();
    // Marking the field modified makes Logins() hand over the empty password, and it also stops a
    // late keyring answer from refilling the field.
    password->setModified(true);
  };
  connect(fbLimparUOL, &QPushButton::clicked, this, [=, this] { clearAccount(feAssUOLName, feAssUOLPass); });
  connect(fbLimparTwitter, &QPushButton::clicked, this,
          [=, this] { clearAccount(feAssTwitterName, feAssTwitterPass); });
  // The default text is a bound key, not a password, so a plain clear is enough.
  connect(fbLimparTexto, &QPushButton::clicked, feTextoTwitter, &QLineEdit::clear);
  return page;
}

}  // namespace zumbio
