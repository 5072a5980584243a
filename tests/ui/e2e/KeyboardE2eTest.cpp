// A room typed into on a keyboard: real X events, made by xdotool on the
// virtual display, travel the whole way a person's keys do (X server, the
// window system's input handling, the active window, its focus widget), and
// Enter sends what was typed to the local chat service.
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "common/QStringPrinter.h"
#include "room/ComposerPanel.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kUolRoom = 554710;

class KeyboardE2e : public test::ChatE2e {
 protected:
  // Runs xdotool with the arguments while the program goes on handling its
  // events; what went wrong, or empty.
  static QString Xdotool(const QStringList& args) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForStarted(test::kWaitMs)) return "xdotool did not start: " + xdotool.errorString();
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, test::kWaitMs)) {
      xdotool.kill();
      xdotool.waitForFinished();
      return QStringLiteral("xdotool %1: no end within %2 ms").arg(args.join(' ')).arg(test::kWaitMs);
    }
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
      return "xdotool " + args.join(' ') + ": " + QString::fromLocal8Bit(xdotool.readAllStandardError());
    return {};
  }
  // The messages the room received through the send endpoint.
  QStringList SentTexts() {
    QStringList texts;
    for (const auto& record : Service().Control("GET", "/received?nodeid=" + Node(kUolRoom)).array())
      if (record.toObject()["type"].toString() == "send") texts << record.toObject()["me"].toString();
    return texts;
  }
};

TEST_F(KeyboardE2e, EnterTypedOnTheKeyboardSendsTheComposersText) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "real key events need an X display (xvfb-run)";
  TfCenter2* room = Enter(ServerKind::Uol, kUolRoom, "teclista");
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  QComboBox* composer = room->pControle->eASays;
  QWidget* frame = composer->window();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame, test::kWaitMs));
  const QPoint middle = composer->mapToGlobal(composer->rect().center());
  ASSERT_EQ(Xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "1"}),
            "");
  ASSERT_TRUE(test::WaitForFocus(composer)) << "the click did not reach the composer";

  // The main Enter key and the keypad's.
  QStringList expected;
  for (const QString key : {"Return", "KP_Enter"}) {
    SCOPED_TRACE(key.toStdString());
    const QString text = "Digitado com " + key;
    ASSERT_EQ(Xdotool({"type", "--delay", "10", text}), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return room->pControle->Text() == text; }, test::kWaitMs))
        << room->pControle->Text().toStdString();
    ASSERT_EQ(Xdotool({"key", key}), "");
    expected << text;
    QStringList sent;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sent = SentTexts()) == expected; }, test::kWaitMs))
        << sent.join(" | ").toStdString();
    EXPECT_EQ(room->pControle->Text(), "");
  }
}

}  // namespace
}  // namespace zumbio
