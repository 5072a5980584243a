#pragma once
// Keys as the window system delivers them. A person makes a window active and
// puts the focus into a field (a click, or the window puts it there itself);
// every key then goes to the active window, which hands it to its focus
// widget. For an editable combo box that is the box, not the line edit inside
// it. A key sent straight to an inner widget meets none of the event filters
// a real key passes, so the window tests type only through these helpers.
//
//   ASSERT_TRUE(test::ClickInto(room->pControle->eASays));
//   ASSERT_TRUE(test::Type(room->pControle->eASays, "oi"));
//   ASSERT_TRUE(test::Press(room->pControle->eASays, Qt::Key_Return));
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace zumbio::test {

constexpr int kKeyboardWaitMs = 20000;

// Asks for the field's window to become the active one and waits until it is
// and the field (or the widget it hands its focus to) holds the focus.
inline bool WaitForFocus(QWidget* field) {
  QWidget* top = field->window();
  if (!top->isActiveWindow()) top->activateWindow();
  return QTest::qWaitFor([&] { return top->isActiveWindow() && field->hasFocus(); }, kKeyboardWaitMs);
}

// A left click at the middle of the field, given to its window as the window
// system gives it (whatever lies on top there gets it); true once the field
// holds the focus.
inline bool ClickInto(QWidget* field) {
  QWidget* top = field->window();
  top->activateWindow();
  if (!QTest::qWaitForWindowActive(top, kKeyboardWaitMs)) return false;
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    field->mapTo(top, field->rect().center()));
  return WaitForFocus(field);
}

// One key pressed and released in the active window, once `focused` holds its
// focus; false when it did not in time.
inline bool Press(QWidget* focused, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (!WaitForFocus(focused)) return false;
  QTest::keyClick(focused->window()->windowHandle(), key, modifiers);
  return true;
}

// The text typed in the active window, one key per character, once `focused`
// holds its focus. The focus may move while typing (as it does for a person).
inline bool Type(QWidget* focused, const QString& text) {
  if (!WaitForFocus(focused)) return false;
  QPointer<QWindow> window = focused->window()->windowHandle();
  for (const QChar c : text) {
    if (!window) return false;
    // Latin-1 keys carry their upper-case code, as the window system names them.
    const auto key = c.unicode() < 0x100 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
  }
  return true;
}

}  // namespace zumbio::test
