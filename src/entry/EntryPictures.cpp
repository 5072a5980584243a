/*
 * Loads the program's pictures from its image folder, draws small colour swatches and decodes JPEG
 * bytes. AvatarPicture always returns a usable pixmap, falling back to a transparent 32x32 one.
 * EntryPicture and DecodeJpeg may return a null pixmap.
 */
#include "entry/EntryPictures.h"

#include <QPainter>

#include "text/ProgramFile.h"

namespace zumbio {

QPixmap AvatarPicture(int picture) {
  // Example: picture 5 reads "imagem/avatares/b05.gif"; numbers above 99 get three digits.
  QPixmap pixmap(ProgramFile(QStringLiteral("imagem/avatares/b%1.gif").arg(picture, 2, 10, QLatin1Char('0'))));
  if (pixmap.isNull()) {
    pixmap = QPixmap(32, 32);
    pixmap.fill(Qt::transparent);
  }
  return pixmap;
}

QPixmap EntryPicture(const QString& name) { return QPixmap(ProgramFile(QStringLiteral("imagem/") + name)); }

QIcon ColourSwatch(const QColor& colour, const QString& letter) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  painter.setBrush(colour);
  // The 0.5 offset puts the one-pixel border on pixel centres so it draws crisp.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  if (!letter.isEmpty()) {
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    // A light swatch, with lightness above 140, gets a black letter, and a darker one a white
    // letter.
    painter.setPen(colour.lightness() > 140 ? Qt::black : Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
  }
  return QIcon(pixmap);
}

QPixmap DecodeJpeg(const QByteArray& bytes) {
  QPixmap pixmap;
  // Empty bytes or data that is not JPEG give a null pixmap.
  if (bytes.isEmpty() || !pixmap.loadFromData(bytes, "JPEG")) return {};
  return pixmap;
}

}  // namespace zumbio
