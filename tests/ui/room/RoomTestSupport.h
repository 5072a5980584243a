#pragma once
// Shared by the room window tests: waiting on the web view and reading its
// document back.
#include <QTest>
#include <QVariant>

#include "body/BodyView.h"

namespace zumbio::test {

constexpr int kWaitMs = 20000;

// Runs a script in the body after its earlier writes; the answer, or an
// invalid value when none came within the bound.
inline QVariant RunInBody(BodyView& view, const QString& script) {
  QVariant answer;
  bool done = false;
  view.RunScript(script, [&](const QVariant& result) {
    answer = result;
    done = true;
  });
  (void)QTest::qWaitFor([&] { return done; }, kWaitMs);
  return answer;
}

inline QString BodyHtml(BodyView& view) {
  QString html;
  bool done = false;
  view.ReadBodyHtml([&](const QString& text) {
    html = text;
    done = true;
  });
  (void)QTest::qWaitFor([&] { return done; }, kWaitMs);
  return html;
}

}  // namespace zumbio::test
