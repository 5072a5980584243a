/*
 * Sends each (tag, text) log call to the observers, to an optional stderr mirror and to one sink,
 * on the thread that owns the application object when there is one. Write moves the call to that
 * thread with a queued call. WriteOnThisThread copies the sink and observers under g_mutex and
 * calls them after releasing it. Until SetLogSink installs a sink, lines from LogLineKept are
 * stored already formatted in g_kept and replayed to the first sink.
 */
#include "base/LogLine.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <cstdio>
#include <map>
#include <utility>

namespace zumbio {
namespace {

QMutex g_mutex;  // guards the sink and the observers, which may be read from any thread
LogSink g_sink;
std::map<int, LogObserver> g_observers;
int g_nextObserver = 1;
QStringList g_kept;  // formatted lines waiting for the first sink
constexpr qsizetype kMaxKept = 200;

bool MirrorToStderr() {
  // Read once on first use, so a later change to the environment has no effect.
  static const bool on = qEnvironmentVariableIsSet("ZUMBIO_LOG_STDERR");
  return on;
}

void WriteOnThisThread(const QString& tag, const QString& text, bool keep) {
  LogSink sink;
  std::map<int, LogObserver> observers;
  {
    QMutexLocker lock(&g_mutex);
    sink = g_sink;
    observers = g_observers;
    if (!sink && keep && g_kept.size() < kMaxKept) g_kept += FormatLogLine(tag, text, QTime::currentTime());
  }
  // Called outside the lock, so a callback may log, add or remove observers or set the sink
  // without deadlocking on the non-recursive mutex; an observer removed meanwhile may still get
  // this one call.
  for (const auto& [id, observer] : observers) observer(tag, text);
  if (MirrorToStderr()) {
    const QByteArray line = ('[' + LowerAsciiLetters(tag) + "] " + LowerAsciiLetters(text)).toUtf8();
    std::fprintf(stderr, "zumbio: %s\n", line.constData());
  }
  if (sink) {
    for (const QString& line : FormatLogLine(tag, text, QTime::currentTime())) sink(line);
  }
}

}  // namespace

QString LowerAsciiLetters(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

QStringList FormatLogLine(const QString& tag, const QString& text, const QTime& time) {
  return {QStringLiteral("<i>") + time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("</i>"),
          QStringLiteral("<b>[") + LowerAsciiLetters(tag) + QStringLiteral("]</b> ") +
              LowerAsciiLetters(text)};
}

namespace {

void Write(const QString& tag, const QString& text, bool keep) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object the line is written on the caller's thread.
  if (app && QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, [tag, text, keep] { WriteOnThisThread(tag, text, keep); }, Qt::QueuedConnection);
    return;
  }
  WriteOnThisThread(tag, text, keep);
}

}  // namespace

bool LogLinesOnStderr() { return MirrorToStderr(); }

void LogLine(const QString& tag, const QString& text) { Write(tag, text, false); }

void LogLineKept(const QString& tag, const QString& text) { Write(tag, text, true); }

void LogNotYetAvailable(const QString& tag, const QString& what) {
  LogLine(tag, what + QStringLiteral(": ainda não disponível nesta versão."));
}

void SetLogSink(LogSink sink) {
  QStringList kept;
  {
    QMutexLocker lock(&g_mutex);
    g_sink = sink;
    // Clearing the sink leaves the kept lines in place for a later sink.
    if (sink) kept = std::exchange(g_kept, {});
  }
  for (const QString& line : kept) sink(line);
}

int AddLogObserver(LogObserver observer) {
  QMutexLocker lock(&g_mutex);
  const int id = g_nextObserver++;
  g_observers.emplace(id, std::move(observer));
  return id;
}

void RemoveLogObserver(int id) {
  QMutexLocker lock(&g_mutex);
  g_observers.erase(id);
}

}  // namespace zumbio
