/*
 * Draws the program's pictures from an SVG resource compiled in and registered before the first
 * render. AppIcon caches it at eight sizes, Logo and TrayIcon render it again on every call, and
 * TrayIcon marks attention or away with a coloured dot from Badge. ServerIcon and GlyphIcon
 * instead draw one or two letters on an outlined rounded square at three sizes.
 */
#include "uisupport/ProgramIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// The icon's picture is built into the library; a static library must say so.
static void InitProgramIconResources() { Q_INIT_RESOURCE(ProgramIcons); }

namespace zumbio {
namespace {

QPixmap RenderApp(int size) {
  // The comma expression registers the resource once, when this local static is first initialised.
  static const bool loaded = (InitProgramIconResources(), true);
  Q_UNUSED(loaded);
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/zumbio/zumbio.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QPixmap Badge(QPixmap base, const QColor& color) {
  QPainter painter(&base);
  painter.setRenderHint(QPainter::Antialiasing);
  // For a 32-pixel base the dot is 12 pixels wide at 19,19, just inside the bottom-right corner,
  // ringed in 2-pixel white.
  const int d = base.width() * 2 / 5;
  painter.setPen(QPen(Qt::white, base.width() / 16.0));
  painter.setBrush(color);
  painter.drawEllipse(base.width() - d - 1, base.height() - d - 1, d, d);
  return base;
}

}  // namespace

QIcon AppIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) made.addPixmap(RenderApp(size));
    return made;
  }();
  return icon;
}

QPixmap Logo() { return RenderApp(128); }

QIcon TrayIcon(TrayPicture picture) {
  const QPixmap base = RenderApp(32);
  switch (picture) {
    case TrayPicture::Normal: return QIcon(base);
    case TrayPicture::Attention: return QIcon(Badge(base, QColor(0xd6, 0x1f, 0x1f)));
    case TrayPicture::Away: return QIcon(Badge(base, QColor(0x8a, 0x8a, 0x8a)));
  }
  return QIcon(base);
}

// Every value but 1 takes the U glyph.
QIcon ServerIcon(int server) {
  return server == 1 ? GlyphIcon(QStringLiteral("B"), QColor(0x2e, 0x8b, 0x3a))
                     : GlyphIcon(QStringLiteral("U"), QColor(0xe0, 0x8a, 0x00));
}

QIcon GlyphIcon(const QString& letters, const QColor& color) {
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    painter.fillPath(path, color);
    painter.setPen(color.darker(150));
    painter.drawPath(path);
    QFont font = painter.font();
    font.setBold(true);
    // At 32 pixels the letters are 20 pixels high for one letter and 14 for two.
    font.setPixelSize(letters.size() > 1 ? size * 9 / 20 : size * 13 / 20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letters);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace zumbio
