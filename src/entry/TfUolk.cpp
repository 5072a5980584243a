/*
 * A login dialog for a UOL+ subscriber. The constructor builds the fields and prefills them from
 * the connector's login. Confirm runs from OK or from Return in either field: it may store the
 * user in the XML config and the password in the keyring, then hands the credentials to the
 * connector's login and runs it. The caption picked by withStop is read back in Confirm to decide
 * whether to tick the connector's UOL+ box, so the two caption texts must stay distinct.
 */
#include "entry/TfUolk.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/HostRoles.h"
#include "base/TXMLConfig.h"
#include "entry/TfConector.h"
#include "platform/DesktopOpener.h"
#include "platform/PasswordKeyring.h"

namespace zumbio {

// The two captions differ only by the final full stop. Confirm compares the window title with
// Caption(false), so editing either text changes which openings tick UOL+.
QString TfUolk::Caption(bool withStop) {
  return withStop ? QStringLiteral("Zumbio - Login de Assinante UOL/UOL+.")
                  : QStringLiteral("Zumbio - Login de Assinante UOL/UOL+");
}

TfUolk::TfUolk(TfConector& connector, bool withStop, QWidget* parent) : QDialog(parent), connector_(connector) {
  setObjectName(QStringLiteral("TfUolk"));
  setWindowTitle(Caption(withStop));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("<b>Importante:</b>"), this));
  layout->addWidget(new QLabel(QStringLiteral("Se quer entrar nas salas usando UOL+, você precisa ter conta\n"
                                              "no UOL ou no BOL e ter ativado o UOL+ na sua conta."),
                               this));
  auto* site = new QLabel(
      QStringLiteral("<a href=\"#\">Caso ainda não tenha, clique aqui para ir até o site do UOL+.</a>"), this);
  // The link's href is only "#". The lambda ignores it and opens the UOL+ page taken from the host
  // roles.
  connect(site, &QLabel::linkActivated, this,
          [] { OpenUrl(MakerPage(HostRole::UolPlus)); });
  layout->addWidget(site);

  auto* form = new QFormLayout;
  feUsuario = new QLineEdit(this);
  feUsuario->setObjectName(QStringLiteral("feUsuario"));
  feUsuario->setToolTip(QStringLiteral("seunome@uol.com.br"));
  feUsuario->setPlaceholderText(QStringLiteral("seunome@uol.com.br"));
  feSenha = new QLineEdit(this);
  feSenha->setObjectName(QStringLiteral("feSenha"));
  feSenha->setEchoMode(QLineEdit::Password);
  feSenha->setToolTip(QStringLiteral("Sua senha"));
  form->addRow(QStringLiteral("Usuário:"), feUsuario);
  form->addRow(QStringLiteral("Senha:"), feSenha);
  layout->addLayout(form);
  fcbSalvar = new QCheckBox(QStringLiteral("Salvar dados de login"), this);
  layout->addWidget(fcbSalvar);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  // OK is the button that Enter presses. Turning autoDefault off keeps Limpar and Cancelar from
  // taking that role when they have the focus.
  ok->setDefault(true);
  auto* limpar = new QPushButton(QStringLiteral("Limpar"), this);
  limpar->setAutoDefault(false);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(limpar);
  buttons->addWidget(cancelar);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TfUolk::Confirm);
  connect(limpar, &QPushButton::clicked, this, [this] {
    feUsuario->clear();
    feSenha->clear();
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  for (QLineEdit* edit : {feUsuario, feSenha}) connect(edit, &QLineEdit::returnPressed, this, &TfUolk::Confirm);

  // The fields start from the connector's current login, so a stored or earlier entry shows up
  // again.
  feUsuario->setText(connector_.Login().User());
  feSenha->setText(connector_.Login().Password());
  // The size is fixed after the layout and the prefill are done, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

void TfUolk::Confirm() {
  // Hiding first takes the dialog off screen while the config is written and the login starts.
  // accept() at the end sets the result to Accepted.
  hide();
  const QString user = feUsuario->text();
  const QString password = feSenha->text();
  // When both fields are empty, the empty values are written even with the box unticked. Clearing
  // the fields and pressing OK therefore wipes the stored login.
  if (fcbSalvar->isChecked() || (user.isEmpty() && password.isEmpty())) {
    {
      TXMLConfig cfg;
      cfg.Write(Keys::Login::Usuario, user);
    }  // saved before the password's store writes the file
    StorePassword(StoredPassword::Subscriber, password);
  }
  // Login runs only when both fields are filled. Otherwise the dialog just closes as accepted.
  if (!user.isEmpty() && !password.isEmpty()) {
    if (windowTitle() == Caption(false)) connector_.UolPlusBox()->setChecked(true);
    connector_.Login().SetCredentials(user, password);
    // Run takes the box's state, so UOL+ mode follows the connector's box whether or not this
    // dialog ticked it.
    connector_.Login().Run(connector_.UolPlusBox()->isChecked());
  }
  accept();
}

}  // namespace zumbio
