#pragma once
// Running a script in a web page from a test: pages load and answer on their
// own time, so every call waits for the answer within a bound.
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

namespace zumbio::test {

inline constexpr int kPageScriptWaitMs = 20000;

// The script's value (an invalid QVariant when no answer came in time).
inline QVariant RunInPage(QWebEnginePage* page, const QString& script) {
  QVariant answer;
  bool done = false;
  page->runJavaScript(script, [&](const QVariant& result) {
    answer = result;
    done = true;
  });
  (void)QTest::qWaitFor([&] { return done; }, kPageScriptWaitMs);
  return answer;
}

// Waits until the script gives true in the page.
inline bool WaitInPage(QWebEnginePage* page, const QString& script) {
  return QTest::qWaitFor([&] { return RunInPage(page, script).toBool(); }, kPageScriptWaitMs);
}

}  // namespace zumbio::test
