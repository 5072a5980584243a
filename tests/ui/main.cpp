#include <QApplication>
#include <gmock/gmock.h>

#include "base/Folders.h"
#include "body/BodyView.h"
#include "common/TestMain.h"
#include "media/MidiSoundfont.h"

int main(int argc, char** argv) {
  // The web engine cannot use its sandbox as root, nor a GPU under Xvfb.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  zumbio::BodyView::ChooseRendering();  // as the program does
  // MIDI songs start as fast as in the program.
  zumbio::PreferLightSoundfont(zumbio::Folders::Runtime());
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return zumbio::test::RunAllTests();
}
