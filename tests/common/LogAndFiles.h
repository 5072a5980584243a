#pragma once
// Helpers shared by the tests of files and logging: the log lines a block
// wrote, and small file helpers that work on raw bytes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "base/LogLine.h"

namespace zumbio::test {

// Collects "tag|text" for every log line written while it lives.
class LogCapture {
 public:
  LogCapture() : id_(AddLogObserver([this](const QString& tag, const QString& text) { lines << tag + u'|' + text; })) {}
  ~LogCapture() { RemoveLogObserver(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  QStringList lines;

 private:
  int id_;
};

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace zumbio::test
