#pragma once
// The away dialog: the eighteen away answers in the drop-down cbAway, the
// room's current answer selected. Shown when away mode is switched on and by
// "Mensagem de ausente..."; the room window takes the selection.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace zumbio {

class TfAway : public QDialog {
  Q_OBJECT
 public:
  TfAway(const QStringList& answers, int selected, QWidget* parent = nullptr);

  int Selected() const;

  QComboBox* cbAway;
  QPushButton *fbOk, *fbCancelar;
};

}  // namespace zumbio
