#pragma once
// Small pieces shared by the readers of the program's "^"-separated files.
#include <QString>
#include <QStringList>

namespace zumbio {

// Splits at `separator` into exactly `count` fields: missing ones are empty
// and the last one keeps the rest of the line, separators included.
QStringList SplitFields(const QString& line, QChar separator, int count);

// Drops the comment that starts at `marker`, then trims.
QString StripComment(const QString& line, const QString& marker);

// True when the text is not empty and holds only the digits 0 to 9.
bool AllDigits(const QString& text);

}  // namespace zumbio
