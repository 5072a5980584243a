/*
 * Shows the kind's icon grid as a framed, hidden label and turns a mouse release inside one grid
 * cell into a call of Chosen with that cell's tag.
 */
#include "room/IconPicker.h"

#include <QMouseEvent>

#include "room/RoomPictures.h"
#include "room/SendTables.h"

namespace zumbio {

// Tags run from 0 through NoIconIndex(kind), so the "no icon" cell is the last area.
IconPicker::IconPicker(ServerKind kind, QWidget* parent) : QLabel(parent), areas_(NoIconIndex(kind) + 1) {
  setPixmap(IconGridPicture(kind));
  setFrameShape(QFrame::Box);
  // The fixed size is the picture plus the frame width on each side.
  setFixedSize(pixmap().size() + QSize(2 * frameWidth(), 2 * frameWidth()));
  setCursor(Qt::PointingHandCursor);
  hide();
}

QRect IconPicker::AreaRect(int tag) const {
  const int f = frameWidth();
  // Cells fill rows left to right: the column is tag % kIconGridColumns, the row is tag /
  // kIconGridColumns, both shifted by the frame.
  return QRect(f + (tag % kIconGridColumns) * kIconGridCell, f + (tag / kIconGridColumns) * kIconGridCell,
               kIconGridCell, kIconGridCell);
}

// A release outside every area, such as on the frame, does nothing; so does a release while Chosen
// is unset.
void IconPicker::mouseReleaseEvent(QMouseEvent* event) {
  for (int tag = 0; tag < areas_; ++tag) {
    if (AreaRect(tag).contains(event->position().toPoint())) {
      if (Chosen) Chosen(tag);
      return;
    }
  }
}

}  // namespace zumbio
