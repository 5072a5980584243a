// A lively room (the service's bots on), entered like a user would, saved as
// a picture in the build folder: room-window.png beside bin/.
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

class RoomScreenshot : public test::ChatE2e {};

TEST_F(RoomScreenshot, ALivelyRoomIsSavedAsAPicture) {
  test::LocalChatService lively({"--bots", "lively", "--seed", "7"});
  ASSERT_TRUE(lively.Start()) << lively.Error().toStdString();
  UseService(&lively);
  Frame().showMaximized();
  TfCenter2* room = Enter(ServerKind::Uol, 554710, "visitante", true);
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(room->parentWidget())) sub->showMaximized();
  // The bots talk while a visitor is in: wait for the room to fill (the
  // flooder and the spammer are ignored after their first messages).
  EXPECT_TRUE(QTest::qWaitFor([&] { return room->BodyEntryCount() >= 15 && room->wbBody->Idle(); }, 60000));
  QTest::qWait(500);  // the last entries are painted
  const QPixmap shot = Frame().screen()->grabWindow(Frame().winId());
  const QString file = qEnvironmentVariable("ZUMBIO_BIN_DIR", QCoreApplication::applicationDirPath()) +
                       "/../room-window.png";
  ASSERT_TRUE(shot.save(file)) << file.toStdString();
  std::printf("room window picture: %s\n", qPrintable(QFileInfo(file).canonicalFilePath()));
  EXPECT_GT(shot.width(), 600);
  frame_.reset();
  UseService(nullptr);
}

}  // namespace
}  // namespace zumbio
