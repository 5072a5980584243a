#pragma once
// The flat tool button of the program's windows (connector, room list, spy):
// a caption, a hint, raised only under the pointer.
#include <QString>
#include <QToolButton>

namespace zumbio {

inline QToolButton* FlatButton(QWidget* parent, const QString& caption, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

}  // namespace zumbio
