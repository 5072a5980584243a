#pragma once
// The program's pictures, all our own: the program icon (data/icons/zumbio.svg,
// built into the program), the logo, the tray pictures and small drawn tool
// bar glyphs. The roles match the shared picture list of the frame.
#include <QIcon>
#include <QPixmap>

namespace zumbio {

enum class TrayPicture { Normal, Attention, Away };  // 70, 35 and 74 of the old picture list

QIcon AppIcon();
QPixmap Logo();  // 128 x 128
QIcon TrayIcon(TrayPicture picture);
// The task strip's server picture: 0 and 2 UOL (3), 1 BOL (24).
QIcon ServerIcon(int server);
// A tool bar glyph: a rounded square in the colour with one or two letters.
QIcon GlyphIcon(const QString& letters, const QColor& color);

}  // namespace zumbio
