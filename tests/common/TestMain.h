#pragma once
// Shared by the test mains: a temporary ZUMBIO_HOME and runtime folder for the
// whole run, so that test binaries running side by side never meet on the
// program's local sockets or in each other's files.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zumbio::test {

inline int RunAllTests() {
  QTemporaryDir home;
  qputenv("ZUMBIO_HOME", home.path().toUtf8());
  QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  return RUN_ALL_TESTS();
}

}  // namespace zumbio::test
