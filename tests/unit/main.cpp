#include <QCoreApplication>
#include <gmock/gmock.h>

#include "common/TestMain.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return zumbio::test::RunAllTests();
}
