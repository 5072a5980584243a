#include <QApplication>
#include <gmock/gmock.h>

#include "common/TestMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return zumbio::test::RunAllTests();
}
