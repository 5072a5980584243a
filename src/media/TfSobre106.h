#pragma once
// The about window ("&Sobre" of the frame's help menu and "Sobre" of the tray
// menu): the logo, the program's name and version, what it is, its licence,
// and the libraries it depends on with their licences. Modal; the caller
// creates, runs and frees it in one handler.
#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zumbio {

class TfSobre106 : public QDialog {
  Q_OBJECT
 public:
  // licencePage: the program's licence, as "Licença de uso" opens it.
  explicit TfSobre106(const QUrl& licencePage, QWidget* parent = nullptr);

  QLabel* imLogo;
  QLabel* lVersao;
  QLabel* lLicenca;          // the program's licence, a link to its text
  QTreeWidget* lvBibliotecas;  // one row per library: name, version, licence
  QPushButton* btOk;
};

}  // namespace zumbio
