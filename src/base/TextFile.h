#pragma once
// Lists and data files: single-byte Windows-1252 text, one entry per line,
// lines ended by CR LF. Every write goes to a temporary file that is renamed
// into place, so a crash never leaves a half-written file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace zumbio {

// The file's lines (CR LF, LF or CR ends a line; a final line ending adds no
// empty line), or nothing when the file cannot be read (then `error`, when
// given, says why).
std::optional<QStringList> ReadLines(const QString& path, QString* error = nullptr);

// Splits decoded text into lines by the same rule.
QStringList SplitLines(const QString& text);

// Writes the lines in 1252, each followed by CR LF. False when it failed.
bool WriteLines(const QString& path, const QStringList& lines);

// Writes the bytes whole through a temporary file. False when it failed, and
// for a file held because it could not be read (FileTrouble.h), which is
// never written over.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
// The same with the bytes written by `fill` (false when it failed), for a
// file too large to be put together in memory first.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& fill);

}  // namespace zumbio
