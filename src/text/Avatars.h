#pragma once
// The avatar prefix of a nick: "[NN]" in its first four characters, NN a valid
// avatar number. The picture of avatar NN is imagem/avatares/b<NN>.gif of the
// program folder, NN as written.
#include <QString>

namespace zumbio {

// Non-empty, only the digits 0 to 9, value below 88 ("05" and "87" are valid).
bool IsAvatarNumber(const QString& text);

// The avatar number of the nick's prefix, or -1 without a valid prefix.
int AvatarNumberOf(const QString& nick);

// The picture element of the nick's avatar (ending with a space), or empty.
QString AvatarTag(const QString& nick);

// The nick without a valid avatar prefix.
QString StripAvatarCode(const QString& nick);

// A sender label of the BOL and classic layouts, without the avatar code that
// stands at its characters 26 to 29.
QString StripLabelAvatarCode(const QString& label);

}  // namespace zumbio
