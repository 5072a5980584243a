/*
 * Draws every picture of the room window with QPainter, each on a fresh transparent canvas from
 * Canvas. MessageIconPicture picks a face or the crossed circle by index, and IconGridPicture lays
 * those same icons out as the picker's grid. SoundPicture and LockPicture draw their buttons' two
 * states, and UserMark serves the list's marks from a program-wide cache, preferring an avatar
 * file and drawing a coloured figure otherwise.
 */
#include "room/RoomPictures.h"
#include "room/SendTables.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "base/Folders.h"
#include "room/TargetTabs.h"

namespace zumbio {
namespace {

QPixmap Canvas(int w, int h) {
  QPixmap pixmap(w, h);
  // A new QPixmap's pixels are undefined, so it is cleared first; everything outside the drawn
  // shapes stays see-through.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A small face whose colour and mouth follow the index, so that every icon
// of a picker can be told apart.
void DrawFace(QPainter& p, const QRectF& r, int index, bool bol) {
  // The hue steps 37 degrees per index and a Bol icon starts 160 degrees further on: index 2 gives
  // (74 + 40) % 360 = 114 for other kinds and (74 + 200) % 360 = 274 for Bol.
  const QColor face = QColor::fromHsv((index * 37 + (bol ? 200 : 40)) % 360, 150, 250);
  p.setPen(QPen(face.darker(170), 1));
  p.setBrush(face);
  p.drawEllipse(r.adjusted(1, 1, -1, -1));
  const qreal w = r.width(), x = r.x(), y = r.y();
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  const qreal eye = w / 10;
  // When index % 3 == 1 the left eye is squashed to 40 percent height, a wink that varies the
  // faces beyond colour and mouth.
  p.drawEllipse(QPointF(x + w * 0.35, y + w * 0.38), eye, eye * (index % 3 == 1 ? 0.4 : 1.0));
  p.drawEllipse(QPointF(x + w * 0.65, y + w * 0.38), eye, eye);
  p.setPen(QPen(Qt::black, qMax(1.0, w / 14)));
  p.setBrush(Qt::NoBrush);
  const QRectF mouth(x + w * 0.28, y + w * 0.45, w * 0.44, w * 0.3);
  // Four mouths cycle with the index; Qt arc angles are in sixteenths of a degree, hence the * 16.
  switch (index % 4) {
    case 0: p.drawArc(mouth, 200 * 16, 140 * 16); break;                     // smile
    case 1: p.drawLine(mouth.bottomLeft(), mouth.bottomRight()); break;      // flat
    case 2: p.drawArc(mouth.translated(0, w * 0.15), 20 * 16, 140 * 16); break;  // frown
    default: p.drawEllipse(mouth.center() + QPointF(0, w * 0.08), w * 0.08, w * 0.08); break;  // oh
  }
}

void DrawNoIcon(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(150, 150, 150), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r.adjusted(2, 2, -2, -2));
  p.drawLine(r.topLeft() + QPointF(4, 4), r.bottomRight() - QPointF(4, 4));
}

}  // namespace

QPixmap MessageIconPicture(ServerKind kind, int index, int size) {
  QPixmap pixmap = Canvas(size, size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Any index outside 0 to NoIconIndex(kind) - 1, including NoIconIndex itself and negatives,
  // draws the crossed circle.
  if (index < 0 || index >= NoIconIndex(kind)) DrawNoIcon(p, pixmap.rect());
  else DrawFace(p, pixmap.rect(), index, kind == ServerKind::Bol);
  return pixmap;
}

QPixmap IconGridPicture(ServerKind kind) {
  // The extra cell holds the no-icon tag; rows round up, so 21 cells in 7 columns make 3 rows and
  // 22 make 4.
  const int count = NoIconIndex(kind) + 1;
  const int rows = (count + kIconGridColumns - 1) / kIconGridColumns;
  QPixmap pixmap(kIconGridColumns * kIconGridCell, rows * kIconGridCell);
  pixmap.fill(QColor(250, 250, 245));
  QPainter p(&pixmap);
  p.setPen(QColor(215, 215, 205));
  for (int i = 0; i < count; ++i) {
    const QPoint at((i % kIconGridColumns) * kIconGridCell, (i / kIconGridColumns) * kIconGridCell);
    // Each border is one pixel short of the cell so borders don't overlap, and the default
    // 20-pixel icon fits at a 1-pixel inset inside it.
    p.drawRect(QRect(at, QSize(kIconGridCell - 1, kIconGridCell - 1)));
    p.drawPixmap(at + QPoint(1, 1), MessageIconPicture(kind, i));
  }
  return pixmap;
}

QIcon SoundPicture(bool chosen) {
  QPixmap pixmap = Canvas(16, 16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(chosen ? QColor(30, 110, 200) : QColor(140, 140, 140));
  QPainterPath speaker;
  speaker.addPolygon(QPolygonF({QPointF(2, 6), QPointF(5, 6), QPointF(9, 2), QPointF(9, 14), QPointF(5, 10),
                                QPointF(2, 10)}));
  p.drawPath(speaker);
  p.setPen(QPen(p.brush().color(), 1.3));
  p.setBrush(Qt::NoBrush);
  if (chosen) {
    // Two arcs from -60 to +60 degrees stand for sound waves to the speaker's right; the unchosen
    // state puts a red cross there instead.
    p.drawArc(QRectF(7, 4, 6, 8), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6, 2, 9, 12), -60 * 16, 120 * 16);
  } else {
    p.setPen(QPen(QColor(200, 40, 40), 1.5));
    p.drawLine(QPointF(11, 5), QPointF(15, 11));
    p.drawLine(QPointF(15, 5), QPointF(11, 11));
  }
  return QIcon(pixmap);
}

QPixmap LockPicture(bool locked) {
  QPixmap pixmap = Canvas(16, 16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 90), 1.6));
  p.setBrush(Qt::NoBrush);
  // The locked shackle is centred over the body; the unlocked one is shifted right, as if swung
  // open.
  if (locked) p.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
  else p.drawArc(QRectF(8, 0, 7, 10), 0, 180 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(locked ? QColor(200, 150, 20) : QColor(160, 160, 160));
  p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
  return pixmap;
}

namespace {

QIcon DrawUserMark(int index) {
  QColor colour;
  switch (index) {
    case 88: colour = QColor(60, 120, 200); break;   // everybody
    case 89: colour = QColor(40, 160, 60); break;    // friend
    case 90: colour = QColor(150, 150, 150); break;  // ignored
    case 91: colour = QColor(30, 30, 30); break;     // black-listed
    case 93: colour = QColor(230, 140, 20); break;   // the user
    default: colour = QColor(90, 170, 230); break;   // participant
  }
  QPixmap pixmap = Canvas(16, 16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(5, 1.5, 6, 6));
  p.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 3, 3);
  if (index == 88) {
    p.setBrush(colour.lighter(140));
    p.drawEllipse(QRectF(0.5, 3, 4.5, 4.5));
    p.drawEllipse(QRectF(11, 3, 4.5, 4.5));
  }
  return QIcon(pixmap);
}

}  // namespace

QIcon UserMark(int index) {
  // One picture per index for the program's life: a busy list asks for the same few again and again.
  static QHash<int, QIcon> pictures;
  // Avatars and drawn fallbacks are both cached, so an index whose file failed to load stays drawn
  // for the rest of the run.
  const auto known = pictures.constFind(index);
  if (known != pictures.cend()) return *known;
  QIcon picture;
  if (index >= 0 && index < TabImage::Person) {
    // The index is zero-padded to two digits, so 5 loads b05.gif; a file that fails to load leaves
    // picture null.
    const QPixmap avatar(Folders::Program() + QStringLiteral("imagem/avatares/b%1.gif").arg(index, 2, 10, QChar(u'0')));
    if (!avatar.isNull()) picture = QIcon(avatar.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  if (picture.isNull()) picture = DrawUserMark(index);
  pictures.insert(index, picture);
  return picture;
}

}  // namespace zumbio
