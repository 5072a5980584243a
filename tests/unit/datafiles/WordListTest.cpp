/*
 * Checks the word-list loader: lines starting with ';' are dropped except the first line, the
 * earlier list content is replaced, and a missing file leaves the list alone and logs its name.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/LogAndFiles.h"
#include "datafiles/WordList.h"

using namespace zumbio;

TEST(WordListTest, DropsCommentLinesButKeepsTheFirstLine) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/cantadas.txt";
  // The lone byte \xe7 must come back as ç, so the file is read as Latin-1.
  ASSERT_TRUE(test::WriteBytes(file, "; cantadas\r\nola\r\n;nota\r\n ;com espa\xe7o\r\n;\r\ntchau;\r\n;fim"));
  QStringList list{"velho"};
  EXPECT_TRUE(LoadWordList(file, list));
  EXPECT_EQ(list, QStringList({"; cantadas", "ola", QString::fromUtf8(" ;com espaço"), "tchau;"}));
}

TEST(WordListTest, MissingFileLeavesTheListAndLogsItsName) {
  QTemporaryDir dir;
  QStringList list{"a", "b"};
  test::LogCapture log;
  EXPECT_FALSE(LoadWordList(dir.path() + "/onario.txt", list));
  EXPECT_EQ(list, QStringList({"a", "b"}));
  EXPECT_EQ(log.lines, QStringList({QString::fromUtf8("Erro|Não foi possível carregar o arquivo onario.txt")}));
}
