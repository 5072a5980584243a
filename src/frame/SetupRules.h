#pragma once
// The preferences dialog's decisions that need no window: which colour texts
// and font names it takes, and what it offers in their place.
#include <QString>
#include <QStringList>
#include <optional>

namespace zumbio {

// A colour text of the settings as the dialog writes it (the one reader of
// such texts is ParseColourText, media/TransparentPng.h): "#" and red, green
// and blue as two lower-case hexadecimal digits each.
QString ColourText(unsigned rgb);

// The font names the dialog offers: the installed ones and the default (which
// the room's style names even where it is not installed, and the web view
// then substitutes), sorted without regard to letter case, each once.
QStringList FontChoices(const QStringList& installed, const QString& def);
// The stored font's name as the choices spell it; the default when it is not
// among them.
QString ChosenFont(const QStringList& choices, const QString& stored, const QString& def);

}  // namespace zumbio
