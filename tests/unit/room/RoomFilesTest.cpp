// The conversation log's name and the queue file's name.
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/TestHome.h"
#include "room/RoomFiles.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {
namespace {

TEST(RoomFiles, ConversationLogName) {
  EXPECT_EQ(ConversationLogName("Sala 1: amigos/RJ", "05.03.24", "07.08.09"), "05.03.24_07.08.09_Sala 1_ amigos_RJ.html");
  const QDateTime at(QDate(2024, 3, 5), QTime(17, 8, 9));
  EXPECT_EQ(ConversationLogName("UOL - Sala", at), "05.03.24_17.08.09_UOL - Sala.html");
  // A caption cannot lead out of the log folder.
  EXPECT_EQ(ConversationLogName("..", "d", "t"), "d_t___.html");
}

TEST(RoomFiles, QueueFileStaysInTheQueueFolder) {
  ScopedHome home;
  EXPECT_EQ(QueueFilePath("554710"), Folders::Queue() + "Fila-554710.txt");
  EXPECT_EQ(QueueFilePath("../../x"), Folders::Queue() + "Fila-.._.._x.txt");
}

}  // namespace
}  // namespace zumbio::test
