// A room nobody sees lets its body rest: the page is frozen, then thrown
// away; shown again it is rebuilt from the room's entries, scrolled where the
// user left it.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "body/BodyView.h"
#include "common/Keyboard.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "frame/TaskStrip.h"
#include "room/TfCenter2.h"
#include "ui/room/RoomTestSupport.h"

namespace zumbio {
namespace {

using Lifecycle = QWebEnginePage::LifecycleState;

class HiddenRoomTest : public ::testing::Test {
 protected:
  HiddenRoomTest() {
    frame.resize(900, 700);
    frame.show();
  }
  TfCenter2* NewRoom() {
    auto* room = new TfCenter2(frame, ServerKind::Uol);
    frame.AddChild(room)->showMaximized();
    return room;
  }
  // A click on the room's button in the frame's task strip brings it to the front.
  void BringToFront(TfCenter2* room) {
    TaskStrip* strip = frame.Tasks();
    const int index = strip->IndexOf(qobject_cast<QMdiSubWindow*>(room->parentWidget()));
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(index).center());
  }
  static void Append(TfCenter2* room, int from, int to) {
    for (int i = from; i < to; ++i)
      room->AppendEntry(QString("<span class=\"n\">%1</span> linha").arg(i), true, false, false);
  }
  static QString Numbers(TfCenter2* room) {
    return test::RunInBody(*room->wbBody,
                           "Array.prototype.map.call(document.querySelectorAll('span.n'),"
                           " function(s){return s.textContent;}).join(',')")
        .toString();
  }
  static QString Range(int from, int to) {
    QStringList numbers;
    for (int i = from; i < to; ++i) numbers << QString::number(i);
    return numbers.join(u',');
  }
  test::ScopedHome home;
  TMainForm frame;
};

TEST_F(HiddenRoomTest, AHiddenRoomIsFrozenThenDiscardedAndComesBackWhereTheUserLeftIt) {
  TfCenter2* a = NewRoom();
  TfCenter2* b = NewRoom();
  a->wbBody->SetDiscardDelay(100);
  BringToFront(a);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->SeenByUser() && !b->SeenByUser(); }, test::kWaitMs));
  Append(a, 0, 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->wbBody->Idle(); }, test::kWaitMs));
  // The user scrolls up from the end to read.
  ASSERT_TRUE(test::ClickInto(a->wbBody));
  ASSERT_TRUE(test::Press(a->wbBody, Qt::Key_End));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(test::Press(a->wbBody, Qt::Key_PageUp));
  double left = -1;
  ASSERT_TRUE(QTest::qWaitFor([&] {  // scrolling is animated: until it stands still
    const double y = test::RunInBody(*a->wbBody, "window.scrollY").toDouble();
    const bool still = y == left;
    left = y;
    return still && y > 0;
  }, test::kWaitMs));
  const double end = test::RunInBody(*a->wbBody, "document.scrollingElement.scrollHeight - innerHeight").toDouble();
  ASSERT_LT(left, end - 100);

  QSignalSpy states(a->wbBody->page(), &QWebEnginePage::lifecycleStateChanged);
  BringToFront(b);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->wbBody->Lifecycle() == Lifecycle::Discarded; }, test::kWaitMs));
  ASSERT_GE(states.size(), 2);
  EXPECT_EQ(states.at(0).at(0).value<Lifecycle>(), Lifecycle::Frozen);
  EXPECT_TRUE(b->SeenByUser());
  EXPECT_EQ(b->wbBody->Lifecycle(), Lifecycle::Active);
  // Entries keep arriving while nobody sees the room.
  Append(a, 300, 310);
  EXPECT_EQ(a->wbBody->Entries().Kept().size(), 310u);

  BringToFront(a);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->wbBody->Lifecycle() == Lifecycle::Active && a->wbBody->Idle(); },
                              test::kWaitMs));
  EXPECT_EQ(Numbers(a), Range(0, 310));
  EXPECT_NEAR(test::RunInBody(*a->wbBody, "window.scrollY").toDouble(), left, 1.0);
  // The rebuilt page still calls back into the program.
  QSignalSpy calls(&a->wbBody->Bridge(), &BodyBridge::Called);
  test::RunInBody(*a->wbBody, "window.external.NickClick('ninguem'); 1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 1; }, test::kWaitMs));
  EXPECT_EQ(calls.at(0).at(0).value<BodyCallRequest>().call, BodyCall::NickClick);
}

// A frozen room that is only minimised catches up with what arrived, and a
// room read at its end stays at its end.
TEST_F(HiddenRoomTest, AMinimisedRoomCatchesUpAndStaysAtItsEnd) {
  TfCenter2* a = NewRoom();
  Append(a, 0, 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->SeenByUser() && a->wbBody->Idle(); }, test::kWaitMs));
  auto* window = qobject_cast<QMdiSubWindow*>(a->parentWidget());
  window->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->wbBody->Lifecycle() == Lifecycle::Frozen; }, test::kWaitMs));
  Append(a, 100, 200);
  window->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->wbBody->Lifecycle() == Lifecycle::Active && a->wbBody->Idle(); },
                              test::kWaitMs));
  EXPECT_EQ(Numbers(a), Range(0, 200));
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return test::RunInBody(*a->wbBody, "scrollY + innerHeight >= document.scrollingElement.scrollHeight - 2")
        .toBool();
  }, test::kWaitMs));
}

}  // namespace
}  // namespace zumbio
