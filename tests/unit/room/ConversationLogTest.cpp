/*
 * Checks the conversation-log writer, which wraps a body in HTML tags and stores it in the log
 * folder with one byte per accented letter. It also checks that the writer refuses any name that
 * could leave that folder, and that it can build a log from a room's body entries. Each test runs
 * under a scoped home, so the log folder starts empty.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "body/BodyEntries.h"
#include "room/ConversationLog.h"

using namespace zumbio;

TEST(ConversationLogTest, WritesTheBodyWrappedInTheCodePage) {
  test::ScopedHome home;
  // The name has spaces and dots but no path separator, so it is accepted as it stands.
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
  // Each of the seven refused names logs exactly one line.
  EXPECT_EQ(log.lines.size(), 7);
  EXPECT_TRUE(QDir(Folders::Log()).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(QDir(Folders::Log()).absoluteFilePath("../fora.html")));
}

// The log is put together from the room's entries: the body as the head
// opened it, every entry since the clearing (those that left the page first),
// and the end of the body.
TEST(ConversationLogTest, HoldsEveryEntryOfTheVisitAfterTheBodysOpening) {
  test::ScopedHome home;
  BodyEntries entries(2);
  entries.SetSpilling(true);
  for (const char* entry : {"<div>um</div>", "<div>dois</div>", "<div>três</div>", "<div>quatro</div>"})
    entries.Append(QString::fromUtf8(entry), false);
  const QString head = "<!doctype html>\r<head><title>t</title></head>\r<body bgcolor=\"#FFFFFF\">\r<div>cabeça</div>";
  // From the head only the part from the body tag onward is kept; the doctype and head are
  // dropped, and the four entries follow in order.
  ASSERT_TRUE(WriteConversationLog("sala.html", head, entries));
  EXPECT_EQ(test::ReadBytes(Folders::Log() + "sala.html"),
            QByteArray("<HTML><body bgcolor=\"#FFFFFF\">\r<div>cabe\xe7" "a</div><div>um</div><div>dois</div>"
                       "<div>tr\xeas</div><div>quatro</div></body></HTML>"));
}
