#pragma once
// The one diagnostic routine. Every part of the program reports through
// LogLine(tag, text); the system log window installs itself as the sink and
// shows each line as two marked-up lines (time in italics, bold tag).
// Before a sink exists a line goes nowhere, except to standard error when
// ZUMBIO_LOG_STDERR is set (useful for tests and for diagnosing a service
// whose pages changed).
//
// LogLine may be called from any thread: lines from other threads are handed
// to the thread that owns the application object and written there, in order.
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace zumbio {

void LogLine(const QString& tag, const QString& text);

// The one line a control writes while what it leads to is not part of the
// program yet: what + ": ainda não disponível nesta versão.".
void LogNotYetAvailable(const QString& tag, const QString& what);

// LogLine for what start-up finds wrong with the user's files and folders,
// which happens before the system log exists: a line written while there is
// no sink is kept (with its time) and handed to the first sink that is set.
void LogLineKept(const QString& tag, const QString& text);

// Whether every line is mirrored to standard error (ZUMBIO_LOG_STDERR).
bool LogLinesOnStderr();

// Lower-cases the ASCII letters A to Z only; accented capitals stay.
QString LowerAsciiLetters(const QString& text);

// The two marked-up lines that a log line consists of.
QStringList FormatLogLine(const QString& tag, const QString& text, const QTime& time);

// The sink receives every marked-up line (already formatted) on the UI thread.
using LogSink = std::function<void(const QString& markupLine)>;
void SetLogSink(LogSink sink);

// Observers see every (tag, text) pair as given, sink or no sink; for tests
// and tools. Returns an id for RemoveLogObserver.
using LogObserver = std::function<void(const QString& tag, const QString& text)>;
int AddLogObserver(LogObserver observer);
void RemoveLogObserver(int id);

}  // namespace zumbio
