#pragma once
// The subscriber dialog: user and password of a UOL or BOL account with
// UOL+, kept when "Salvar dados de login" is ticked (the password in the
// keyring), then the login step. Opened from the connector's UOL+ picture
// (caption without the final full stop: that also ticks "UOL+"), or from the
// main frame and the connector's links (with it).
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace zumbio {

class TfConector;

class TfUolk : public QDialog {
  Q_OBJECT
 public:
  static QString Caption(bool withStop);

  TfUolk(TfConector& connector, bool withStop, QWidget* parent = nullptr);

  QLineEdit* UserEdit() const { return feUsuario; }
  QLineEdit* PasswordEdit() const { return feSenha; }
  QCheckBox* SaveBox() const { return fcbSalvar; }
  // "OK".
  void Confirm();

 private:
  TfConector& connector_;
  QLineEdit* feUsuario;
  QLineEdit* feSenha;
  QCheckBox* fcbSalvar;
};

}  // namespace zumbio
