/*
 * Checks that a plain window gets exposed within 10 s.
 */
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

TEST(Smoke, AWindowShowsUnderTheTestDisplay) {
  QMainWindow window;
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
}
