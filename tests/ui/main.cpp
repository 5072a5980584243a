#include <QApplication>
#include <gmock/gmock.h>

#include "body/BodyView.h"
#include "common/TestMain.h"

int main(int argc, char** argv) {
  // The web engine cannot use its sandbox as root, nor a GPU under Xvfb.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  zumbio::BodyView::ChooseRendering();  // as the program does
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return zumbio::test::RunAllTests();
}
