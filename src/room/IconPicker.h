#pragma once
// A floating picture of the message icons with one click area per icon; the
// area's tag is the icon's index in the kind's table.
#include <QLabel>
#include <functional>

#include "base/ServerKind.h"

namespace zumbio {

class IconPicker : public QLabel {
 public:
  IconPicker(ServerKind kind, QWidget* parent);
  int Areas() const { return areas_; }
  QRect AreaRect(int tag) const;
  std::function<void(int tag)> Chosen;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int areas_;
};

}  // namespace zumbio
