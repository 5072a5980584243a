#pragma once
// The room window's own pictures, drawn here (nothing is copied from
// elsewhere): the message icons of the icon pickers and of the "Imagem"
// button, the sound button's two states, the selective-reserved locks and the
// target tabs' marks.
#include <QIcon>
#include <QPixmap>

#include "base/ServerKind.h"

namespace zumbio {

// A message icon by picker tag; the no-icon tag (NoIconIndex) draws a crossed circle.
QPixmap MessageIconPicture(ServerKind kind, int index, int size = 20);
// The picker's grid: 7 columns of 22-pixel cells, every index of the kind's table.
QPixmap IconGridPicture(ServerKind kind);
constexpr int kIconGridColumns = 7;
constexpr int kIconGridCell = 22;

QIcon SoundPicture(bool chosen);
QPixmap LockPicture(bool locked);
// The users picture list of the user list and the target tabs: 0 to 86 the
// avatars (imagem/avatares/bNN.gif), 87 participant, 88 everybody, 89 friend,
// 90 ignored, 91 black-listed, 93 the user.
QIcon UserMark(int index);

}  // namespace zumbio
