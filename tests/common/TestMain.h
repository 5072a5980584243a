#pragma once
// Shared by the test mains: a temporary ZUMBIO_HOME for the whole run.
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zumbio::test {

inline int RunAllTests() {
  QTemporaryDir home;
  qputenv("ZUMBIO_HOME", home.path().toUtf8());
  return RUN_ALL_TESTS();
}

}  // namespace zumbio::test
