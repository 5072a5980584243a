#include <QDir>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "room/ConversationLog.h"

using namespace zumbio;

TEST(ConversationLogTest, WritesTheBodyWrappedInTheCodePage) {
  test::ScopedHome home;
  ASSERT_TRUE(WriteConversationLog("01.02.24_10.20.30_Sala 1_ amigos_RJ.html", "<body><div>Olá ção</div></body>"));
  const QByteArray bytes = test::ReadBytes(Folders::Log() + "01.02.24_10.20.30_Sala 1_ amigos_RJ.html");
  EXPECT_EQ(bytes, QByteArray("<HTML><body><div>Ol\xe1 \xe7\xe3o</div></body></HTML>"));
  // The same name again replaces the file.
  ASSERT_TRUE(WriteConversationLog("01.02.24_10.20.30_Sala 1_ amigos_RJ.html", "<body></body>"));
  EXPECT_EQ(test::ReadBytes(Folders::Log() + "01.02.24_10.20.30_Sala 1_ amigos_RJ.html"),
            QByteArray("<HTML><body></body></HTML>"));
}

TEST(ConversationLogTest, NamesThatLeaveTheFolderAreRefused) {
  test::ScopedHome home;
  test::LogCapture log;
  for (const QString& name : {QString("../fora.html"), QString("a/b.html"), QString(".."), QString("."), QString(),
                             QString("a\\b.html"), QString("x") + QChar(0) + "y"})
    EXPECT_FALSE(WriteConversationLog(name, "<body></body>")) << name.toStdString();
  EXPECT_EQ(log.lines.size(), 7);
  EXPECT_TRUE(QDir(Folders::Log()).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(QDir(Folders::Log()).absoluteFilePath("../fora.html")));
}
