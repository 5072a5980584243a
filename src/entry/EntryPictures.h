#pragma once
// The connector's pictures: the avatar list (tools/pictures/make-pictures.sh)
// and the page pictures (data/imagem/make-entry-pictures.sh) ship in the
// program folder's "imagem" folder; the colour buttons' swatches are drawn here.
#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zumbio {

// Avatar picture 0..87 (imagem/avatares/bNN.gif), 32 by 32; an empty
// picture of that size when the file is missing.
QPixmap AvatarPicture(int picture);
// A picture below imagem/ of the program folder (null when missing).
QPixmap EntryPicture(const QString& name);
// The picture of a colour button and its menu items.
QIcon ColourSwatch(const QColor& colour, const QString& letter = {});
// A JPEG's picture, or a null picture when the bytes are no JPEG.
QPixmap DecodeJpeg(const QByteArray& bytes);

}  // namespace zumbio
