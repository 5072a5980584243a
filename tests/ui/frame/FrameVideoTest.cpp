// The frame's video player and video windows: F7, where a video window
// goes, and the close confirmation that counts video windows of their own.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "base/TXMLConfig.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "media/TfTube.h"
#include "media/TfVideo.h"

namespace zumbio {
namespace {

class FrameVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = std::make_unique<TMainForm>();
    frame->resize(900, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  // F7 pressed in the frame: the frame in front (asked again while another
  // window keeps the front), the key to its focus widget.
  bool PressF7() {
    const bool active = QTest::qWaitFor([&] {
      frame->activateWindow();
      return frame->isActiveWindow();
    }, 20000);
    if (!active) return false;
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : frame.get(), Qt::Key_F7);
    return true;
  }
  test::ScopedHome home;
  std::unique_ptr<TMainForm> frame;
};

TEST_F(FrameVideo, F7BringsTheLastVideoWindowElseThePlayer) {
  // No video window yet: the video player, one at most.
  ASSERT_TRUE(PressF7());
  QPointer<TfTube> tube = frame->VideoPlayer();
  ASSERT_FALSE(tube.isNull());
  EXPECT_TRUE(tube->isVisible());
  EXPECT_EQ(tube->parentWidget(), nullptr);  // a window of its own
  ASSERT_TRUE(PressF7());
  EXPECT_EQ(frame->VideoPlayer(), tube.data());

  // A child video window behind another child comes to the front.
  TfVideo* child = frame->NewVideoWindow(false);
  auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  ASSERT_NE(window, nullptr);
  QMdiSubWindow* other = frame->AddChild(new QWidget);
  frame->Workspace()->setActiveSubWindow(other);
  ASSERT_TRUE(PressF7());
  EXPECT_EQ(frame->Workspace()->activeSubWindow(), window);

  // A video window of its own, once opened, is the one F7 brings.
  QPointer<TfVideo> separate = frame->NewVideoWindow(true);
  EXPECT_EQ(separate->parentWidget(), nullptr);
  EXPECT_TRUE(separate->isVisible());
  // (Without a window manager the test display may drop a request for the
  // focus that follows the frame's own too closely; a person presses again.)
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return PressF7() && QTest::qWaitFor([&] { return separate->isActiveWindow(); }, 2000);
  }, 20000));

  // Both top-level windows go with the frame.
  frame.reset();
  EXPECT_TRUE(tube.isNull());
  EXPECT_TRUE(separate.isNull());
}

TEST_F(FrameVideo, CloseAsksWhileAVideoWindowOfItsOwnIsOpen) {
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Geral::AvisarFechar, true);
  }
  frame = std::make_unique<TMainForm>();
  EXPECT_FALSE(frame->NeedsCloseConfirmation());
  QPointer<TfVideo> separate = frame->NewVideoWindow(true);
  EXPECT_TRUE(frame->NeedsCloseConfirmation());
  separate->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return separate.isNull(); }, 20000));
  EXPECT_FALSE(frame->NeedsCloseConfirmation());
}

}  // namespace
}  // namespace zumbio
