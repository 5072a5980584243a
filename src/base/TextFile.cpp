/*
 * Reads and writes line lists as Windows-1252 text with CR LF endings. Every write goes through
 * QSaveFile, so the target is replaced only when the commit succeeds.
 */
#include "base/TextFile.h"

#include <QFile>
#include <QSaveFile>

#include "base/CodePage.h"
#include "base/FileTrouble.h"

namespace zumbio {

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    // Example: "a\r\nb\n\nc" gives "a", "b", "", "c"; a CR followed by an LF counts as one ending.
    lines << text.mid(start, i - start);
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

std::optional<QStringList> ReadLines(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return SplitLines(FromAnsi(file.readAll()));
}

bool WriteLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += ToAnsi(line);
    bytes += "\r\n";
  }
  return WriteFileAtomically(path, bytes);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  return WriteFileAtomically(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& fill) {
  // Checked before opening, so a held file is never replaced.
  if (IsHeldFile(path)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!fill(file)) {
    // Discards the temporary file, leaving any existing file at path untouched.
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  NoteSaved(path);
  return true;
}

}  // namespace zumbio
