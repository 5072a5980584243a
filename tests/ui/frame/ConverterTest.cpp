// The converter window: one text in the four look-alike writings at once,
// one window at most, opened from the frame's menu or with a text given.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "common/Keyboard.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "frame/TfConverter.h"

namespace zumbio {
namespace {

// home_ is declared before frame_, so the scoped home exists before the main form is built and
// outlives it.
class ConverterTest : public ::testing::Test {
 protected:
  // Returns the content of the frame's converter subwindow, or null while none is open.
  TfConverter* Converter() const {
    return frame_.ConverterWindow() ? static_cast<TfConverter*>(frame_.ConverterWindow()->widget()) : nullptr;
  }
  test::ScopedHome home_;
  TMainForm frame_;
};

TEST_F(ConverterTest, TheFourOutputsFollowWhatIsTyped) {
  frame_.show();
  frame_.Actions().converter->trigger();
  TfConverter* converter = Converter();
  ASSERT_NE(converter, nullptr);
  EXPECT_EQ(converter->windowTitle(), "Conversor de caracteres");
  struct Case {
    const char* typed;
    // Each case names the output to check as a pointer to its getter, called through ->* below.
    QLineEdit* (TfConverter::*output)() const;
    const char* shown;
  };
  const Case cases[] = {
      {"hello", &TfConverter::Hacker, "|-|3ll0"},     {"Oi", &TfConverter::Hacker, "01"},
      {"ah ha", &TfConverter::Hacker, "4|-| |-|4"},   {"mama", &TfConverter::Neto, "|\\/|ä|\\/|ä"},
      {"hoje", &TfConverter::Matrix, "}{øjë"},        {"Casa", &TfConverter::Zorimba, "Cä§ä"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The clean button empties the input and all four outputs; this is checked before each case is
    // typed.
    QTest::mouseClick(converter->CleanButton(), Qt::LeftButton);
    for (QLineEdit* edit : {converter->Input(), converter->Hacker(), converter->Neto(), converter->Matrix(),
                            converter->Zorimba()})
      EXPECT_EQ(edit->text(), "");
    // The text is typed as real keystrokes, so the outputs must follow typing and not only
    // setText.
    ASSERT_TRUE(test::ClickInto(converter->Input()));
    ASSERT_TRUE(test::Type(converter->Input(), QString::fromUtf8(c.typed)));
    EXPECT_EQ((converter->*c.output)()->text(), QString::fromUtf8(c.shown));
  }
}

TEST_F(ConverterTest, OneWindowAtMostAndAGivenTextGoesIntoItsInput) {
  frame_.show();
  QMdiSubWindow* window = frame_.OpenConverter({});
  const QSize size = window->size();
  frame_.Actions().converter->trigger();
  // Triggering the menu while a converter is open keeps exactly one subwindow and makes it active.
  EXPECT_EQ(frame_.Workspace()->subWindowList().count(window), 1);
  EXPECT_EQ(frame_.Workspace()->subWindowList().size(), 1);
  EXPECT_EQ(frame_.Workspace()->activeSubWindow(), window);
  EXPECT_EQ(window->minimumSize(), size);  // fixed at the size it was made with
  EXPECT_EQ(window->maximumSize(), size);

  window->showMinimized();
  // Opening with a text while the window is minimized returns the same window, restores it and
  // puts the text in the input. The Neto output follows at once.
  EXPECT_EQ(frame_.OpenConverter(QStringLiteral("ana")), window);
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(Converter()->Input()->text(), "ana");
  EXPECT_EQ(Converter()->Neto()->text(), "äñä");

  QTest::mouseClick(Converter()->CloseButton(), Qt::LeftButton);
  // Closing does not remove the window at once, so the test waits up to 20 seconds for the frame
  // to drop it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame_.ConverterWindow(); }, 20000));
  EXPECT_TRUE(frame_.Workspace()->subWindowList().isEmpty());
  frame_.Actions().converter->trigger();
  EXPECT_NE(frame_.ConverterWindow(), nullptr);
}

}  // namespace
}  // namespace zumbio
