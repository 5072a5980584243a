// The engine definitions in force for the UOL room list: the built-in file
// written when missing, and a file replaced, broken or deleted while the
// program runs taking effect without a restart.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/TextFile.h"
#include "common/TestHome.h"
#include "entry/RoomList.h"
#include "entry/RoomListEngine.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// A minimal page for the Uol reader: the occupants header that opens the block, one room row and
// the div that closes it. The built-in definitions give the name "Sala A", while a name expression
// matching the nodeid gives "554710", so the name shows which definitions are in force.
const QString kPage = QStringLiteral(
    "<th><span>OCUPANTES</span></th>\r\n"
    "<tr><th><a href=\"goroom.html?nodeid=554710\" rel=\"nofollow\">Sala A</a></th><td>4</td></tr>\r\n"
    "<div class=\"blocoFacebook\">");

// Creates the folder, converts the text with ToAnsi, scrambles it with EngineFileKey and replaces
// the file atomically. Returns false if the write fails, which each caller asserts.
bool WriteEngine(const QString& iniText) {
  QDir().mkpath(QFileInfo(EngineFilePath()).absolutePath());
  return WriteFileAtomically(EngineFilePath(), ScrambleEngineBytes(ToAnsi(iniText), EngineFileKey()));
}

// Reads kPage with whatever definitions the engine holds at the moment of the call, so repeated
// calls inside WaitUntil see each reload as it lands.
QStringList Names(const RoomListEngine& engine) {
  QStringList names;
  for (const RoomRow& row : ParseUolRoomList(kPage, engine.Definitions()).rows) names << row.name;
  return names;
}

// ScopedHome gives each test its own home folder, so the engine file starts absent, and
// LogRecorder captures the lines the engine logs.
class RoomListEngineTest : public ::testing::Test {
 protected:
  test::ScopedHome home_;
  test::LogRecorder log_;
};

TEST_F(RoomListEngineTest, TheBuiltInFileIsWrittenWhenMissingAndReadsAsTheDefaults) {
  ASSERT_FALSE(QFile::exists(EngineFilePath()));
  RoomListEngine engine;
  EXPECT_TRUE(QFile::exists(EngineFilePath()));
  // The file the engine wrote must read back exactly as the definitions parsed from empty text.
  EXPECT_EQ(engine.Definitions(), ParseEngineText({}));
  EXPECT_EQ(Names(engine), QStringList{"Sala A"});
  // Writing the missing built-in file is silent; any log line fails the test and is printed.
  EXPECT_TRUE(log_.lines.isEmpty()) << log_.lines.join(u'\n').toStdString();
}

TEST_F(RoomListEngineTest, AFileReplacedWhileRunningIsReadAgain) {
  RoomListEngine engine;
  int reloads = 0;
  // Reloads are counted only as a check; the wait below polls the definitions, and a watcher may
  // fire more than once, hence at least one.
  QObject::connect(&engine, &RoomListEngine::reloaded, [&] { ++reloads; });
  // Written anew and renamed into place, as the maker's update writes it.
  ASSERT_TRUE(WriteEngine(QStringLiteral("[CONF]\r\nUOLSALA=nodeid=[0-9]+\"\r\nUOLSALASTART==\r\nUOLSALAEND=\"\r\n")));
  // With the new name expression the name cut from kPage is the nodeid digits, so a match here
  // proves the new file is in force.
  ASSERT_TRUE(test::WaitUntil([&] { return Names(engine) == QStringList{"554710"}; }));
  EXPECT_GE(reloads, 1);
  // Rewritten in place.
  QFile file(EngineFilePath());
  // Truncating and writing the same path covers an in-place rewrite as well as the rename above;
  // the built-in text brings "Sala A" back.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(ScrambleEngineBytes(ToAnsi(DefaultEngineText()), EngineFileKey()));
  file.close();
  ASSERT_TRUE(test::WaitUntil([&] { return Names(engine) == QStringList{"Sala A"}; }));
}

TEST_F(RoomListEngineTest, ADeletedFileLeavesEveryMarkerEmptyAndTheListEmpty) {
  RoomListEngine engine;
  ASSERT_EQ(Names(engine), QStringList{"Sala A"});
  ASSERT_TRUE(QFile::remove(EngineFilePath()));
  // After deletion the engine falls back to a default-constructed EngineDefinitions, leaving every
  // marker empty, and it logs that the connection file could not be opened.
  ASSERT_TRUE(test::WaitUntil([&] { return engine.Definitions() == EngineDefinitions(); }));
  EXPECT_TRUE(log_.lines.contains("erro|não foi possível abrir o arquivo de conexão. reinicie o Zumbio"));
  EXPECT_TRUE(Names(engine).isEmpty());
  // A file that comes back is read again.
  ASSERT_TRUE(WriteEngine(DefaultEngineText()));
  ASSERT_TRUE(test::WaitUntil([&] { return Names(engine) == QStringList{"Sala A"}; }));
}

TEST_F(RoomListEngineTest, AnExpressionThatCannotBeCompiledIsLoggedByItsKey) {
  // Both values fail to compile as regular expressions, and the log names the keys in file order,
  // separated by a comma and a space.
  ASSERT_TRUE(WriteEngine(QStringLiteral("[CONF]\r\nUOLSALA=(unclosed\r\nUOLNODE=[z-a]\r\n")));
  RoomListEngine engine;
  EXPECT_TRUE(log_.lines.contains("erro|expressão inválida no arquivo de conexão: UOLSALA, UOLNODE"))
      << log_.lines.join(u'\n').toStdString();
  EXPECT_TRUE(Names(engine).isEmpty());
  // The built-in definitions must contain no expression that fails to compile.
  EXPECT_EQ(InvalidEngineExpressions(ParseEngineText({})), QStringList());
}

}  // namespace
}  // namespace zumbio
